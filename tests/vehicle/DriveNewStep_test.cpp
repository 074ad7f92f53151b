// The drive model's physics step on a real body: a floating box (gravity off) held within ray
// reach above a static ground, so only the drive model's own forces and the damping act on it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/DriveFixture.h"

namespace game {
namespace {

using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

constexpr float kMass = 1000;
constexpr float kStep = 0.02f;

class DriveStepTest : public testing_support::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->transform().SetPosition(Vec3(0, -0.5f, 0));
        ground->AddComponent<engine::BoxCollider>()->size = Vec3(200, 1, 200);
    }

    // A truck body hovering `height` above the ground; the ground ray starts at its origin.
    DriveNew* MakeBody(bool isPlayer, float height = 0.5f) {
        DriveNew* drive = nullptr;
        {
            engine::ConstructionScope scope;
            engine::GameObject* go = engine::GameObject::Create(isPlayer ? "Player" : "Opponent");
            go->transform().SetPosition(Vec3(0, height, 0));
            body = go->AddComponent<engine::Rigidbody>();
            body->SetMass(kMass);
            body->SetUseGravity(false);
            engine::GameObject* shell = engine::GameObject::Create("Shell", &go->transform());
            shell->transform().SetLocalPosition(Vec3(0, 1.5f, 0));
            shell->AddComponent<engine::BoxCollider>()->size = Vec3(2, 1, 4);
            go->AddComponent<CarInfo>()->car = go;
            drive = go->AddComponent<DriveNew>();
            drive->isPlayer = isPlayer;
            drive->groundCheck = engine::GameObject::Create("groundCheck", &go->transform());
            drive->fricAt = engine::GameObject::Create("fricAt", &go->transform());
            drive->CentreOfMass = engine::GameObject::Create("CentreOfMass", &go->transform());
            drive->CentreOfMass->transform().SetLocalPosition(Vec3(0, -0.3f, 0.2f));
            drive->egsozPatlama = engine::GameObject::Create("egsozPatlama", &go->transform());
        }
        // Flat curves make every factor 1; the stats are round numbers.
        drive->torqueCurve = engine::ResponseCurve::Flat({{0, 1}});
        drive->frictionCurve = engine::ResponseCurve::Flat({{0, 1}});
        drive->turnCurve = engine::ResponseCurve::Flat({{0, 1}});
        drive->driftCurve = engine::ResponseCurve::Flat({{0, 1}});
        drive->maxSpeed = 100;
        drive->maxTorque = 1000;  // 20000 N of drive at full throttle
        drive->brake = 250;       // 5000 N of brake
        drive->friction = 1000;
        drive->dragAmount = 4;
        drive->nosForce = 5000;
        return drive;
    }
    // One frame holding exactly one physics step.
    void Step() { engine().Frame(kStep); }
    float ForwardSpeed() const { return glm::dot(body->velocity(), body->transform().forward()); }

    engine::Rigidbody* body = nullptr;
};

struct DriveCase {
    std::string name;
    bool isPlayer;
    float vertical;
    float startSpeed;      // m/s along the truck's forward axis
    bool atExactTopSpeed;  // top speed set to exactly this speed
    float pushPerStep;     // expected velocity change from the drive model's force, m/s
    float drag;            // linear damping expected after the step
};

