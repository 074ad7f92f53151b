#include "drivers/AllControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "content/scenes/RaceScenes.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "race/GameManager.h"
#include "support/RaceFixture.h"
#include "vehicle/DriveNew.h"

namespace {

using game::AllControl;

class AllControlTest : public testing_support::RaceTest {
  protected:
    AllControl* MakeControl() {
        engine::ConstructionScope scope;
        engine::GameObject* go = engine::GameObject::Create("AllControl");
        auto* control = go->AddComponent<AllControl>();
        control->contClassic = engine::GameObject::Create("Classic", &go->transform());
        control->contAlternative = engine::GameObject::Create("Alternative", &go->transform());
        control->contGyro = engine::GameObject::Create("Gyro", &go->transform());
        return control;
    }
};

TEST_F(AllControlTest, LayoutComesFromTheStoreAndNewPlayersGetClassic) {
    struct Case {
        bool stored;
        int value;
        int expected;
    };
    // A stored layout outside 0..2 (a damaged save) falls back to classic with a warning.
    for (const Case& c :
         {Case{false, 0, 0}, Case{true, 1, 1}, Case{true, 2, 2}, Case{true, 7, 0}, Case{true, -1, 0}}) {
        SCOPED_TRACE(c.value);
        engine::Log::Clear();
        if (c.stored) engine::Prefs::SetInt("controllerType", c.value);
        AllControl* control = MakeControl();
        EXPECT_EQ(control->controllerType, c.expected);
        EXPECT_EQ(engine::Log::Contains("using the classic layout"), c.expected != c.value);
        engine::Destroy(&control->gameObject());
        Frames(1);
    }
}

TEST_F(AllControlTest, SecondInstanceRemovesItself) {
    AllControl* first = MakeControl();
    AllControl* second = MakeControl();
    Frames(1);
    EXPECT_EQ(AllControl::I(), first);
    EXPECT_EQ(engine::GameObject::Find("AllControl"), &first->gameObject());
    (void)second;
}

TEST_F(AllControlTest, SteeringTapAndButtonRamps) {
    AllControl* c = MakeControl();
    c->SetClassic();
    // One 16 ms frame of the left button, then release.
    c->LeftDown();
    c->StepInput(0.016f, 0);
    EXPECT_NEAR(c->horizontal, -0.08f, 1e-6f);
    c->LeftUp();
    c->StepInput(0.016f, 0);
    EXPECT_FLOAT_EQ(c->horizontal, 0);
    // Both held cancel out; full lock after 0.2 s.
    c->LeftDown();
    c->RightDown();
    for (int i = 0; i < 12; ++i) c->StepInput(0.02f, 0);
    EXPECT_FLOAT_EQ(c->horizontal, 0);
    c->LeftUp();
    for (int i = 0; i < 10; ++i) c->StepInput(0.02f, 0);
    EXPECT_FLOAT_EQ(c->horizontal, 1);
    // Throttle as in a race: on whenever the brake is not held.
    c->GasDown();
    for (int i = 0; i < 10; ++i) c->StepInput(0.02f, 0);
    EXPECT_FLOAT_EQ(c->vertical, 1);
    c->GasUp();
    c->BrakeDown();
    for (int i = 0; i < 10; ++i) c->StepInput(0.02f, 0);
    EXPECT_NEAR(c->vertical, -1, 1e-5f);  // full brake after 0.2 s
    c->BrakeUp();
    c->GasDown();
    for (int i = 0; i < 5; ++i) c->StepInput(0.02f, 0);
    EXPECT_NEAR(c->_b, 0, 1e-6f);  // the brake has faded within 0.1 s
    EXPECT_FLOAT_EQ(c->vertical, c->_g);
    EXPECT_GT(c->vertical, 0.4f);
}

TEST_F(AllControlTest, TiltLayoutAndUnknownLayout) {
    AllControl* c = MakeControl();
    c->SetGyro();
    c->isLeft = true;  // buttons do not steer while tilting
    c->StepInput(0.02f, 0.5f);
    EXPECT_FLOAT_EQ(c->horizontal, 1);  // 30 degrees of tilt
    c->StepInput(0.02f, 0.8f);
    EXPECT_FLOAT_EQ(c->horizontal, 1.6f);  // not clamped
    // A layout number outside 0..2 leaves the steering where it was.
    c->controllerType = 5;
    c->isRight = true;
    c->StepInput(0.02f, -1);
    EXPECT_FLOAT_EQ(c->horizontal, 1.6f);
}

TEST_F(AllControlTest, LayoutButtonsShowTheirGroupAndStoreTheChoice) {
    AllControl* c = MakeControl();
    struct Case {
        void (AllControl::*set)();
        int type;
    };
    for (const Case& k : {Case{&AllControl::SetGyro, 2}, Case{&AllControl::SetClassic, 0},
                          Case{&AllControl::SetAlternative, 1}}) {
        (c->*k.set)();
        EXPECT_EQ(c->controllerType, k.type);
        EXPECT_EQ(engine::Prefs::GetInt("controllerType", -1), k.type);
        EXPECT_EQ(c->contClassic->activeSelf(), k.type == 0);
        EXPECT_EQ(c->contAlternative->activeSelf(), k.type == 1);
        EXPECT_EQ(c->contGyro->activeSelf(), k.type == 2);
    }
}

TEST_F(AllControlTest, NitroAndBrakeButtonsActOnThePlayersTruck) {
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    engine::GameObject* truck = engine::GameObject::Create("YOU");
    auto* drive = truck->AddComponent<game::DriveNew>();
    drive->frenLamba = engine::GameObject::Create("frenLamba", &truck->transform());
    drive->frenLamba->SetActive(false);
    gm->playerDrive = drive;
    AllControl* c = MakeControl();
    c->NosDown();
    EXPECT_TRUE(drive->isNos);
    c->NosUp();
    EXPECT_FALSE(drive->isNos);
    c->BrakeDown();
    EXPECT_TRUE(c->isBrake);
    EXPECT_TRUE(drive->frenLamba->activeSelf());
    c->BrakeUp();
    EXPECT_FALSE(c->isBrake);
    EXPECT_FALSE(drive->frenLamba->activeSelf());
}

}  // namespace

