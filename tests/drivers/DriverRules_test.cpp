/*
 * Checks the driving rules as plain functions: the tracker's sideways step, the input ramps, the
 * decision to put a stuck truck back, the choice of action for a trigger volume and the brake
 * after the finish. Each rule receives its state through its arguments, so no scene, frames or
 * fixture are needed. Tables of cases pin down the limits, and a change to a rate or threshold
 * shows up as a named row where the row carries a name.
 */
#include "drivers/DriverRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace game::driver;

// The expected speeds fit 15 m/s * input * (1 + 2 * counter) * (1.5 - speed / maxSpeed) up to top
// speed. One second of hard steering at 200 km/h gives 15 * 3 * 0.5 = 22.5 m/s. At 400 km/h the
// result is the same 7.5 as at 200, so the slide neither dies out nor changes sides.
TEST(TrackerSideStep, SpeedOfTheLookAheadPointAcrossTheRoad) {
    struct Case {
        const char* what;
        float counter;
        float horizontal;
        float speedKmH;
        float metresPerSecond;
    };
    const float maxSpeed = 200;
    const std::vector<Case> cases{
        {"standstill, full right", 0, 1, 0, 22.5f},
        {"top speed, full right", 0, 1, 200, 7.5f},
        {"standstill, full left", 0, -1, 0, -22.5f},
        {"half input, standstill", 0, 0.5f, 0, 11.25f},
        {"two seconds of hard steering", 2, 1, 0, 112.5f},
        {"one second of hard steering", 1, 1, 200, 22.5f},
        {"beyond top speed the factor keeps its size", 0, 1, 400, 7.5f},
        {"no input", 2, 0, 100, 0},
    };
    for (const auto& c : cases) {
        // Per-frame step, scaled back to a speed.
        const float t = 0.02f;
        // The step is a distance for one frame, so dividing by the frame time gives metres per
        // second.
        EXPECT_NEAR(TrackerSideStep(c.counter, 2, c.horizontal, t, 15, c.speedKmH, maxSpeed) / t,
                    c.metresPerSecond, 1e-3f)
            << c.what;
    }
    // Full steering held for two seconds slides five times faster than a light touch.
    EXPECT_NEAR(
        TrackerSideStep(2, 2, 1, 0.1f, 15, 80, maxSpeed) / TrackerSideStep(0, 2, 1, 0.1f, 15, 80, maxSpeed),
        5, 1e-4f);
}

// The arguments are the value, whether the button is held, the build rate, the fade rate and the
// frame time. Building adds 5 * 0.02 = 0.1 a step and fading takes 10 * 0.02 = 0.2, so letting go
// is twice as quick as pressing.
TEST(InputRamp, HeldButtonsBuildAndReleasedOnesFade) {
    float v = 0;
    for (int i = 0; i < 10; ++i) v = RampUp(v, true, 5, 10, 0.02f);
    EXPECT_FLOAT_EQ(v, 1);  // full after 0.2 s
    v = RampUp(v, true, 5, 10, 0.02f);
    EXPECT_FLOAT_EQ(v, 1);  // and held there
    for (int i = 0; i < 5; ++i) v = RampUp(v, false, 5, 10, 0.02f);
    EXPECT_NEAR(v, 0, 1e-6f);  // gone after 0.1 s
    // RampDown mirrors RampUp toward -1: one step of 5 * 0.016 gives -0.08.
    float b = RampDown(0, true, 5, 10, 0.016f);
    EXPECT_FLOAT_EQ(b, -0.08f);
    // A fade rate of -1 means no fade at all: the value goes to 0 in one step, whatever the frame
    // time.
    EXPECT_FLOAT_EQ(RampDown(b, false, 5, -1, 0.016f), 0);  // steering drops at once
    EXPECT_FLOAT_EQ(RampDown(-0.5f, false, 5, 10, 0.02f), -0.3f);
}

