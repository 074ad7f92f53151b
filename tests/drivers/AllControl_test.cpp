#include "drivers/AllControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

TEST_F(AllControlTest, DesktopKeysPressAndReleaseTheButtons) {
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