namespace {

class DesktopKeysTest : public AllControlTest {
  protected:
    void PressAndReleaseEveryKey();
};

TEST_F(DesktopKeysTest, PressAndReleaseTheButtons) {
    PressAndReleaseEveryKey();
}

// A race registers the real trucks; the next run's manager must not load one in place of the
// truck it was given.
TEST_F(DesktopKeysTest, PressAndReleaseTheButtonsInTheRunAfterARace) {
    content::RegisterRaceScenes(7);
    TearDown();
    SetUp();
    PressAndReleaseEveryKey();
}

void DesktopKeysTest::PressAndReleaseEveryKey() {
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    engine::GameObject* truck = engine::GameObject::Create("YOU");
    auto* drive = truck->AddComponent<game::DriveNew>();
    drive->frenLamba = engine::GameObject::Create("frenLamba", &truck->transform());
    gm->playerDrive = drive;
    AllControl* c = MakeControl();
    Frames(1);
    struct Case {
        const char* key;
        std::function<bool()> held;
    };
    const std::vector<Case> cases{
        {"A", [c] { return c->isLeft; }},
        {"Left", [c] { return c->isLeft; }},
        {"D", [c] { return c->isRight; }},
        {"Right", [c] { return c->isRight; }},
        {"W", [c] { return c->isGas; }},
        {"Up", [c] { return c->isGas; }},
        {"S", [c, drive] { return c->isBrake && drive->frenLamba->activeSelf(); }},
        {"Down", [c] { return c->isBrake; }},
        {"Space", [drive] { return drive->isNos; }},
    };
    for (const auto& k : cases) {
        engine::Input::InjectKeyDown(k.key);
        Frames(1);
        EXPECT_TRUE(k.held()) << k.key;
        Frames(3);
        EXPECT_TRUE(k.held()) << k.key << " held";
        engine::Input::InjectKeyUp(k.key);
        Frames(1);
        EXPECT_FALSE(k.held()) << k.key << " released";
    }
    // A released key does not undo an on-screen button held meanwhile.
    c->LeftDown();
    Frames(2);
    EXPECT_TRUE(c->isLeft);
}

}  // namespace

