#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/TriangleShape.h"
#include "support/PhysicsFixture.h"

using namespace engine;
using testing_support::PhysicsTest;

namespace {

// A ramp 10 m wide and 20 m long, rising from 0 at z = 0 to 4 m at z = 20, as two triangles.
const std::vector<Vec3> kRamp = {{-5, 0, 0}, {5, 0, 0}, {5, 4, 20}, {-5, 4, 20}};
const std::vector<std::uint32_t> kRampTriangles = {0, 2, 1, 0, 3, 2};

GameObject* Ramp(const Vec3& at, float yawDegrees = 0.0f, float scale = 1.0f) {
    auto* go = GameObject::Create("Ramp");
    go->transform().SetPosition(at);
    go->transform().SetRotation(math::Euler(0, yawDegrees, 0));
    go->transform().SetLocalScale(Vec3(scale));
    go->AddComponent<MeshCollider>()->SetMesh(kRamp, kRampTriangles);
    return go;
}

btOptimizedBvh* TreeOf(btCollisionShape& shape) {
    return static_cast<btBvhTriangleMeshShape&>(shape).getOptimizedBvh();
}

// Height of the ground straight below (x, 50, z), or NaN when the ray meets nothing.
float GroundAt(float x, float z) {
    RaycastHit hit;
    if (!Physics::Raycast({x, 50, z}, {0, -1, 0}, 100.0f, hit)) return std::nanf("");
    return hit.point.y;
}

}  // namespace

