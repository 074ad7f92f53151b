// The fast-body guard sweeps triangle meshes with its own pass, leaving out the triangles that
// cannot matter and searching the rest nearest first. Whatever the scene, it must stop a body
// where Bullet's own sweep stops it: the same hit or none, and the same fraction to the bit.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <random>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "support/PhysicsFixture.h"
#include "support/RoadStretches.h"

namespace {

using namespace engine;
using testing_support::PhysicsTest;

class FastBodySweepTest : public PhysicsTest {
  protected:
    // Road stretches over a bumpy ground (the sphere of a truck on the road overlaps it and meets
    // the next triangles' edges), a thin mesh wall across the road and a few boxes.
    void BuildScene() {
        testing_support::BuildRoadStretches(3, 3.0f);
        std::vector<Vec3> bumps;
        std::vector<std::uint32_t> idx;
        constexpr int kCells = 24;
        for (int j = 0; j <= kCells; ++j)
            for (int i = 0; i <= kCells; ++i) {
                const float x = -40.0f + 80.0f * static_cast<float>(i) / kCells;
                const float z = -20.0f + 380.0f * static_cast<float>(j) / kCells;
                bumps.push_back({x, -0.6f + 0.4f * std::sin(0.3f * x) * std::cos(0.05f * z), z});
            }
        for (int j = 0; j < kCells; ++j)
            for (int i = 0; i < kCells; ++i) {
                const auto at = [](int a, int b) { return static_cast<std::uint32_t>(b * (kCells + 1) + a); };
                idx.insert(idx.end(), {at(i, j), at(i, j + 1), at(i + 1, j), at(i + 1, j), at(i, j + 1),
                                       at(i + 1, j + 1)});
            }
        GameObject::Create("Bumps")->AddComponent<MeshCollider>()->SetMesh(bumps, idx);
        auto* wall = GameObject::Create("Wall");
        wall->transform().SetPosition({0, 0, 150});
        wall->transform().SetRotation(math::Euler(0, 20, 0));
        wall->AddComponent<MeshCollider>()->SetMesh({{-10, -1, 0}, {10, -1, 0}, {10, 6, 0}, {-10, 6, 0}},
                                                    {0, 1, 2, 0, 2, 3});
        for (int i = 0; i < 4; ++i)
            StaticBox({-6.0f + 4.0f * static_cast<float>(i), 1.0f, 60.0f + 70.0f * static_cast<float>(i)},
                      {0.4f, 3.0f, 0.4f}, "Post");
        truck = Box({30, 20, -10}, {2.2f, 1.4f, 4.4f}, 1500.0f, "Truck");
        truck->SetUseGravity(false);
        Steps(1);
    }

    Rigidbody* truck = nullptr;
};

TEST_F(FastBodySweepTest, StopsWhereBulletsOwnSweepStops) {
    BuildScene();
    detail::PhysicsWorldImpl& impl = world().impl();
    auto it = std::find_if(impl.bodies.begin(), impl.bodies.end(),
                           [this](const auto& b) { return b->rb == truck; });
    ASSERT_NE(it, impl.bodies.end());
    const detail::BodyRecord& body = **it;
    ASSERT_GT(body.body->getCcdSweptSphereRadius(), 0.0f);
    std::mt19937 rng(31);
    std::uniform_real_distribution<float> x(-14, 14), y(-0.4f, 3.5f), z(-10, 340), unit(-1, 1), len(0.3f, 8);
    struct Case {
        const char* kind;
        float climb;  // how steeply the motion rises or falls
        float side;   // how far it strays sideways
    } cases[] = {{"along the road", 0.05f, 0.1f}, {"into the ground", 0.6f, 0.3f}, {"anywhere", 1.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        int hits = 0, mismatches = 0;
        for (int i = 0; i < 1500; ++i) {
            const Vec3 from(x(rng), y(rng), z(rng));
            const Vec3 dir = glm::normalize(Vec3(c.side * unit(rng), c.climb * unit(rng), 1.0f));
            const btQuaternion turn(unit(rng), unit(rng), unit(rng), 1.0f);
            const btTransform a(turn.normalized(), bullet::ToBt(from));
            const btTransform b(turn.normalized(), bullet::ToBt(from + dir * len(rng)));
            const std::optional<btScalar> ours = impl.SweepReach(body, a, b);
            const std::optional<btScalar> bullets = impl.SweepReach(body, a, b, detail::MeshSweepBy::kBullet);
            if (bullets) ++hits;
            if (ours.has_value() != bullets.has_value() ||
                (ours && std::memcmp(&*ours, &*bullets, sizeof(btScalar)) != 0))
                ++mismatches;
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_GT(hits, 100) << "the sweeps should meet the scene";
    }
}

}  // namespace
