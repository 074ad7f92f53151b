/*
 * Drives a RotatePlatform through its pointer handlers and reads the result from the body's
 * angular velocity and the platform's yaw. The fixture puts both on one light, gravity-free box,
 * so turning comes from the platform's own spin and from drags. Frames are stepped after the calls
 * so that physics can act on them before a reading is taken.
 */
#include "garage/RotatePlatform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;

class RotatePlatformTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = engine::GameObject::Create("Platform");
        go->AddComponent<engine::BoxCollider>()->size = Vec3(6, 0.4f, 6);
        body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetMass(0.05f);  // light, as the showroom's: a swipe spins it
        body->SetAngularDrag(1.5f);
        platform = go->AddComponent<game::RotatePlatform>();
    }
    // Heading from +Z towards +X in degrees: a forward of (1, 0, 0) gives 90. It wraps at 180, so
    // use it for turns shorter than half a circle.
    float Yaw() const {
        const Vec3 f = platform->transform().forward();
        return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
    }
    engine::Rigidbody* body = nullptr;
    game::RotatePlatform* platform = nullptr;
};

TEST_F(RotatePlatformTest, SpinsByItselfUntilFirstTouchedThenStopsOnEveryPress) {
    Seconds(1);
    EXPECT_NEAR(Yaw(), 20.0f, 0.5f);
    platform->OnPointerDown();
    EXPECT_TRUE(platform->isTouch);
    const float held = Yaw();
    Seconds(0.5);
    EXPECT_NEAR(Yaw(), held, 0.01f);  // the idle spin is over for good

    for (int i = 0; i < 10; ++i) {
        platform->OnDrag(-40);  // a drag to the left
        Frames(1);
    }
    platform->OnPointerUp();
    Frames(5);
    const float spin = body->angularVelocity().y;
    EXPECT_GT(std::abs(spin), 0.05f);
    Seconds(0.5);
    EXPECT_LT(std::abs(body->angularVelocity().y), std::abs(spin));  // slows by its damping

    platform->OnPointerDown();
    EXPECT_TRUE(platform->isZero);
    Frames(2);
    EXPECT_NEAR(body->angularVelocity().y, 0.0f, 1e-4f);
    platform->OnPointerDown();  // a second finger while held changes nothing
    platform->OnPointerUp();
    // One release ends the hold after two presses, so presses must not be counted.
    EXPECT_FALSE(platform->isZero);
}

TEST_F(RotatePlatformTest, DragsEitherWayTurnOppositeWays) {
    platform->OnPointerDown();
    platform->OnPointerUp();
    for (int i = 0; i < 10; ++i) {
        platform->OnDrag(40);
        Frames(1);
    }
    const float right = body->angularVelocity().y;
    platform->OnPointerDown();
    platform->OnPointerUp();
    for (int i = 0; i < 10; ++i) {
        platform->OnDrag(-40);
        Frames(1);
    }
    // The product is negative only when the two spins have opposite signs; a platform that stays
    // still gives 0 and fails.
    EXPECT_LT(right * body->angularVelocity().y, 0.0f);
}

}  // namespace
