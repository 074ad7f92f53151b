// Rays against one object skip what cannot change their answer: static meshes answer from a grid
// of their tree's leaves instead of Bullet's tree walk, and boxes a ray passes far from are left
// out before Bullet's GJK cast. Every hit handed to the world's callback must still be the one
// Bullet's own rayTestSingle hands it, in the same order and to the bit.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "content/roads/RoadBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/MeshRayGrid.h"
#include "platform/physics/RayTest.h"
#include "platform/physics/TriangleShape.h"
#include "platform/roads/SplinePath.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;

struct Report {
    int part;  // the mesh triangle or compound child
    btScalar fraction;
    btVector3 normal;
};

// Records every hit handed to it, with the game's ray-versus-convex flag. Keeping only the closest
// shortens the ray as a hit is found (as the game's callback does); keeping all leaves it whole,
// so every triangle it crosses shows. `start` stands for a hit on an earlier object.
struct Recorder : public btCollisionWorld::RayResultCallback {
    Recorder(bool closest, btScalar start) : closest(closest) {
        m_closestHitFraction = start;
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
        reports.push_back({r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1, r.m_hitFraction,
                           r.m_hitNormalLocal});
        if (!closest) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    bool closest;
    std::vector<Report> reports;
};

bool Same(const std::vector<Report>& a, const std::vector<Report>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].part != b[i].part || std::memcmp(&a[i].fraction, &b[i].fraction, sizeof(btScalar)) ||
            std::memcmp(a[i].normal.m_floats, b[i].normal.m_floats, 3 * sizeof(btScalar)))
            return false;
    return true;
}

struct Ray {
    btVector3 from, to;  // the object's own space
};

// Casts each ray (given in the object's space) through Bullet's rayTestSingle and ours; counts
// those reported differently, and those Bullet saw a hit on.
int Mismatches(btCollisionObject& object, const std::vector<Ray>& rays, bool closest, btScalar start,
               int& hits) {
    int mismatches = 0;
    const btTransform& pose = object.getWorldTransform();
    for (const Ray& ray : rays) {
        const btTransform from(btQuaternion::getIdentity(), pose * ray.from);
        const btTransform to(btQuaternion::getIdentity(), pose * ray.to);
        Recorder bullet(closest, start), ours(closest, start);
        btCollisionWorld::rayTestSingle(from, to, &object, object.getCollisionShape(), pose, bullet);
        engine::bullet::RayTestSingle(from, to, &object, ours);
        if (!Same(bullet.reports, ours.reports)) ++mismatches;
        if (!bullet.reports.empty()) ++hits;
    }
    return mismatches;
}

// Rays of the kinds the game casts, and the awkward ones, against one mesh (in its own space).
std::vector<Ray> RaysOfKind(const std::string& kind, const engine::MeshCollider::Mesh& mesh,
                            std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), tilt(-0.15f, 0.15f);
    auto corner = [&](std::size_t i) {
        const Vec3& v = mesh.vertices[mesh.indices[i]];
        return btVector3(v.x, v.y, v.z);
    };
    auto anyCorner = [&] { return corner(rng() % mesh.indices.size()); };
    auto onSurface = [&] {
        const std::size_t t = 3 * (rng() % (mesh.indices.size() / 3));
        float a = unit(rng), b = unit(rng);
        if (a + b > 1) a = 1 - a, b = 1 - b;
        return corner(t) + (corner(t + 1) - corner(t)) * a + (corner(t + 2) - corner(t)) * b;
    };
    const btVector3 up(0, 1, 0);
    std::vector<Ray> rays;
    for (int i = 0; i < 300; ++i) {
        if (kind == "wheel") {
            const btVector3 p = onSurface(), down = btVector3(tilt(rng), -1, tilt(rng)).normalized();
            rays.push_back({p - down * 0.6f, p + down * 0.6f});
        } else if (kind == "through a vertex") {
            const btVector3 p = anyCorner();
            rays.push_back({p + up, p - up});
        } else if (kind == "along an edge") {
            const std::size_t t = 3 * (rng() % (mesh.indices.size() / 3)), k = rng() % 3;
            const btVector3 a = corner(t + k), b = corner(t + (k + 1) % 3);
            if (i % 2)
                rays.push_back({a, b});  // in the triangle's plane
            else
                rays.push_back({(a + b) * 0.5f + up, (a + b) * 0.5f - up});
        } else if (kind == "starting on the surface") {
            const btVector3 p = onSurface();
            rays.push_back(i % 2 ? Ray{p, p - up} : Ray{p, p + up});
        } else if (kind == "zero length") {
            const btVector3 p = i % 2 ? onSurface() : anyCorner();
            rays.push_back({p, p});
        } else if (kind == "sensor") {
            const float length = i % 3 == 0 ? 20.0f : i % 3 == 1 ? 60.0f : 400.0f;
            const float yaw = 6.2831853f * unit(rng);
            const btVector3 p = onSurface() + up * 0.5f;
            rays.push_back({p, p + btVector3(std::sin(yaw), tilt(rng), std::cos(yaw)) * length});
        } else if (kind == "from outside") {
            const btVector3 p = onSurface();
            rays.push_back({p + btVector3(500, 300, -500), p});
        }
    }
    return rays;
}

