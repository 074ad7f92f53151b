// Trigger boxes against triangle meshes are tested for overlap only: the overlap test itself,
// and a trigger riding on a body that hears of a mesh exactly while it is inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/physics/BoxTriangleOverlap.h"
#include "support/PhysicsFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using testing_support::ContactRecorder;
using testing_support::PhysicsTest;

struct OverlapCase {
    const char* name;
    btVector3 a, b, c;
    bool overlaps;
};

TEST(BoxTriangleOverlap, FindsEverySeparatingAxis) {
    // A unit box (half extents 1) at the origin.
    const OverlapCase cases[] = {
        {"far away", {5, 5, 5}, {6, 5, 5}, {5, 6, 5}, false},
        {"through the centre", {-5, 0.3f, -5}, {5, -0.2f, -5}, {0, 0.1f, 5}, true},
        {"floor just below", {-5, -1.01f, -5}, {5, -1.01f, -5}, {0, -1.01f, 5}, false},
        {"floor just inside", {-5, -0.99f, -5}, {5, -0.99f, -5}, {0, -0.99f, 5}, true},
        {"one corner inside", {0.8f, 0.8f, 0.8f}, {3, 1, 1}, {1, 3, 1}, true},
        // Past an edge of the box: no face of either separates them, only an edge-edge axis.
        {"beside an edge", {0.9f, -1.7f, 1.8f}, {2.3f, 2.0f, 0.3f}, {1.1f, -1.4f, 1.7f}, false},
        {"same, moved in", {0.45f, -0.85f, 0.9f}, {1.15f, 1.0f, 0.15f}, {0.55f, -0.7f, 0.85f}, true},
        {"degenerate, inside", {0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f}, true},
        {"degenerate, outside", {1.5f, 0, 0}, {1.5f, 0, 0}, {1.5f, 0, 0}, false},
    };
    for (const OverlapCase& c : cases)
        EXPECT_EQ(engine::bullet::BoxOverlapsTriangle(btVector3(1, 1, 1), c.a, c.b, c.c), c.overlaps)
            << c.name;
}

struct Approach {
    const char* name;
    float groundTilt;  // degrees about x
    Vec3 zoneTurn;     // the zone's rotation on its body, Euler degrees
    bool roadFirst;    // which of the pair Bullet sees first follows from the order they are made
};

class TriggerAgainstMeshTest : public PhysicsTest {
  protected:
    // How far the zone's lowest corner is above the ground's plane.
    static float Clearance(const engine::BoxCollider& zone, const engine::Transform& ground) {
        const Vec3 up = ground.rotation() * Vec3(0, 1, 0);
        float lowest = std::numeric_limits<float>::max();
        for (int i = 0; i < 8; ++i) {
            Vec3 corner = 0.5f * zone.size * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
            lowest =
                std::min(lowest, glm::dot(zone.transform().TransformPoint(corner) - ground.position(), up));
        }
        return lowest;
    }
};

// A knocked lamp's zone sinking slowly into the road and rising out again: it hears of the road
// once, within a step of its first corner going under, and leaves once, soon after it is clear.
TEST_F(TriggerAgainstMeshTest, ZoneOnABodyHearsOfTheMeshWhileInsideIt) {
    const Approach approaches[] = {
        {"flat, square on", 0.0f, Vec3(0), true},
        {"flat, corner first", 0.0f, Vec3(35, 20, 40), true},
        {"banked road, turned zone", 12.0f, Vec3(-10, 30, 25), true},
        {"road laid after the lamp", 12.0f, Vec3(-10, 30, 25), false},
    };
    for (const Approach& a : approaches) {
        SCOPED_TRACE(a.name);
        engine::MeshCollider* ground = a.roadFirst ? Ground(0.0f, 20.0f, a.groundTilt, "Road") : nullptr;
        auto* body = GameObject::Create("Lamp");
        body->transform().SetPosition({0.3f, 3.5f, -0.4f});
        auto* rb = body->AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(false);
        auto* zoneObject = GameObject::Create("Zone", &body->transform());
        zoneObject->transform().SetLocalRotation(
            engine::math::Euler(a.zoneTurn.x, a.zoneTurn.y, a.zoneTurn.z));
        auto* zone = zoneObject->AddComponent<engine::BoxCollider>();
        zone->size = {3, 3, 3};
        zone->isTrigger = true;
        auto* log = body->AddComponent<ContactRecorder>();
        if (!ground) {
            Steps(1);
            ground = Ground(0.0f, 20.0f, a.groundTilt, "Road");
        }

        const Vec3 down = ground->transform().rotation() * Vec3(0, -0.5f, 0);  // 1 cm per step
        int firstUnder = -1, entered = -1;
        for (int step = 0; step < 500 && entered < 0; ++step) {
            rb->SetVelocity(down);
            Steps(1);
            const float clearance = Clearance(*zone, ground->transform());
            if (firstUnder < 0 && clearance < 0) firstUnder = step;
            if (log->triggerEnters > 0) {
                entered = step;
                EXPECT_LT(clearance, 0.011f) << "heard of the road while above it";
            }
        }
        ASSERT_GE(firstUnder, 0);
        EXPECT_LE(std::abs(entered - firstUnder), 1);
        EXPECT_EQ(log->triggerLog.front(), "enter:Road");

        int clear = -1, left = -1;
        for (int step = 0; step < 400 && left < 0; ++step) {
            rb->SetVelocity(-down);
            Steps(1);
            if (clear < 0 && Clearance(*zone, ground->transform()) > 0) clear = step;
            if (log->triggerExits > 0) left = step;
        }
        ASSERT_GE(clear, 0);
        EXPECT_GE(left, clear);
        // Contacts are kept until they are a couple of centimetres apart, so the exit comes a few
        // centimetres after the zone is clear.
        EXPECT_LE(left, clear + 8);
        EXPECT_EQ(log->triggerEnters, 1);
        Destroy(body);
        Destroy(&ground->gameObject());
        Steps(1);
    }
}

}  // namespace
