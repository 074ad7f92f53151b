// Boxes and hulls against triangle meshes: the cached-feature algorithm must give exactly the
// contacts Bullet's own convex-convex algorithm gives, bit for bit, since races replay from a
// seed and any difference grows.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPolyhedralContactClipping.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/MeshContactAlgorithms.h"
#include "platform/physics/SeparatingAxis.h"
#include "platform/physics/TriangleFeatureCache.h"
#include "support/MeshContactWorld.h"

using engine::bullet::ConvexTriangleAlgorithm;
using engine::bullet::TriangleFeatureCache;
using testing_support::ExpectSameContacts;
using testing_support::MeshContactWorld;
using testing_support::SameBits;

namespace {

std::string Str(const btVector3& v) {
    return "(" + std::to_string(v.x()) + ", " + std::to_string(v.y()) + ", " + std::to_string(v.z()) + ")";
}

void ExpectSameFeatures(const btConvexPolyhedron& want, const btConvexPolyhedron& got) {
    ASSERT_EQ(want.m_vertices.size(), got.m_vertices.size());
    for (int i = 0; i < want.m_vertices.size(); ++i)
        EXPECT_TRUE(SameBits(want.m_vertices[i], got.m_vertices[i])) << "vertex " << i;
    ASSERT_EQ(want.m_faces.size(), got.m_faces.size());
    for (int f = 0; f < want.m_faces.size(); ++f) {
        ASSERT_EQ(want.m_faces[f].m_indices.size(), got.m_faces[f].m_indices.size());
        for (int i = 0; i < want.m_faces[f].m_indices.size(); ++i)
            EXPECT_EQ(want.m_faces[f].m_indices[i], got.m_faces[f].m_indices[i]) << "face " << f;
        for (int k = 0; k < 4; ++k) {
            // A triangle without area has no plane: both give NaN, not always of the same sign.
            const btScalar w = want.m_faces[f].m_plane[k], g = got.m_faces[f].m_plane[k];
            EXPECT_TRUE(SameBits(w, g) || (std::isnan(w) && std::isnan(g))) << "face " << f;
        }
    }
    ASSERT_EQ(want.m_uniqueEdges.size(), got.m_uniqueEdges.size());
    for (int i = 0; i < want.m_uniqueEdges.size(); ++i)
        EXPECT_TRUE(SameBits(want.m_uniqueEdges[i], got.m_uniqueEdges[i])) << "edge " << i;
    EXPECT_TRUE(SameBits(want.m_localCenter, got.m_localCenter))
        << Str(want.m_localCenter) << " vs " << Str(got.m_localCenter);
    EXPECT_TRUE(SameBits(want.m_extents, got.m_extents))
        << Str(want.m_extents) << " vs " << Str(got.m_extents);
    EXPECT_TRUE(SameBits(want.m_radius, got.m_radius));
    EXPECT_TRUE(SameBits(want.mC, got.mC));
    EXPECT_TRUE(SameBits(want.mE, got.mE));
}

struct Triangle {
    const char* name;
    btVector3 a, b, c;
};

// Road, wall and ground triangles of the kinds the levels are made of.
const std::vector<Triangle>& Triangles() {
    static const std::vector<Triangle> triangles = {
        {"flat ground", {-300, 0, -300}, {300, 0, -300}, {-300, 0, 300}},
        {"banked road", {-6.5f, 0.12f, 10.3f}, {-6.1f, -0.31f, 12.7f}, {5.9f, 0.44f, 10.9f}},
        {"wall", {8.0f, -1.5f, 3.0f}, {8.0f, 6.0f, 3.0f}, {8.4f, -1.5f, 5.1f}},
        {"sliver", {0, 0, 0}, {40.0f, 0.01f, 0.2f}, {80.0f, 0.0f, 0.41f}},
        {"steep ramp", {1.25f, 2.5f, -3.75f}, {-2.0f, 0.1f, 1.6f}, {3.3f, 4.7f, 2.9f}},
    };
    return triangles;
}

// The level's kinds of triangle and a seeded crowd of others: slivers, steep and flat ones, tiny
// and huge ones, some with every corner on one plane of the axes, some with no area at all.
std::vector<Triangle> ManyTriangles() {
    std::vector<Triangle> all = Triangles();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const float scales[] = {0.01f, 1.0f, 7.5f, 300.0f};
    for (int i = 0; i < 400; ++i) {
        const float scale = scales[i % 4];
        const btVector3 at(40.0f * unit(rng), 5.0f * unit(rng), 40.0f * unit(rng));
        btVector3 a = at + scale * btVector3(unit(rng), unit(rng), unit(rng));
        btVector3 b = at + scale * btVector3(unit(rng), unit(rng), unit(rng));
        btVector3 c = at + scale * btVector3(unit(rng), unit(rng), unit(rng));
        switch (i % 5) {
            case 1:  // flat, as ground laid on a level
                a.setY(at.y());
                b.setY(at.y());
                c.setY(at.y());
                break;
            case 2:  // a sliver along one edge
                c = a + (b - a) * 0.5f + btVector3(0, 1e-3f * scale, 0);
                break;
            case 3:  // upright, as a wall
                b.setX(a.x());
                c.setX(a.x());
                break;
            case 4:
                if (i % 20 == 4) c = b;  // no area
                break;
        }
        all.push_back({"seeded", a, b, c});
    }
    return all;
}

// Bullet's convex-convex algorithm run once on a box and a bare triangle leaves the features it
// built on the triangle.
TEST(TriangleFeatures, BuiltExactlyAsBulletBuildsThem) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDispatcherInfo info;
    info.m_enableSatConvex = true;
    btBoxShape box(btVector3(1.0f, 0.5f, 2.0f));
    box.initializePolyhedralFeatures();
    btCollisionObject boxObject, triangleObject;
    boxObject.setCollisionShape(&box);
    boxObject.getWorldTransform().setOrigin(btVector3(0.3f, 0.4f, 0.2f));
    int index = 0;
    for (const Triangle& t : ManyTriangles()) {
        SCOPED_TRACE(std::string(t.name) + " " + std::to_string(index++));
        btTriangleShape triangle(t.a, t.b, t.c);
        triangleObject.setCollisionShape(&triangle);
        btCollisionObjectWrapper boxWrap(nullptr, &box, &boxObject, boxObject.getWorldTransform(), -1, -1);
        btCollisionObjectWrapper triWrap(nullptr, &triangle, &triangleObject,
                                         triangleObject.getWorldTransform(), 0, 0);
        btPersistentManifold* manifold = dispatcher.getNewManifold(&boxObject, &triangleObject);
        btCollisionAlgorithmConstructionInfo ci(&dispatcher, 0);
        ci.m_manifold = manifold;
        btCollisionAlgorithm* bullets =
            config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE)
                ->CreateCollisionAlgorithm(ci, &boxWrap, &triWrap);
        btManifoldResult result(&boxWrap, &triWrap);
        bullets->processCollision(&boxWrap, &triWrap, info, &result);
        bullets->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(bullets);
        dispatcher.releaseManifold(manifold);
        ASSERT_NE(triangle.getConvexPolyhedron(), nullptr);
        ExpectSameFeatures(*triangle.getConvexPolyhedron(), TriangleFeatureCache::Build(t.a, t.b, t.c));
    }
}

