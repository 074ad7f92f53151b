// Rays bring the world up to date before they look. The wheels' rays inside a step take a short
// cut (nothing the game sets can have changed since the step's own sync); the game's own rays
// after the step must still see whatever the game changed in between.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/WheelCollider.h"
#include "support/PhysicsFixture.h"

namespace {

using namespace engine;
using testing_support::PhysicsTest;

// Looks straight down at one spot every fixed update, before the step, as the game's sensors do.
class DownRay : public Component {
  public:
    Vec3 from{0.0f};
    Collider* seen = nullptr;

  private:
    void FixedUpdate() override {
        RaycastHit hit;
        seen = Physics::Raycast(from, {0, -1, 0}, 10.0f, hit) ? hit.collider : nullptr;
    }
};

class QuerySyncTest : public PhysicsTest {
  protected:
    // A car on four wheels (its wheels cast inside every step) on a ground.
    void MakeCar() {
        auto* go = GameObject::Create("Car");
        go->transform().SetPosition({0, 1.2f, 0});
        go->AddComponent<BoxCollider>()->size = {2, 0.5f, 4};
        auto* body = go->AddComponent<Rigidbody>();
        body->SetMass(1000);
        const std::array<Vec3, 4> spots = {Vec3(-0.9f, -0.25f, 1.5f), Vec3(0.9f, -0.25f, 1.5f),
                                           Vec3(-0.9f, -0.25f, -1.5f), Vec3(0.9f, -0.25f, -1.5f)};
        for (std::size_t i = 0; i < spots.size(); ++i) {
            auto* w = GameObject::Create("Wheel" + std::to_string(i), &go->transform());
            w->transform().SetLocalPosition(spots[i]);
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->radius = 0.4f;
            wheel->suspensionDistance = 0.3f;
        }
    }
};

TEST_F(QuerySyncTest, RaysBeforeTheNextStepSeeWhatTheGameChangedAfterTheLast) {
    struct Case {
        const char* change;
        void (*apply)(BoxCollider&);
    };
    const Case cases[] = {
        {"moved away",
         [](BoxCollider& b) {
             b.transform().SetPosition({20, 1, 20});
         }},
        {"put on the layer rays ignore",
         [](BoxCollider& b) { b.gameObject().layer = Physics::kIgnoreRaycastLayer; }},
        {"made a trigger", [](BoxCollider& b) { b.isTrigger = true; }},
    };
    Ground();
    MakeCar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        BoxCollider* block = StaticBox({10, 1, 10}, Vec3(1.0f), "Block");
        auto* sensor = GameObject::Create("Sensor")->AddComponent<DownRay>();
        sensor->from = {10, 5, 10};
        Steps(3);
        ASSERT_EQ(sensor->seen, block);
        c.apply(*block);
        Steps(1);
        EXPECT_NE(sensor->seen, block) << "the ray before the step still saw the block as it was";
        engine::Destroy(&block->gameObject());
        engine::Destroy(&sensor->gameObject());
        Steps(1);
    }
}

}  // namespace