// Rays that pass a box's face, edge or corner at a given distance outside it (negative: inside),
// along it or across toward it, plus rays from inside and rays of no length. `half` is the box's
// half size, `centre` where it sits in the shape's space.
std::vector<Ray> RaysPast(const btVector3& centre, const btVector3& half, std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const float offsets[] = {-0.02f, 0.0f, 0.0005f, 0.001f, 0.002f, 0.005f, 0.01f, 0.03f, 0.06f, 0.2f};
    std::vector<Ray> rays;
    for (int axis = 0; axis < 3; ++axis) {
        for (float offset : offsets) {
            for (int i = 0; i < 12; ++i) {
                // A point just outside the face (or edge, or corner) on the +axis side.
                btVector3 p(unit(rng) * half[0], unit(rng) * half[1], unit(rng) * half[2]);
                p[axis] = half[axis] + offset;
                if (i % 4 == 1) p[(axis + 1) % 3] = half[(axis + 1) % 3] + offset;  // an edge
                if (i % 4 == 2) p = half + btVector3(offset, offset, offset);       // a corner
                btVector3 along(0, 0, 0);
                along[(axis + 1 + i % 2) % 3] = 1.5f * half[(axis + 1 + i % 2) % 3] + 0.5f;
                rays.push_back({centre + p - along, centre + p + along});  // past it
                btVector3 out(0, 0, 0);
                out[axis] = 2.0f;
                rays.push_back({centre + p + out, centre + p});               // toward it, stopping there
                rays.push_back({centre + p + out, centre + p - out * 0.5f});  // into it
            }
        }
    }
    for (int i = 0; i < 40; ++i) {
        const btVector3 inside(unit(rng) * half[0], unit(rng) * half[1], unit(rng) * half[2]);
        rays.push_back({centre + inside, centre + inside + btVector3(unit(rng), -1, unit(rng)) * 3.0f});
        rays.push_back({centre + inside, centre + inside});
        rays.push_back({centre + half * 3.0f, centre - half * 3.0f + inside * 0.1f});  // through it all
    }
    return rays;
}

class ObjectRaysTest : public testing_support::EngineTest {
  protected:
    // The surface and barrier meshes of a real road stretch along a rising bend.
    std::vector<engine::MeshCollider::Mesh> RoadMeshes(const content::RoadStyle& style, float bend,
                                                       float rise) {
        auto* go = engine::GameObject::Create("Stretch");
        auto* path = go->AddComponent<engine::SplinePath>();
        path->SetPoints({{Vec3(0, 0, 0)}, {Vec3(bend, rise, 60)}, {Vec3(0, 2 * rise, 120)}}, false);
        content::BuildRoadStretch(go->transform(), *path, 0.0f, path->length(), style);
        std::vector<engine::MeshCollider::Mesh> meshes;
        for (engine::Transform* child : go->transform().children())
            if (auto* c = child->gameObject().GetComponent<engine::MeshCollider>())
                meshes.push_back(c->mesh());
        return meshes;
    }
};