TEST(TriangleFeatures, CacheBuildsEachTriangleOnceAndStartsAgainWhenFull) {
    TriangleFeatureCache cache(3);
    const auto& all = Triangles();
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < 3; ++i) cache.FeaturesOf(all[i].a, all[i].b, all[i].c);
    EXPECT_EQ(cache.built(), 3u);
    EXPECT_EQ(cache.size(), 3u);

    // The same corners in another order are another triangle (its faces face the other way).
    const Triangle& t = all[1];
    const btConvexPolyhedron& turned = cache.FeaturesOf(t.a, t.c, t.b);
    EXPECT_EQ(cache.built(), 4u);
    EXPECT_EQ(cache.size(), 1u);  // it was full, so it started again
    ExpectSameFeatures(TriangleFeatureCache::Build(t.a, t.c, t.b), turned);

    // After starting again every answer is still the triangle's own.
    for (const Triangle& u : all) {
        SCOPED_TRACE(u.name);
        ExpectSameFeatures(TriangleFeatureCache::Build(u.a, u.b, u.c), cache.FeaturesOf(u.a, u.b, u.c));
    }
}

// Keeps what a separating-axis search reports (its edge-edge contact).
struct ReportedPoints : btDiscreteCollisionDetectorInterface::Result {
    struct Point {
        btVector3 normal, point;
        btScalar depth;
    };
    std::vector<Point> points;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3& normal, const btVector3& point, btScalar depth) override {
        points.push_back({normal, point, depth});
    }
};

