// The drive model's frame part: nitro charge and burn, camera zoom, gears, revs, wheel visuals and
// the exhaust pop. These run without a body: the speed is set by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "support/DriveFixture.h"

namespace game {
namespace {

using engine::Vec3;
using testing_support::DriveTest;
namespace math = engine::math;

class DriveFrameTest : public DriveTest {};

struct NosCase {
    std::string name;
    bool isPlayer;
    bool endless;
    float startCharge;
    bool isNos;     // requested before the run
    bool aiAllows;  // opponent's driver permission
    double seconds;
    float expectCharge;  // after the run
    bool expectIsNos;
    bool expectFlames;
};

TEST_F(DriveFrameTest, NitroBurnsAndRecharges) {
    const std::vector<NosCase> cases = {
        {"player recharges half a second per second", true, false, 0, false, false, 2, 1.0f, false, false},
        {"player recharge stops at 5", true, false, 4.9f, false, false, 2, 5.0f, false, false},
        {"player burns one second per second", true, false, 5, true, false, 2, 3.0f, true, true},
        {"player burn runs out, stops and recharges", true, false, 0.5f, true, false, 1, 0.25f, false, false},
        {"opponent recharges a third per second", false, false, 0, false, true, 3, 1.0f, false, false},
        {"opponent without permission never burns", false, false, 5, true, false, 1, 5.0f, false, false},
        {"opponent waits above 3 s of charge", false, false, 2.9f, false, true, 0.25, 2.9f + 0.25f / 3, false,
         false},
        {"opponent with more than 3 s starts a burn", false, false, 3.2f, false, true, 1, 2.2f, true, true},
        {"endless player never recharges", true, true, 1, false, false, 3, 1.0f, false, false},
        {"endless opponent never recharges", false, true, 1, false, true, 3, 1.0f, false, false},
        {"endless burn still lasts its charge", true, true, 5, true, false, 2, 3.0f, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->isEndless = c.endless;
        DriveNew* drive = MakeTruck(c.isPlayer, c.name);
        drive->nosTime = c.startCharge;
        drive->isNos = c.isNos;
        drive->isShouldAiNos = c.aiAllows;
        Seconds(c.seconds);
        EXPECT_NEAR(drive->nosTime, c.expectCharge, 0.02f);
        EXPECT_EQ(drive->isNos, c.expectIsNos);
        EXPECT_EQ(drive->isNosingNow, c.expectFlames);
        EXPECT_EQ(drive->nosObjects[0]->activeSelf(), c.expectFlames);
        engine::Destroy(&drive->gameObject());
        Frames(1);
    }
}

// Taking the permission away stops the opponent's burn in the next frame and keeps the charge.
TEST_F(DriveFrameTest, OpponentBurnStopsWhenPermissionIsWithdrawn) {
    DriveNew* drive = MakeTruck(false);
    drive->nosTime = 4;
    drive->isShouldAiNos = true;
    Seconds(0.5);
    ASSERT_TRUE(drive->isNos);
    ASSERT_TRUE(drive->isNosingNow);
    const float charge = drive->nosTime;
    EXPECT_NEAR(charge, 3.5f, 0.02f);
    drive->isShouldAiNos = false;
    Frames(1);
    EXPECT_FALSE(drive->isNos);
    EXPECT_FALSE(drive->isNosingNow);
    EXPECT_FALSE(drive->nosObjects[0]->activeSelf());
    EXPECT_NEAR(drive->nosTime, charge + (1.0f / 60) / 3, 1e-4);  // one frame of recharge, nothing lost
}

TEST_F(DriveFrameTest, NothingRunsBeforeTheRace) {
    manager->isRace = false;
    DriveNew* drive = MakeTruck(true);
    drive->nosTime = 2;
    drive->isNos = true;
    drive->speedKmH = 150;
    Seconds(1);
    EXPECT_FLOAT_EQ(drive->nosTime, 2);
    EXPECT_EQ(drive->m_GearNum, 0);
    EXPECT_FLOAT_EQ(drive->Revs, 0);
    EXPECT_FALSE(drive->hasStoredCamDistance);
}

struct ZoomCase {
    std::string name;
    bool isNos;
    float vertical;
    float speedKmH;
    float target;
};

// Nitro pulls the camera out by 1; braking above 5 km/h pulls it in by 0.25 to 0.75 with speed.
TEST_F(DriveFrameTest, CameraZoomTargets) {
    const std::vector<ZoomCase> cases = {
        {"cruising", false, 1, 120, 3.75f},
        {"nitro", true, 1, 120, 4.75f},
        {"nitro wins over braking", true, -1, 120, 4.75f},
        {"braking just above 5 km/h", false, -1, 5.01f, 3.5f},
        {"braking at 5 km/h does not count", false, -1, 5, 3.75f},
        {"braking at 102.5 km/h", false, -1, 102.5f, 3.25f},
        {"braking at 200 km/h", false, -1, 200, 3.0f},
        {"braking beyond 200 km/h is capped", false, -0.3f, 260, 3.0f},
        {"rolling backwards with the brake", false, -1, -20, 3.75f},
    };
    DriveNew* drive = MakeTruck(true);
    drive->StepCameraDistance(3.75f, 0);  // reads the normal distance from the race
    ASSERT_FLOAT_EQ(drive->camDefaultDistance, 3.75f);
    for (const auto& c : cases) {
        drive->isNos = c.isNos;
        drive->vertical = c.vertical;
        drive->speedKmH = c.speedKmH;
        EXPECT_NEAR(drive->CameraZoomTarget(), c.target, 1e-4) << c.name;
    }
}

TEST_F(DriveFrameTest, CameraDistanceMovesTowardTargetAndRereadsDefault) {
    DriveNew* drive = MakeTruck(true);
    manager->desireDistance = 4;
    drive->isNos = true;
    float d = drive->StepCameraDistance(4, 0.1f);  // nitro: 3 per second toward 5
    EXPECT_NEAR(d, 4.3f, 1e-5);
    EXPECT_TRUE(drive->hasStoredCamDistance);
    for (int i = 0; i < 10; ++i) d = drive->StepCameraDistance(d, 0.1f);
    EXPECT_FLOAT_EQ(d, 5);  // lands on the target
    drive->isNos = false;
    d = drive->StepCameraDistance(d, 0.1f);  // back toward 4 at 1 per second
    EXPECT_NEAR(d, 4.9f, 1e-5);
    manager->desireDistance = 6;  // not read while away from the stored normal distance
    for (int i = 0; i < 9; ++i) d = drive->StepCameraDistance(d, 0.1f);
    EXPECT_NEAR(d, 4.0f, 1e-4);
    EXPECT_FALSE(drive->hasStoredCamDistance);  // home again: read the race's distance next time
    d = drive->StepCameraDistance(d, 0.1f);
    EXPECT_FLOAT_EQ(drive->camDefaultDistance, 6);
    EXPECT_NEAR(d, 4.1f, 1e-5);
}

// Sweeping the speed up and down shifts at every sixth of the top speed, one gear per frame.
TEST_F(DriveFrameTest, GearsShiftAtSixthsOfTopSpeed) {
    DriveNew* drive = MakeTruck(true);
    drive->maxSpeed = 180;
    std::vector<float> upShifts, downShifts;
    int gear = 0;
    for (float v = 0.25f; v <= 185; v += 0.5f) {
        drive->speedKmH = v;
        Frames(1);
        if (drive->m_GearNum != gear) {
            EXPECT_EQ(drive->m_GearNum, gear + 1);
            upShifts.push_back(v);
            gear = drive->m_GearNum;
        }
    }
    for (float v = 184.75f; v >= 0; v -= 0.5f) {
        drive->speedKmH = v;
        Frames(1);
        if (drive->m_GearNum != gear) {
            EXPECT_EQ(drive->m_GearNum, gear - 1);
            downShifts.push_back(v);
            gear = drive->m_GearNum;
        }
    }
    // Up on the first speed above n/6 of 180 (30, 60 ... 150); down on the first one below.
    EXPECT_EQ(upShifts, (std::vector<float>{30.25f, 60.25f, 90.25f, 120.25f, 150.25f}));
    EXPECT_EQ(downShifts, (std::vector<float>{149.75f, 119.75f, 89.75f, 59.75f, 29.75f}));
}

TEST_F(DriveFrameTest, SuddenSpeedTakesOneGearPerFrame) {
    DriveNew* drive = MakeTruck(false);
    drive->maxSpeed = 200;
    drive->speedKmH = -190;  // the gearbox looks at the speed's size, backwards too
    for (int expected = 1; expected <= 5; ++expected) {
        Frames(1);
        EXPECT_EQ(drive->m_GearNum, expected);
    }
    Frames(1);
    EXPECT_EQ(drive->m_GearNum, 5);  // six gears
    drive->speedKmH = 0;
    Frames(1);
    EXPECT_EQ(drive->m_GearNum, 4);
}

// Every shift fires the exhaust flame 0.1 s later for 0.3 s.
TEST_F(DriveFrameTest, ShiftPopsTheExhaust) {
    DriveNew* drive = MakeTruck(true);
    EXPECT_FALSE(drive->egsozPatlama->activeSelf());  // hidden at creation
    drive->maxSpeed = 180;
    drive->speedKmH = 31;
    Frames(1);
    ASSERT_EQ(drive->m_GearNum, 1);
    Seconds(0.05);
    EXPECT_FALSE(drive->egsozPatlama->activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(drive->egsozPatlama->activeSelf());
    Seconds(0.3);
    EXPECT_FALSE(drive->egsozPatlama->activeSelf());
}

// Revs climb through a gear as the gear factor settles, from the gear's low to its high end.
TEST_F(DriveFrameTest, RevsSpanEachGear) {
    struct Case {
        int gear;
        float speedFraction;  // of top speed, held until the gear factor settles
        float revs;
    };
    const std::vector<Case> cases = {
        {0, 0.0f, 0.0f},        {0, 1.0f / 6, 0.6f}, {0, 1.0f / 12, 0.3f},
        {5, 5.0f / 6, 0.5833f}, {5, 1.0f, 0.9333f},  {2, 2.5f / 6, 0.5f * (0.3333f + 0.7333f)},
    };
    manager->isRace = false;  // driven by hand below
    Frames(1);                // one frame time to blend with
    for (const auto& c : cases) {
        DriveNew* drive = MakeTruck(false);
        drive->maxSpeed = 180;
        drive->m_GearNum = c.gear;
        drive->speedKmH = c.speedFraction * 180;
        for (int i = 0; i < 300; ++i) drive->CalculateRevs();  // settles without shifting
        EXPECT_NEAR(drive->Revs, c.revs, 1e-3) << "gear " << c.gear << " at " << c.speedFraction;
        engine::Destroy(&drive->gameObject());
    }
}

TEST_F(DriveFrameTest, GearFactorBlendsFivePerSecond) {
    DriveNew* drive = MakeTruck(false);
    drive->maxSpeed = 180;
    drive->speedKmH = 30;  // the top of gear 0: target 1
    Frames(1);
    EXPECT_NEAR(drive->m_GearFactor, 5.0f / 60, 1e-5);
    Frames(1);
    EXPECT_NEAR(drive->m_GearFactor, 5.0f / 60 + (1 - 5.0f / 60) * 5.0f / 60, 1e-5);
}

// A front wheel is a steering pivot holding the spinning tyre, which stays centred on it.
TEST_F(DriveFrameTest, WheelsSpinWithSpeedAndFrontWheelsSteer) {
    DriveNew* drive = MakeTruck(true);
    engine::GameObject* pivot = engine::GameObject::Create("FL pivot", &drive->transform());
    pivot->transform().SetLocalPosition(Vec3(-1, 0, 1.5f));
    engine::GameObject* front = engine::GameObject::Create("FL", &pivot->transform());
    front->transform().SetLocalPosition(Vec3(0.3f, 0, 0));
    engine::GameObject* rear = engine::GameObject::Create("RL", &drive->transform());
    drive->TireMeshes = {front, rear};
    drive->TurnTires = {pivot};
    drive->speedKmH = 36;  // 360 degrees per second of spin
    drive->horizontal = 0.5f;
    Frames(1);
    EXPECT_EQ(front->transform().localPosition(), Vec3(0.0f));
    EXPECT_NEAR(rear->transform().localEulerAngles().x, 6.0f, 1e-3);
    EXPECT_NEAR(pivot->transform().localEulerAngles().y, 6.0f, 1e-3);  // a fifth of the way to 30
    Frames(59);
    EXPECT_NEAR(pivot->transform().localEulerAngles().y, 30.0f, 0.01f);
    EXPECT_LT(math::Angle(front->transform().localRotation(), math::Euler(0, 0, 0)), 0.01f);  // a full turn
    EXPECT_EQ(pivot->transform().localPosition(), Vec3(-1, 0, 1.5f));
    drive->horizontal = -1;
    drive->speedKmH = -18;  // rolling backwards spins the other way
    Frames(60);
    EXPECT_NEAR(math::DeltaAngle(pivot->transform().localEulerAngles().y, -60.0f), 0.0f, 0.01f);
    EXPECT_LT(math::Angle(rear->transform().localRotation(), math::Euler(180, 0, 0)), 0.01f);
}

}  // namespace
}  // namespace game
