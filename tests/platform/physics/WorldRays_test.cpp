// Physics::Raycast casts alone or in groups through its own broadphase walk and its own mesh and
// box tests. Whatever the scene, it must find what Bullet's world ray test finds: the same
// collider, distance and normal to the bit, above all where several surfaces tie.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "support/PhysicsFixture.h"
#include "support/RoadStretches.h"

namespace {

using namespace engine;
using testing_support::PhysicsTest;

// Bullet's closest hit past triggers (as the game's rays see the world), with the mesh triangle or
// compound child it came from.
struct ClosestHit : public btCollisionWorld::ClosestRayResultCallback {
    ClosestHit(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    int child = -1;
};

bool SameBits(const Vec3& a, const Vec3& b) {
    return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}

class WorldRaysTest : public PhysicsTest {
  protected:
    // Road stretches whose ends overlap, flat grounds lying in one plane (every ray down meets
    // several at exactly the same distance), a truck of two boxes, turned posts and a box lying
    // on the road.
    void BuildScene() {
        testing_support::BuildRoadStretches(3, 2.0f);
        Ground(-0.5f, 80.0f, 0.0f, "GroundA");
        Ground(-0.5f, 40.0f, 0.0f, "GroundB");
        Ground(-0.5f, 80.0f, 0.0f, "GroundC");
        auto* truck = GameObject::Create("Truck");
        truck->transform().SetPosition({2, 3, 30});
        truck->transform().SetRotation(math::Euler(0, 35, 0));
        for (const auto& [name, at, size] :
             {std::tuple{"Chassis", Vec3(0, 0, 0), Vec3(2.2f, 0.7f, 4.4f)},
              std::tuple{"Cab", Vec3(0, 0.9f, -0.6f), Vec3(1.8f, 1.0f, 1.6f)}}) {
            auto* part = GameObject::Create(name);
            part->transform().SetParent(&truck->transform(), false);
            part->transform().SetLocalPosition(at);
            part->AddComponent<BoxCollider>()->size = size;
        }
        truck->AddComponent<Rigidbody>()->SetUseGravity(false);
        for (int i = 0; i < 6; ++i) {
            auto* post =
                StaticBox({-14.0f + 5.6f * static_cast<float>(i), 3.0f, 20.0f + 9.0f * static_cast<float>(i)},
                          {0.3f, 6.0f, 0.3f}, "Post");
            post->transform().SetRotation(math::Euler(0, 17.0f * static_cast<float>(i), 0));
        }
        Box({-3, 1.5f, 60}, Vec3(1.5f), 1.0f, "Crate")->SetUseGravity(false);
        Steps(1);
    }

    // Counts the rays whose hit differs from Bullet's world ray test.
    int Mismatches(const std::vector<std::pair<Vec3, Vec3>>& rays, float length, bool grouped) {
        std::vector<RayQuery> group;
        for (const auto& [from, direction] : rays) {
            RayQuery q;
            q.origin = from;
            q.direction = direction;
            q.maxDistance = length;
            q.layerMask = Physics::kAllLayers;
            group.push_back(q);
        }
        if (grouped) {
            Physics::Raycast(group);
        } else {
            for (RayQuery& q : group)
                q.found = Physics::Raycast(q.origin, q.direction, length, q.hit, q.layerMask);
        }
        int mismatches = 0;
        for (const RayQuery& q : group) {
            const Vec3 dir = q.direction / glm::length(q.direction);
            const btVector3 from = bullet::ToBt(q.origin), to = bullet::ToBt(q.origin + dir * length);
            ClosestHit expected(from, to);
            world().impl().world.rayTest(from, to, expected);
            if (expected.hasHit() != q.found) {
                ++mismatches;
                continue;
            }
            if (!q.found) continue;
            const detail::ColliderRecord* c = detail::ColliderOf(expected.m_collisionObject, expected.child);
            const float distance = expected.m_closestHitFraction * length;
            if (!c || c->collider != q.hit.collider ||
                std::memcmp(&distance, &q.hit.distance, sizeof(float)) ||
                !SameBits(glm::normalize(bullet::ToGlm(expected.m_hitNormalWorld)), q.hit.normal))
                ++mismatches;
        }
        return mismatches;
    }
};

TEST_F(WorldRaysTest, FindWhatBulletsWorldRayTestFinds) {
    BuildScene();
    std::mt19937 rng(20);
    std::uniform_real_distribution<float> x(-30, 30), z(-20, 360), unit(-1, 1);
    struct Case {
        const char* kind;
        float length;
    } cases[] = {
        {"down", 1.5f}, {"down from high", 40.0f}, {"sensor", 20.0f}, {"long", 500.0f}, {"no length", 0.0f}};
    for (const Case& c : cases) {
        std::vector<std::pair<Vec3, Vec3>> rays;
        for (int i = 0; i < 400; ++i) {
            const std::string kind = c.kind;
            if (kind == "down" || kind == "no length") {
                rays.push_back(
                    {{x(rng), 0.6f + 0.3f * unit(rng), z(rng)}, {0.1f * unit(rng), -1, 0.1f * unit(rng)}});
            } else if (kind == "down from high") {
                rays.push_back({{x(rng), 30.0f, z(rng)}, {0, -1, 0}});
            } else if (kind == "sensor") {
                rays.push_back(
                    {{x(rng), 1.0f + unit(rng), z(rng)}, {unit(rng), 0.05f * unit(rng), unit(rng) + 1.5f}});
            } else {
                rays.push_back({{x(rng), 2.0f, -40.0f}, {0.2f * unit(rng), -0.01f, 1}});
            }
        }
        for (bool grouped : {false, true}) {
            SCOPED_TRACE(std::string(c.kind) + (grouped ? ", grouped" : ", alone"));
            EXPECT_EQ(Mismatches(rays, c.length, grouped), 0);
        }
    }
}

}  // namespace