// Not driving well and being put back are separate answers. A truck on its side for one second is
// no longer driving well, yet it is left alone until the timer has passed 3 s.
TEST(StuckRules, WhenTheTruckIsPutBack) {
    struct Case {
        const char* what;
        StuckState state;
        bool well;
        bool recover;
    };
    auto S = [](float speed, float height, float up, float timer, bool braking, bool outOfGas) {
        StuckState s;
        s.speedKmH = speed;
        s.height = height;
        s.upDotY = up;
        s.stuckTimer = timer;
        s.braking = braking;
        s.outOfGas = outOfGas;
        return s;
    };
    // The time limit is strict: exactly 3 s still waits. Brake and empty tank excuse a slow truck,
    // but the brake does not excuse one on its side. Too great a height acts at once with the
    // timer at 0, while the same distance below the world does not.
    const std::vector<Case> cases{
        {"driving fast and upright", S(120, 5, 1, 0, false, false), true, false},
        {"slow for three seconds exactly waits", S(10, 5, 1, 3, false, false), false, false},
        {"slow for longer is put back", S(10, 5, 1, 3.1f, false, false), false, true},
        {"stopped by the brake stays", S(0, 5, 1, 10, true, false), false, false},
        {"out of gas stays", S(0, 5, 1, 10, false, true), false, false},
        {"on its side at speed is put back", S(120, 5, 0.2f, 3.5f, false, false), false, true},
        {"on its side while braking is put back", S(0, 5, 0.2f, 3.5f, true, false), false, true},
        {"on its side briefly waits", S(120, 5, 0.2f, 1, false, false), false, false},
        {"flung into the sky", S(120, 1500, 1, 0, false, false), false, true},
        {"fallen through the world", S(120, -1500, 1, 0, false, false), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDrivingWell(c.state), c.well) << c.what;
        EXPECT_EQ(ShouldRecover(c.state), c.recover) << c.what;
    }
}

TEST(TriggerRules, FirstMatchingRuleWins) {
    struct Case {
        const char* what;
        const char* tag;
        TriggerContext context;
        TriggerAction action;
    };
    // The argument order is blocked, league, career, career circuit, lap.
    auto C = [](bool blocked, bool league, bool career, bool pist, int lap) {
        TriggerContext c;
        c.lapBlocked = blocked;
        c.league = league;
        c.career = career;
        c.pistCareer = pist;
        c.lap = lap;
        return c;
    };
    // The lap block changes the outcome by mode: a blocked league crossing is ignored, but a
    // blocked career circuit crossing finishes the race. For the fireworks, a career road race has
    // no lap condition, while lap races wait for lap 3.
    const std::vector<Case> cases{
        {"league lap", "Lap", C(false, true, false, false, 0), TriggerAction::CountLap},
        {"career circuit lap", "Lap", C(false, false, true, true, 1), TriggerAction::CountLap},
        {"second career circuit lap within a second finishes", "Lap", C(true, false, true, true, 1),
         TriggerAction::CareerFinish},
        {"blocked league lap is ignored", "Lap", C(true, true, false, false, 1), TriggerAction::None},
        {"career road finish line", "Lap", C(false, false, true, false, 0), TriggerAction::CareerFinish},
        {"endless finish line does nothing", "Lap", C(false, false, false, false, 0), TriggerAction::None},
        {"pre-finish on the last lap", "PreFinish", C(false, true, false, false, 3),
         TriggerAction::Fireworks},
        {"pre-finish on an earlier lap", "PreFinish", C(false, true, false, false, 2), TriggerAction::None},
        {"pre-finish of a career road race", "PreFinish", C(false, false, true, false, 0),
         TriggerAction::Fireworks},
        {"pre-finish of a career circuit before the last lap", "PreFinish", C(false, false, true, true, 1),
         TriggerAction::None},
        {"fuel can", "GasCan", C(false, false, false, false, 0), TriggerAction::Refuel},
        {"nitro pickup", "Nos", C(false, false, true, false, 0), TriggerAction::FillNitro},
        {"off the track", "OutOfPist", C(false, true, false, false, 0), TriggerAction::Recover},
        {"street lamp", "StreetLamb", C(false, true, false, false, 0), TriggerAction::DropLamp},
        {"anything else", "Block", C(false, true, true, true, 3), TriggerAction::None},
    };
    for (const auto& c : cases) EXPECT_EQ(OnTrigger(c.tag, c.context), c.action) << c.what;
}

// The brake is speed / 240, held between 0 and 1 and negated: 60 km/h gives -0.25, and 300 stays
// at -1. A negative speed gives 0, so the brake never turns into throttle.
TEST(FinishBrake, FadesWithSpeed) {
    struct Case {
        float speed;
        float vertical;
    };
    for (const Case& c :
         std::vector<Case>{{300, -1}, {240, -1}, {120, -0.5f}, {60, -0.25f}, {0, 0}, {-10, 0}})
        EXPECT_FLOAT_EQ(FinishBrake(c.speed), c.vertical) << c.speed;
}

}  // namespace