namespace {

// The tilt calibration of the settings screen: another angle as level, a dead zone around it and
// a sensitivity, stored and read back by the next race's controls.
TEST_F(AllControlTest, TiltCalibrationShiftsLevelIgnoresTheDeadZoneAndScales) {
    struct Case {
        float level, sensitivity, deadZone, tiltX, steering;
    };
    const Case cases[] = {
        {0, 1, 0, 0.5f, 1.0f},        // as shipped: twice the sideways g, 30 degrees is full lock
        {0, 1, 0, -0.8f, -1.6f},      // not clamped
        {0.2f, 1, 0, 0.2f, 0.0f},     // held at the new level: straight on
        {0.2f, 1, 0, 0.7f, 1.0f},     // 0.5 g beyond the new level
        {0, 1, 0.1f, 0.08f, 0.0f},    // inside the dead zone
        {0, 1, 0.1f, -0.35f, -0.5f},  // the dead zone is taken off the lean
        {0, 2, 0, 0.25f, 1.0f},       // twice as sensitive
        {-0.1f, 0.5f, 0.05f, 0.45f, 0.5f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << k.level << " " << k.sensitivity << " " << k.deadZone << " " << k.tiltX);
        game::TiltCalibration{k.level, k.sensitivity, k.deadZone}.Store();
        AllControl* c = MakeControl();
        c->controllerType = 2;
        c->StepInput(1.0f / 60, k.tiltX);
        EXPECT_NEAR(c->horizontal, k.steering, 1e-5f);
        engine::Destroy(&c->gameObject());
        Frames(1);
    }
}

TEST_F(AllControlTest, StoredCalibrationOutOfRangeIsHeldToItsRange) {
    engine::Prefs::SetFloat("tiltLevel", 3);
    engine::Prefs::SetFloat("tiltSensitivity", 0);
    engine::Prefs::SetFloat("tiltDeadZone", -1);
    const game::TiltCalibration c = game::TiltCalibration::Stored();
    EXPECT_FLOAT_EQ(c.level, game::TiltCalibration::kLevelLimit);
    EXPECT_FLOAT_EQ(c.sensitivity, game::TiltCalibration::kLowestSensitivity);
    EXPECT_FLOAT_EQ(c.deadZone, 0);
    EXPECT_TRUE(engine::Log::Contains("Stored \"tiltLevel\""));
    EXPECT_TRUE(engine::Log::Contains("Stored \"tiltDeadZone\""));
}

}  // namespace

namespace {

// Rebinding: the new key is stored, the next race's controls use it and the old one no longer
// brakes; taking a key another action held hands that action the old key.
TEST_F(AllControlTest, ARebindingIsStoredAndUsedAndNeverDoublesAKey) {
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    engine::GameObject* truck = engine::GameObject::Create("YOU");
    auto* drive = truck->AddComponent<game::DriveNew>();
    gm->playerDrive = drive;
    game::BindKey(game::BoundAction::Brake, SDL_SCANCODE_B);
    game::BindKey(game::BoundAction::Nitro, SDL_SCANCODE_A);  // A steered left
    EXPECT_EQ(engine::Prefs::GetInt("keyBrake", -1), SDL_SCANCODE_B);
    EXPECT_EQ(engine::Prefs::GetInt("keyNitro", -1), SDL_SCANCODE_A);
    EXPECT_EQ(engine::Prefs::GetInt("keySteerLeft", -1), SDL_SCANCODE_SPACE);
    AllControl* c = MakeControl();
    Frames(1);
    struct Case {
        const char* key;
        bool brake, nitro, left;
    };
    for (const Case& k : {Case{"B", true, false, false}, Case{"S", false, false, false},
                          Case{"A", false, true, false}, Case{"Space", false, false, true}}) {
        engine::Input::InjectKeyDown(k.key);
        Frames(1);
        EXPECT_EQ(c->isBrake, k.brake) << k.key;
        EXPECT_EQ(drive->isNos, k.nitro) << k.key;
        EXPECT_EQ(c->isLeft, k.left) << k.key;
        engine::Input::InjectKeyUp(k.key);
        Frames(1);
    }
    // A damaged stored key falls back into the keyboard's range with a warning.
    engine::Prefs::SetInt("keyCamera", -4);
    EXPECT_EQ(game::BoundKey(game::BoundAction::Camera), SDL_SCANCODE_A);
    EXPECT_TRUE(engine::Log::Contains("Stored \"keyCamera\" = -4 is out of range"));
}

}  // namespace