TEST_F(DriveStepTest, DriveAndBrakeForces) {
    const float brakeStep = 5000 * 1.04f / kMass * kStep;  // the player's factor already grew once
    const std::vector<DriveCase> cases = {
        {"throttle below top speed", true, 1, 10, false, 0.4f, 0.1f},
        {"half throttle", false, 0.5f, 10, false, 0.2f, 0.1f},
        {"throttle at exactly top speed", true, 1, 10, true, 0, 0.1f},
        {"throttle above top speed coasts", true, 1, 30, false, 0, 0.1f},
        {"throttle from standstill, held by heavy damping", true, 1, 0, false, 0.4f, 5},
        {"player brake at speed", true, -1, 10, false, -brakeStep, 0.1f},
        {"opponent brake at speed", false, -1, 10, false, -5000.0f / kMass * kStep, 0.1f},
        {"brake at 5 km/h does nothing", true, -1, 5 / 3.6f, false, 0, 0.1f},
        {"brake rolling backwards does nothing", true, -1, -3, false, 0, 0.1f},
        {"brake standing leaves it standing", true, -1, 0, false, 0, 5},
        {"no input", false, 0, 10, false, 0, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DriveNew* drive = MakeBody(c.isPlayer);
        drive->fixedFrameCounter = 1;  // this step casts the ground ray
        drive->vertical = c.vertical;
        body->SetVelocity(drive->transform().forward() * c.startSpeed);
        if (c.atExactTopSpeed) drive->maxSpeed = c.startSpeed * 3.6f;
        Step();
        ASSERT_TRUE(drive->isGrounded);
        EXPECT_FLOAT_EQ(body->drag(), c.drag);
        const float expected = (c.startSpeed + c.pushPerStep) / (1 + c.drag * kStep);
        EXPECT_NEAR(ForwardSpeed(), expected, 0.004f);
        engine::Destroy(&drive->gameObject());
        Frames(1);
    }
}

// A second of nitro gives the same push at any frame rate: what a frame's force acting for one
// physics step gave at sixty frames a second.
TEST_F(DriveStepTest, NitroPushDoesNotDependOnTheFrameRate) {
    for (int fps : {30, 60, 120, 144}) {
        SCOPED_TRACE(fps);
        DriveNew* drive = MakeBody(true);
        body->SetVelocity(Vec3(0.0f));
        for (int i = 0; i < fps; ++i) drive->ApplyNosForce(1.0f / static_cast<float>(fps));
        EXPECT_NEAR(ForwardSpeed(), drive->nosForce * 0.02f * 60 / kMass, 1e-3f);
        engine::Destroy(&drive->gameObject());
        Frames(1);
    }
}

// The player's brake grows by Δ × 2 per braking step up to four times and stays there; an
// opponent's never changes.
TEST_F(DriveStepTest, PlayerBrakeFactorGrowsOnce) {
    for (bool isPlayer : {true, false}) {
        SCOPED_TRACE(isPlayer ? "player" : "opponent");
        DriveNew* drive = MakeBody(isPlayer);
        drive->vertical = -1;
        drive->fixedFrameCounter = 1;
        for (int i = 0; i < 100; ++i) {
            body->SetVelocity(Vec3(0, 0, 20));  // keep it fast and level
            body->SetAngularVelocity(Vec3(0.0f));
            Step();
            const int brakingSteps = drive->fixedFrameCounter - 1;
            const float expected = isPlayer ? std::min(1 + 0.04f * brakingSteps, 4.0f) : 1.0f;
            ASSERT_NEAR(drive->brakePowerFactor, expected, 1e-4) << "step " << i;
        }
        drive->vertical = 1;  // letting go keeps the stronger brake
        for (int i = 0; i < 10; ++i) Step();
        EXPECT_FLOAT_EQ(drive->brakePowerFactor, isPlayer ? 4.0f : 1.0f);
        engine::Destroy(&drive->gameObject());
        Frames(1);
    }
}

// The grip pushes against the sideways share of the motion, scaled by how upright the truck is.
TEST_F(DriveStepTest, SidewaysGripFollowsTilt) {
    struct Case {
        std::string name;
        float roll;  // degrees about the forward axis
        float frictionAngle;
    };
    const std::vector<Case> cases = {
        {"upright", 0, 1}, {"leaning", 45, 0.5f}, {"on its side", 90, 0}, {"on its roof", 180, -1}};
    manager->isRace = false;  // the grip alone, called by hand
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DriveNew* drive = MakeBody(false, 5);
        body->transform().SetRotation(math::Euler(0, 0, c.roll));
        Step();
        body->SetDrag(0);
        body->SetCenterOfMass(Vec3(0.0f));  // the grip point: a push without a twist
        const Vec3 local(3, 0, 4);          // three fifths of the motion sideways
        body->SetVelocity(body->transform().TransformDirection(local));
        drive->carVelocity = local;
        drive->fricValue = 1000;
        drive->FrictionLogic();
        EXPECT_NEAR(drive->frictionAngle, c.frictionAngle, 1e-4);
        Step();
        const Vec3 after = body->transform().InverseTransformDirection(body->velocity());
        const float pushX = -1000 * c.frictionAngle * 150 * 0.6f / kMass * kStep;
        EXPECT_NEAR(after.x, 3 + pushX, 0.01f);
        EXPECT_NEAR(after.z, 4, 0.01f);
        engine::Destroy(&drive->gameObject());
        Frames(1);
    }
    // Nearly standing: no grip at all.
    DriveNew* drive = MakeBody(false, 5);
    Step();
    body->SetDrag(0);
    body->SetVelocity(Vec3(0.6f, 0, 0.6f));
    drive->carVelocity = Vec3(0.6f, 0, 0.6f);
    drive->fricValue = 1000;
    drive->frictionAngle = 0.25f;
    drive->FrictionLogic();
    EXPECT_FLOAT_EQ(drive->frictionAngle, 0.25f);
    Step();
    EXPECT_NEAR(body->velocity().x, 0.6f, 1e-4);
}