// Road pieces of one geometry share their triangles: each must still collide where its own
// object puts it, at its own scale, and keep doing so when the others are gone.
TEST_F(PhysicsTest, PiecesOfOneGeometryCollideWhereEachIsPlaced) {
    GameObject* plain = Ramp({0, 0, 0});
    GameObject* turned = Ramp({100, 0, 0}, 90.0f);  // rises toward +x
    Ramp({200, 0, 0}, 0.0f, 2.0f);                  // 20 m wide, 40 m long, 8 m high
    Steps(1);
    struct Case {
        float x, z, height;
    } cases[] = {
        {0, 10, 2.0f}, {0, 15, 3.0f}, {105, 0, 1.0f}, {115, 0, 3.0f}, {200, 10, 2.0f}, {208, 30, 6.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(GroundAt(c.x, c.z), c.height, 1e-3f) << c.x << ", " << c.z;
    // Outside the turned ramp's footprint, though inside where an unturned one would lie.
    EXPECT_TRUE(std::isnan(GroundAt(100, 15)));

    Destroy(plain);
    Destroy(turned);
    Steps(1);
    EXPECT_TRUE(std::isnan(GroundAt(0, 10)));
    EXPECT_NEAR(GroundAt(200, 10), 2.0f, 1e-3f);
    EXPECT_NEAR(GroundAt(208, 30), 6.0f, 1e-3f);
}

// Shapes of equal vertices, indices and scale share one tree; any difference gets its own.
TEST(StaticTriangles, OnlyEqualGeometrySharesATree) {
    auto first = bullet::StaticTriangles(kRamp, kRampTriangles, Vec3(1.0f));
    auto again = bullet::StaticTriangles(kRamp, kRampTriangles, Vec3(1.0f));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getShapeType(), TRIANGLE_MESH_SHAPE_PROXYTYPE);
    EXPECT_EQ(TreeOf(*first), TreeOf(*again));

    std::vector<Vec3> moved = kRamp;
    moved[2].y = 4.5f;
    std::vector<Vec3> signedZero = kRamp;
    signedZero[0].y = -0.0f;
    const std::vector<std::uint32_t> flipped = {0, 1, 2, 0, 2, 3};
    EXPECT_NE(TreeOf(*bullet::StaticTriangles(moved, kRampTriangles, Vec3(1.0f))), TreeOf(*first));
    EXPECT_NE(TreeOf(*bullet::StaticTriangles(signedZero, kRampTriangles, Vec3(1.0f))), TreeOf(*first));
    EXPECT_NE(TreeOf(*bullet::StaticTriangles(kRamp, flipped, Vec3(1.0f))), TreeOf(*first));
    EXPECT_NE(TreeOf(*bullet::StaticTriangles(kRamp, kRampTriangles, Vec3(1.0f, 2.0f, 1.0f))),
              TreeOf(*first));
    EXPECT_EQ(bullet::StaticTriangles(kRamp, {}, Vec3(1.0f)), nullptr);

    // The tree lives on with the second shape after the first is gone.
    const int nodes = TreeOf(*again)->getQuantizedNodeArray().size();
    first.reset();
    EXPECT_EQ(TreeOf(*again)->getQuantizedNodeArray().size(), nodes);
    EXPECT_GT(nodes, 0);
}

// A shape is, to the bit, the one Bullet builds for the same triangles on its own: the same
// bounds and the same tree (nodes, subtrees, quantization), for scaled and mirrored meshes, meshes
// with vertices no triangle uses, ties between 0 and -0 at the edge of the bounds, flat road
// surfaces and random triangles.
TEST(StaticTriangles, ShapeIsTheOneBulletBuildsItself) {
    // A strip 40 quads long whose lowest points are at 0 and -0 and one far vertex no triangle uses.
    std::vector<Vec3> strip;
    std::vector<std::uint32_t> stripTriangles;
    for (int i = 0; i <= 40; ++i) {
        const float z = static_cast<float>(i) * 2.0f;
        strip.push_back({i % 3 == 0 ? -0.0f : -4.0f, i % 2 ? 0.0f : -0.0f, z});
        strip.push_back({4.0f, 0.3f * static_cast<float>(i % 5), z});
    }
    for (std::uint32_t i = 0; i < 40; ++i)
        stripTriangles.insert(stripTriangles.end(),
                              {2 * i, 2 * i + 2, 2 * i + 1, 2 * i + 1, 2 * i + 2, 2 * i + 3});
    strip.push_back({-500.0f, 900.0f, -700.0f});
    // Nearly flat: thinner than the least thickness Bullet gives a triangle's box.
    for (const Vec3& p : {Vec3(1, 0, 1), Vec3(2, 0.0015f, 1), Vec3(1, 0.0007f, 2)}) {
        stripTriangles.push_back(static_cast<std::uint32_t>(strip.size()));
        strip.push_back(p);
    }
    // A banked, curving road surface of 6 columns and 81 rows, as the road builder lays them.
    std::vector<Vec3> road;
    std::vector<std::uint32_t> roadTriangles;
    const float xs[] = {-60, -14, -12, 12, 14, 60}, ys[] = {-1.2f, -0.25f, 0, 0, -0.25f, -1.2f};
    for (int i = 0; i <= 80; ++i) {
        const float a = 0.01f * static_cast<float>(i), bank = 0.05f * std::sin(0.1f * static_cast<float>(i));
        for (int j = 0; j < 6; ++j)
            road.push_back({xs[j] * std::cos(a) + 40.0f * std::sin(a), ys[j] + xs[j] * bank,
                            static_cast<float>(i) - xs[j] * std::sin(a)});
    }
    for (std::uint32_t i = 0; i < 80; ++i)
        for (std::uint32_t j = 0; j < 5; ++j) {
            const std::uint32_t a = i * 6 + j, b = a + 1, c = a + 6, d = c + 1;
            roadTriangles.insert(roadTriangles.end(), {a, c, b, b, c, d});
        }
    // Triangles thrown about at random, many of them long and thin.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-30.0f, 30.0f);
    std::vector<Vec3> soup;
    std::vector<std::uint32_t> soupTriangles;
    for (std::uint32_t i = 0; i < 900; ++i) {
        soup.push_back({coord(rng), coord(rng) * 0.1f, coord(rng)});
        soupTriangles.push_back(i);
    }

    struct Case {
        const char* name;
        const std::vector<Vec3>& vertices;
        const std::vector<std::uint32_t>& triangles;
        Vec3 scale;
    } cases[] = {
        {"ramp", kRamp, kRampTriangles, Vec3(1.0f)},
        {"scaled ramp", kRamp, kRampTriangles, Vec3(2.0f, 0.5f, 3.0f)},
        {"strip", strip, stripTriangles, Vec3(1.0f)},
        {"mirrored strip", strip, stripTriangles, Vec3(-1.0f, 1.0f, 1.0f)},
        {"road", road, roadTriangles, Vec3(1.0f)},
        {"soup", soup, soupTriangles, Vec3(1.0f, 3.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        btTriangleMesh own(true, false);
        for (std::size_t i = 0; i < c.triangles.size(); i += 3)
            own.addTriangle(bullet::ToBt(c.vertices[c.triangles[i]] * c.scale),
                            bullet::ToBt(c.vertices[c.triangles[i + 1]] * c.scale),
                            bullet::ToBt(c.vertices[c.triangles[i + 2]] * c.scale), false);
        btBvhTriangleMeshShape alone(&own, true);
        auto made = bullet::StaticTriangles(c.vertices, c.triangles, c.scale);
        auto& shape = static_cast<btBvhTriangleMeshShape&>(*made);
        EXPECT_EQ(std::memcmp(&shape.getLocalAabbMin(), &alone.getLocalAabbMin(), 3 * sizeof(btScalar)), 0)
            << c.name;
        EXPECT_EQ(std::memcmp(&shape.getLocalAabbMax(), &alone.getLocalAabbMax(), 3 * sizeof(btScalar)), 0)
            << c.name;
        EXPECT_EQ(shape.usesQuantizedAabbCompression(), alone.usesQuantizedAabbCompression()) << c.name;
        auto& mine = TreeOf(shape)->getQuantizedNodeArray();
        auto& bullets = alone.getOptimizedBvh()->getQuantizedNodeArray();
        ASSERT_EQ(mine.size(), bullets.size()) << c.name;
        EXPECT_EQ(std::memcmp(&mine[0], &bullets[0],
                              sizeof(btQuantizedBvhNode) * static_cast<std::size_t>(mine.size())),
                  0)
            << c.name;
        const auto& subtrees = TreeOf(shape)->getSubtreeInfoArray();
        const auto& bulletsSubtrees = alone.getOptimizedBvh()->getSubtreeInfoArray();
        ASSERT_EQ(subtrees.size(), bulletsSubtrees.size()) << c.name;
        for (int i = 0; i < subtrees.size(); ++i) {
            const btBvhSubtreeInfo &x = subtrees[i], &y = bulletsSubtrees[i];
            EXPECT_TRUE(
                x.m_rootNodeIndex == y.m_rootNodeIndex && x.m_subtreeSize == y.m_subtreeSize &&
                std::memcmp(x.m_quantizedAabbMin, y.m_quantizedAabbMin, sizeof(x.m_quantizedAabbMin)) == 0 &&
                std::memcmp(x.m_quantizedAabbMax, y.m_quantizedAabbMax, sizeof(x.m_quantizedAabbMax)) == 0)
                << c.name << " subtree " << i;
        }
        // The same quantization: the corners of the quantized space map to the same points.
        for (unsigned short q : {0, 1000, 65535}) {
            const unsigned short at[3] = {q, q, q};
            const btVector3 a = TreeOf(shape)->unQuantize(at), b = alone.getOptimizedBvh()->unQuantize(at);
            EXPECT_EQ(std::memcmp(&a, &b, 3 * sizeof(btScalar)), 0) << c.name << " at " << q;
        }
    }
}
