#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cstring>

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

// Shapes of equal vertices, indices and scale share one tree, and that shape is the one Bullet
// builds for the triangles on its own (same bounds to the bit); any difference gets its own tree.
TEST(StaticTriangles, EqualGeometrySharesTheTreeBulletWouldBuild) {
    auto tree = [](const std::unique_ptr<btCollisionShape>& s) {
        return static_cast<btBvhTriangleMeshShape*>(s.get())->getOptimizedBvh();
    };
    auto first = bullet::StaticTriangles(kRamp, kRampTriangles, Vec3(1.0f));
    auto again = bullet::StaticTriangles(kRamp, kRampTriangles, Vec3(1.0f));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getShapeType(), TRIANGLE_MESH_SHAPE_PROXYTYPE);
    EXPECT_EQ(tree(first), tree(again));

    std::vector<Vec3> moved = kRamp;
    moved[2].y = 4.5f;
    std::vector<std::uint32_t> flipped = {0, 1, 2, 0, 2, 3};
    EXPECT_NE(tree(bullet::StaticTriangles(moved, kRampTriangles, Vec3(1.0f))), tree(first));
    EXPECT_NE(tree(bullet::StaticTriangles(kRamp, flipped, Vec3(1.0f))), tree(first));
    EXPECT_NE(tree(bullet::StaticTriangles(kRamp, kRampTriangles, Vec3(1.0f, 2.0f, 1.0f))), tree(first));

    btTriangleMesh own(true, false);
    for (std::size_t i = 0; i < kRampTriangles.size(); i += 3)
        own.addTriangle(bullet::ToBt(kRamp[kRampTriangles[i]]), bullet::ToBt(kRamp[kRampTriangles[i + 1]]),
                        bullet::ToBt(kRamp[kRampTriangles[i + 2]]), false);
    btBvhTriangleMeshShape alone(&own, true);
    auto* shared = static_cast<btBvhTriangleMeshShape*>(again.get());
    EXPECT_EQ(std::memcmp(&shared->getLocalAabbMin(), &alone.getLocalAabbMin(), 3 * sizeof(btScalar)), 0);
    EXPECT_EQ(std::memcmp(&shared->getLocalAabbMax(), &alone.getLocalAabbMax(), 3 * sizeof(btScalar)), 0);
    EXPECT_EQ(shared->usesQuantizedAabbCompression(), alone.usesQuantizedAabbCompression());
    auto sameTree = [&] {
        auto& a = tree(again)->getQuantizedNodeArray();
        auto& b = alone.getOptimizedBvh()->getQuantizedNodeArray();
        return a.size() == b.size() && a.size() > 0 &&
               std::memcmp(&a[0], &b[0], sizeof(btQuantizedBvhNode) * static_cast<std::size_t>(a.size())) ==
                   0;
    };
    EXPECT_TRUE(sameTree());

    // The first shape's tree lives on with the second after the first is gone.
    first.reset();
    EXPECT_TRUE(sameTree());
}