// Full right steering turns right going forward and the other way rolling backwards.
TEST_F(DriveStepTest, SteeringTorqueAboutUp) {
    struct Case {
        float speed, horizontal, yawSign;
    };
    const std::vector<Case> cases = {{10, 1, 1}, {10, -1, -1}, {-5, 1, -1}, {0, 1, 1}, {10, 0, 0}};
    for (const auto& c : cases) {
        DriveNew* drive = MakeBody(true);
        drive->fixedFrameCounter = 1;
        drive->horizontal = c.horizontal;
        body->SetVelocity(Vec3(0, 0, c.speed));
        Step();
        const float yaw = body->angularVelocity().y;
        if (c.yawSign == 0)
            EXPECT_NEAR(yaw, 0, 1e-5);
        else
            EXPECT_GT(yaw * c.yawSign, 0.001f) << c.speed << " " << c.horizontal;
        EXPECT_NEAR(drive->turnValue, c.horizontal * 15000, 1e-3);
        engine::Destroy(&drive->gameObject());
        Frames(1);
    }
}

// The first step takes the airborne branch (no ray yet); the second finds the ground.
TEST_F(DriveStepTest, FirstStepIsAirborneThenGroundedSwitchesCentreOfMass) {
    for (bool airDrag : {false, true}) {
        SCOPED_TRACE(airDrag ? "air drag kept" : "air drag lowered");
        DriveNew* drive = MakeBody(true);
        drive->airDrag = airDrag;
        body->SetAngularDrag(2);
        ASSERT_EQ(body->centerOfMass(), Vec3(0, -0.3f, 0.2f));  // set at creation
        Step();
        EXPECT_EQ(drive->fixedFrameCounter, 1);
        EXPECT_FALSE(drive->isGrounded);
        EXPECT_FALSE(drive->grounded);
        EXPECT_FLOAT_EQ(body->drag(), 0.1f);
        EXPECT_FLOAT_EQ(body->angularDrag(), airDrag ? 2.0f : 0.1f);
        EXPECT_EQ(body->centerOfMass(), Vec3(0, -0.3f, 0.2f));
        Step();
        EXPECT_TRUE(drive->isGrounded);
        EXPECT_TRUE(drive->grounded);
        EXPECT_EQ(body->centerOfMass(), Vec3(0.0f));
        EXPECT_FLOAT_EQ(body->angularDrag(), 4.0f);  // dragAmount × drift factor 1
        engine::Destroy(&drive->gameObject());
        Frames(1);
    }
}

// Out of ray reach the truck is airborne every step, even with the ray cast on odd counts skipped.
TEST_F(DriveStepTest, HighAboveGroundStaysAirborne) {
    DriveNew* drive = MakeBody(true, 3);
    drive->vertical = 1;
    body->SetVelocity(Vec3(0, 0, 10));
    for (int i = 0; i < 6; ++i) {
        Step();
        EXPECT_FALSE(drive->isGrounded);
    }
    EXPECT_NEAR(ForwardSpeed(), 10 * std::pow(1 / (1 + 0.1f * kStep), 6.0f), 1e-3);  // no drive in the air
}

// Nitro pushes once per frame, also in the air, but not above top speed + 20.
TEST_F(DriveStepTest, NitroPushesUpToTwentyAboveTopSpeed) {
    struct Case {
        float speedKmH;
        bool pushes;
    };
    for (const auto& c : {Case{60, true}, Case{118, true}, Case{125, false}, Case{200, false}}) {
        DriveNew* drive = MakeBody(true, 3);  // airborne: nothing but the nitro
        drive->nosTime = 5;
        drive->isNos = true;
        body->SetVelocity(Vec3(0, 0, c.speedKmH / 3.6f));
        Step();  // speed read in the step, nitro in the frame after it
        const float before = ForwardSpeed();
        Step();
        // A 0.02 s frame: the push of 1.2 physics steps, as sixty frames a second give per frame.
        const float push = c.pushes ? 5000 / kMass * 1.2f * kStep : 0;
        EXPECT_NEAR(ForwardSpeed(), (before + push) / (1 + 0.1f * kStep), 1e-3) << c.speedKmH;
        EXPECT_NEAR(drive->nosTime, 5 - 2 * kStep, 1e-4);  // burns either way
        EXPECT_TRUE(drive->isNosingNow);
        engine::Destroy(&drive->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace game