// Boxes and hulls thrown at road triangles from every side: the search must find what Bullet's
// finds, the same axis and the same edge contacts.
TEST(SeparatingAxis, SameAnswersAsBulletsSearch) {
    btBoxShape box(btVector3(1.1f, 0.4f, 2.3f));
    box.initializePolyhedralFeatures();
    btConvexHullShape hull;
    for (const btVector3& p : {btVector3(-0.8f, 0, -1), btVector3(0.8f, 0, -1), btVector3(-0.8f, 0, 1),
                               btVector3(0.8f, 0, 1), btVector3(0, 1.2f, 0.7f)})
        hull.addPoint(p, false);
    hull.recalcLocalAabb();
    hull.initializePolyhedralFeatures();
    const btConvexPolyhedron* shapes[] = {box.getConvexPolyhedron(), hull.getConvexPolyhedron()};
    engine::bullet::SeparatingAxis search;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int overlapping = 0, edgeContacts = 0;
    for (const Triangle& t : Triangles()) {
        const btConvexPolyhedron triangle = TriangleFeatureCache::Build(t.a, t.b, t.c);
        const btVector3 centre = (t.a + t.b + t.c) / 3.0f;
        const btTransform meshPose(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(2, -1, 5));
        for (const btConvexPolyhedron* shape : shapes)
            for (int i = 0; i < 400; ++i) {
                btVector3 axis(unit(rng), unit(rng), unit(rng));
                if (axis.fuzzyZero()) continue;
                const btTransform pose(btQuaternion(axis.normalized(), 3.2f * unit(rng)),
                                       meshPose * centre + 2.5f * btVector3(unit(rng), unit(rng), unit(rng)));
                ReportedPoints wantPoints, gotPoints;
                btVector3 wantSep(0, 0, 0), gotSep(0, 0, 0);
                const bool want = btPolyhedralContactClipping::findSeparatingAxis(
                    *shape, triangle, pose, meshPose, wantSep, wantPoints);
                const bool got = search.Find(*shape, triangle, pose, meshPose, gotSep, gotPoints);
                ASSERT_EQ(want, got) << t.name << " pose " << i;
                if (!want) continue;
                ++overlapping;
                EXPECT_TRUE(SameBits(wantSep, gotSep)) << t.name << " pose " << i;
                ASSERT_EQ(wantPoints.points.size(), gotPoints.points.size()) << t.name << " pose " << i;
                edgeContacts += static_cast<int>(wantPoints.points.size());
                for (std::size_t k = 0; k < wantPoints.points.size(); ++k) {
                    EXPECT_TRUE(SameBits(wantPoints.points[k].normal, gotPoints.points[k].normal));
                    EXPECT_TRUE(SameBits(wantPoints.points[k].point, gotPoints.points[k].point));
                    EXPECT_TRUE(SameBits(wantPoints.points[k].depth, gotPoints.points[k].depth));
                }
            }
    }
    // The poses cover both answers and the edge contacts.
    EXPECT_GT(overlapping, 300);
    EXPECT_GT(edgeContacts, 30);
}

// A bumpy 8 × 8 m patch of 1 m cells with a wall along one side, so a box meets slopes, seams
// between triangles and a vertical face.
class Terrain {
  public:
    Terrain() {
        auto height = [](int x, int z) {
            return 0.15f * std::sin(1.3f * x) + 0.1f * std::cos(0.7f * z + 0.4f * x);
        };
        for (int x = -4; x < 4; ++x)
            for (int z = -4; z < 4; ++z) {
                btVector3 p00(x, height(x, z), z), p10(x + 1, height(x + 1, z), z);
                btVector3 p01(x, height(x, z + 1), z + 1), p11(x + 1, height(x + 1, z + 1), z + 1);
                triangles_.addTriangle(p00, p01, p10);
                triangles_.addTriangle(p10, p01, p11);
            }
        for (int z = -4; z < 4; ++z) {
            btVector3 a(4, -1, z), b(4, 3, z), c(4, -1, z + 1), d(4, 3, z + 1);
            triangles_.addTriangle(a, b, c);
            triangles_.addTriangle(c, b, d);
        }
        mesh_ = std::make_unique<btBvhTriangleMeshShape>(&triangles_, true);
    }
    std::vector<std::pair<btCollisionShape*, btTransform>> Statics() {
        return {{mesh_.get(), btTransform::getIdentity()}};
    }

