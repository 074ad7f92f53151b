// Rays against boxes and trucks' compounds of boxes leave out the boxes they pass far from before
// Bullet's GJK cast. Every hit they hand to the world's callback must still be the one Bullet's own
// rayTestSingle hands it, to the bit, above all for rays that pass just outside a box.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/RayTest.h"

namespace {

struct Report {
    int child;
    btScalar fraction;
    btVector3 normal;
};

// Keeps the closest hit as the game's callback does, with the game's ray-versus-convex flag.
struct Recorder : public btCollisionWorld::RayResultCallback {
    Recorder() { m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
        reports.push_back({r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1, r.m_hitFraction,
                           r.m_hitNormalLocal});
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    std::vector<Report> reports;
};

bool Same(const std::vector<Report>& a, const std::vector<Report>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].child != b[i].child || std::memcmp(&a[i].fraction, &b[i].fraction, sizeof(btScalar)) ||
            std::memcmp(a[i].normal.m_floats, b[i].normal.m_floats, 3 * sizeof(btScalar)))
            return false;
    return true;
}

struct Ray {
    btVector3 from, to;  // the shape's space
};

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

// Runs each ray through Bullet's rayTestSingle and ours and counts those that report differently.
int Mismatches(btCollisionObject& object, const std::vector<Ray>& rays, int& hits) {
    int mismatches = 0;
    const btTransform& pose = object.getWorldTransform();
    for (const Ray& ray : rays) {
        const btTransform from(btQuaternion::getIdentity(), pose * ray.from);
        const btTransform to(btQuaternion::getIdentity(), pose * ray.to);
        Recorder bullet, ours;
        btCollisionWorld::rayTestSingle(from, to, &object, object.getCollisionShape(), pose, bullet);
        engine::bullet::RayTestSingle(from, to, &object, ours);
        if (!Same(bullet.reports, ours.reports)) ++mismatches;
        if (!bullet.reports.empty()) ++hits;
    }
    return mismatches;
}

TEST(BoxRaysTest, ReportWhatBulletsConvexCastReports) {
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
        EXPECT_EQ(Mismatches(object, rays, hits), 0);
        // Many hits, and many misses passing close by: both sides of the line are tried.
        EXPECT_GT(hits, static_cast<int>(rays.size()) / 4);
        EXPECT_LT(hits, static_cast<int>(rays.size()) * 3 / 4);
    }
}

}  // namespace
