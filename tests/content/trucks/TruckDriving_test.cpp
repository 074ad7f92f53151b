// The real truck assets driven on a long flat road: top speed, steering, a full-lock turn and a
// drop onto the wheels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/math/Math.h"
#include "platform/prefs/Prefs.h"
#include "support/TruckTrackFixture.h"

namespace game {
namespace {

using engine::Vec3;

class TruckDrivingTest : public testing_support::TruckTrackTest {
  protected:
    // Lets a new truck settle on its wheels before the race starts.
    void Settle() {
        manager->isRace = false;
        Seconds(1.5);
        manager->isRace = true;
    }
    void DriveUntil(DriveNew* d, float kmh, double maxSeconds) {
        const double end = engine::Time::time() + maxSeconds;
        while (d->speedKmH < kmh && engine::Time::time() < end) Frames(1);
    }
    engine::Rigidbody* Body(DriveNew* d) { return d->GetComponent<engine::Rigidbody>(); }
    void FullThrottleOnTheLevel();
};

// Full throttle on the level: the first truck at level 1 climbs to its top speed and holds it.
TEST_F(TruckDrivingTest, FullThrottleReachesAndHoldsTopSpeed) {
    FullThrottleOnTheLevel();
}

// The truck assets a run registered are not there for the next run's manager to line up trucks
// in front of this one.
TEST_F(TruckDrivingTest, FullThrottleReachesAndHoldsTopSpeedInTheRunAfterTheTrucksWereRegistered) {
    content::RegisterTruckPrefabs();
    TearDown();
    SetUp();
    FullThrottleOnTheLevel();
}

void TruckDrivingTest::FullThrottleOnTheLevel() {
    for (const char* key : {"maxSpeed0", "accel0", "stabil0", "nos0"}) engine::Prefs::SetInt(key, 1);
    DriveNew* d = SpawnTruck(0, true);
    ASSERT_FLOAT_EQ(d->maxSpeed, 185);
    Settle();
    d->vertical = 1;
    Seconds(10);
    float lowest = 1e9f, highest = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        Frames(1);
        lowest = std::min(lowest, d->speedKmH);
        highest = std::max(highest, d->speedKmH);
    }
    EXPECT_GT(lowest, 183.5f);
    EXPECT_LT(highest, 185.5f);  // the push stops at top speed; one step may overshoot a little
    EXPECT_GT(d->transform().up().y, 0.99f);
    EXPECT_NEAR(d->transform().position().x, 0, 0.5f);  // straight on
}

// Full right steering turns the heading to the right; full left to the left.
TEST_F(TruckDrivingTest, FullSteeringTurnsThatWay) {
    for (float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE(steer);
        DriveNew* d = SpawnTruck(0, false, Vec3(steer * 40, 2, 0));
        Settle();
        d->vertical = 1;
        DriveUntil(d, 60, 5);
        d->horizontal = steer;
        Seconds(1);
        const float heading = engine::math::DeltaAngle(0, d->transform().eulerAngles().y);
        EXPECT_GT(heading * steer, 20.0f);
        EXPECT_GT(Body(d)->angularVelocity().y * steer, 0.2f);
        EXPECT_GT((d->transform().position().x - steer * 40) * steer, 1.0f);
        engine::Destroy(&d->gameObject());
        Frames(1);
    }
}

// Every truck reaches its top speed quickly and stays on its wheels in a full-lock turn from
// 100 km/h, with the throttle held or released.
TEST_F(TruckDrivingTest, EveryTruckTopSpeedAndFullLockAt100) {
    for (int truck = 0; truck < 10; ++truck) {
        for (bool throttle : {true, false}) {
            SCOPED_TRACE("truck " + std::to_string(truck) + (throttle ? " on throttle" : " coasting"));
            DriveNew* d = SpawnTruck(truck, false, Vec3(truck * 8.0f - 40, 2, 0));
            Settle();
            d->vertical = 1;
            if (throttle) {
                DriveUntil(d, d->maxSpeed - 1, 10);
                EXPECT_GE(d->speedKmH, d->maxSpeed - 1);
                d->GetComponent<engine::Rigidbody>()->SetVelocity(d->transform().forward() * (100 / 3.6f));
                Seconds(0.1);
            } else {
                DriveUntil(d, 100, 5);
                d->vertical = 0;
            }
            d->horizontal = 1;
            float lowestUp = 1;
            for (int i = 0; i < 60 * 4; ++i) {
                Frames(1);
                lowestUp = std::min(lowestUp, d->transform().up().y);
            }
            EXPECT_GT(lowestUp, 0.8f);
            EXPECT_GT(Body(d)->angularVelocity().y, 0.2f);  // still turning, not spun out
            engine::Destroy(&d->gameObject());
            Frames(1);
        }
    }
}

// Dropped from 2 m the truck lands on its wheels and is at rest within a second.
TEST_F(TruckDrivingTest, DropFromTwoMetresSettles) {
    DriveNew* rest = SpawnTruck(0, false, Vec3(-20, 2, 0));
    manager->isRace = true;
    Seconds(3);
    const float restHeight = rest->transform().position().y;
    DriveNew* d = SpawnTruck(0, false, Vec3(20, restHeight + 2, 0));
    engine::Rigidbody* body = Body(d);
    double touchdown = -1;
    while (engine::Time::time() < 5) {
        Frames(1);
        if (touchdown < 0 && body->velocity().y > -1.0f && d->transform().position().y < restHeight + 0.5f)
            touchdown = engine::Time::time();
        if (touchdown > 0 && engine::Time::time() >= touchdown + 1) break;
    }
    ASSERT_GT(touchdown, 0);
    EXPECT_NEAR(d->transform().position().y, restHeight, 0.05f);
    EXPECT_LT(std::abs(body->velocity().y), 0.15f);
    EXPECT_GT(d->transform().up().y, 0.995f);
    EXPECT_TRUE(d->isGrounded);
}

}  // namespace
}  // namespace game