  private:
    btTriangleMesh triangles_;
    std::unique_ptr<btBvhTriangleMeshShape> mesh_;
};

struct Mover {
    const char* name;
    std::unique_ptr<btCollisionShape> (*make)();
};

std::unique_ptr<btCollisionShape> Box() {
    auto box = std::make_unique<btBoxShape>(btVector3(1.1f, 0.4f, 2.3f));
    box->initializePolyhedralFeatures();
    return box;
}

std::unique_ptr<btCollisionShape> Hull() {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const btVector3& p :
         {btVector3(-0.8f, 0, -1), btVector3(0.8f, 0, -1), btVector3(-0.8f, 0, 1), btVector3(0.8f, 0, 1),
          btVector3(-0.5f, 0.9f, -0.6f), btVector3(0.5f, 0.9f, -0.6f), btVector3(0, 1.2f, 0.7f)})
        hull->addPoint(p, false);
    hull->recalcLocalAabb();
    hull->initializePolyhedralFeatures();
    hull->setMargin(0.005f);
    return hull;
}

// A truck's compound: chassis and cab.
std::unique_ptr<btCollisionShape> Compound() {
    static std::unique_ptr<btCollisionShape> chassis = Box(), cab = Hull();
    auto compound = std::make_unique<btCompoundShape>();
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.2f, 0)), chassis.get());
    compound->addChildShape(btTransform(btQuaternion(btVector3(0, 1, 0), 0.1f), btVector3(0, 0.9f, 0.5f)),
                            cab.get());
    return compound;
}

// A path over the patch that rests, slides across seams, tips onto an edge, digs a corner in,
// presses against the wall and lifts clear: each pose is checked after the one before, so
// contacts kept from step to step are compared too.
std::vector<btTransform> Path() {
    std::vector<btTransform> poses;
    for (int i = 0; i < 40; ++i) {
        float t = i / 39.0f;
        btQuaternion tilt(btVector3(0.3f, 1.0f, 0.2f).normalized(), 0.9f * t);
        btQuaternion roll(btVector3(1, 0, 0), i > 20 && i < 28 ? 0.5f : 0.02f * i);
        float lift = i < 34 ? 0.35f - 0.01f * i : 0.6f + 0.3f * (i - 34);
        poses.emplace_back(tilt * roll, btVector3(-2.5f + 5.8f * t, lift, -1.0f + 2.0f * t));
    }
    return poses;
}

TEST(ConvexTriangleAlgorithm, GivesBulletsContactsForBoxesHullsAndCompounds) {
    const Mover movers[] = {{"box", Box}, {"hull", Hull}, {"compound", Compound}};
    for (const Mover& mover : movers)
        for (bool moverFirst : {false, true}) {  // either side of the pair
            SCOPED_TRACE(std::string(mover.name) + (moverFirst ? ", mover first" : ", mesh first"));
            Terrain terrain;
            MeshContactWorld bullets(false, terrain.Statics()), cached(true, terrain.Statics());
            ASSERT_TRUE(cached.registered());
            auto shapeA = mover.make(), shapeB = mover.make();
            bullets.SetMover(shapeA.get(), moverFirst);
            cached.SetMover(shapeB.get(), moverFirst);
            std::size_t touching = 0, builtFirstPass = 0;
            for (int pass = 0; pass < 2; ++pass) {  // the second pass reads every triangle from the cache
                int step = 0;
                for (const btTransform& pose : Path()) {
                    SCOPED_TRACE("pass " + std::to_string(pass) + " step " + std::to_string(step++));
                    auto want = bullets.Contacts(pose);
                    ExpectSameContacts(want, cached.Contacts(pose));
                    touching += !want.empty();
                }
                if (pass == 0) builtFirstPass = cached.algorithms().triangleContacts.cache().built();
            }
            EXPECT_GT(touching, 40u);  // the path really meets the mesh, in both passes
            EXPECT_GT(builtFirstPass, 0u);
            EXPECT_EQ(cached.algorithms().triangleContacts.cache().built(), builtFirstPass);
        }
}

}  // namespace