TEST_F(ObjectRaysTest, RoadMeshesReportWhatBulletsTreeWalkReports) {
    content::RoadStyle dirt, asphalt;
    asphalt.asphalt = asphalt.laneDashes = true;
    std::vector<engine::MeshCollider::Mesh> meshes = RoadMeshes(dirt, 25.0f, 6.0f);
    for (auto& m : RoadMeshes(asphalt, -60.0f, 0.0f)) meshes.push_back(std::move(m));
    ASSERT_GE(meshes.size(), 4u);

    // Where the mesh lies in the world: turned and moved, so the rays go into its own space first.
    btTransform pose(btQuaternion(btVector3(0, 1, 0), 0.7f), btVector3(310.5f, -4.25f, -1200.0f));
    const struct Case {
        const char* kind;
        bool closest;
        btScalar start;  // the callback's closest fraction before this object (an earlier hit)
    } cases[] = {
        {"wheel", true, 1},
        {"wheel", false, 1},
        {"wheel", true, 0.5f},
        {"through a vertex", true, 1},
        {"through a vertex", false, 1},
        {"along an edge", true, 1},
        {"along an edge", false, 1},
        {"starting on the surface", true, 1},
        {"zero length", false, 1},
        {"sensor", true, 1},
        {"sensor", false, 1},
        {"from outside", false, 1},
    };
    std::mt19937 rng(20);
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        auto shape = engine::bullet::StaticTriangles(meshes[m].vertices, meshes[m].indices, Vec3(1.0f));
        btCollisionObject object;
        object.setCollisionShape(shape.get());
        object.setWorldTransform(pose);
        const auto* grid = static_cast<const engine::bullet::MeshRayGrid*>(shape->getUserPointer());
        ASSERT_NE(grid, nullptr);
        for (const Case& c : cases) {
            struct : public btTriangleCallback {
                void processTriangle(btVector3*, int, int) override {}
            } ignore;
            const std::vector<Ray> rays = RaysOfKind(c.kind, meshes[m], rng);
            int hits = 0, served = 0;
            const int mismatches = Mismatches(object, rays, c.closest, c.start, hits);
            for (const Ray& ray : rays)
                if (grid->Raycast(ignore, ray.from, ray.to)) ++served;
            SCOPED_TRACE(std::string("mesh ") + std::to_string(m) + ", " + c.kind +
                         (c.closest ? ", closest" : ", all") + ", start " + std::to_string(c.start));
            EXPECT_EQ(mismatches, 0);
            // The grid must answer the short rays itself, or this compares Bullet with Bullet.
            const std::string kind = c.kind;
            if (kind == "sensor" || kind == "along an edge") {
                EXPECT_GT(served, 0);  // the shorter ones, over several cells
            } else if (kind != "from outside") {
                EXPECT_EQ(served, static_cast<int>(rays.size()));
            }
            if (kind == "wheel" && c.start == 1) {
                EXPECT_GT(hits, 200);
            }
        }
    }
}

TEST_F(ObjectRaysTest, BoxesReportWhatBulletsConvexCastReports) {
    // A truck's chassis and cab, one box on top of the other and set back, as one compound; and a
    // lone box standing on its own, each turned and far from the origin.
    const btVector3 chassisHalf(1.1f, 0.35f, 2.2f), cabHalf(0.9f, 0.5f, 0.8f);
    const btVector3 chassisAt(0, 0.4f, 0), cabAt(0, 1.25f, -0.6f);
    btBoxShape chassis(chassisHalf), cab(cabHalf), post(btVector3(0.15f, 3.0f, 0.15f));
    btCompoundShape truck;
    truck.addChildShape(btTransform(btQuaternion::getIdentity(), chassisAt), &chassis);
    truck.addChildShape(btTransform(btQuaternion(btVector3(1, 0, 0), 0.05f), cabAt), &cab);

    struct Case {
        const char* name;
        btCollisionShape* shape;
        btTransform pose;
    } cases[] = {
        {"truck", &truck,
         btTransform(btQuaternion(btVector3(0.1f, 1, 0.05f).normalized(), 2.4f),
                     btVector3(812.5f, 41.0f, -2310.25f))},
        {"lamp post", &post,
         btTransform(btQuaternion(btVector3(0, 1, 0), 0.6f), btVector3(-95.0f, 3.0f, 640.0f))},
    };
    std::mt19937 rng(20);
    for (const Case& c : cases) {
        btCollisionObject object;
        object.setCollisionShape(c.shape);
        object.setWorldTransform(c.pose);
        std::vector<Ray> rays;
        if (c.shape == &truck) {
            for (const Ray& r : RaysPast(chassisAt, chassisHalf, rng)) rays.push_back(r);
            for (const Ray& r : RaysPast(cabAt, cabHalf, rng)) rays.push_back(r);
        } else {
            rays = RaysPast(btVector3(0, 0, 0), post.getHalfExtentsWithMargin(), rng);
        }
        int hits = 0;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Mismatches(object, rays, true, 1, hits), 0);
        // Many hits, and many misses passing close by: both sides of the line are tried.
        EXPECT_GT(hits, static_cast<int>(rays.size()) / 4);
        EXPECT_LT(hits, static_cast<int>(rays.size()) * 3 / 4);
    }
}

}  // namespace
