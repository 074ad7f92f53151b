// A traffic car on a straight three-lane road: its drive, its lane point, what its sensors make
// it do, and when it switches itself off.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/core/Time.h"
#include "support/TrafficFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::TrafficCar;

// Runs single traffic cars through the physics and checks where they end up, how fast they go and
// what state they hold. Spawn takes the kind of car, its lane as x, its z and optionally a height;
// the manager's isRace flag then releases it. Obstacles and trigger volumes are placed on the road
// ahead to provoke a reaction, and frames are stepped until it must show. Several tests switch a
// car off and on again, as the pool does, to see which state is reset and which survives.
class TrafficCarTest : public testing_support::TrafficTest {};

TEST_F(TrafficCarTest, CruisesInItsLaneAtItsOwnSpeedBehindItsLanePoint) {
    manager->isRace = true;
    TrafficCar* car = Spawn(1, 7, 40);
    Seconds(6);
    // Just under the limit: the drive fades out toward it against the body's damping.
    EXPECT_LT(ForwardKmH(*car), car->assignedSpeed);
    EXPECT_GT(ForwardKmH(*car), car->assignedSpeed - 10);
    EXPECT_NEAR(car->transform().position().x, 7.0f, 0.4f);
    // Fifty metres in six seconds is an average of 30 km/h, so the car must really have driven off
    // and not just crept.
    EXPECT_GT(car->transform().position().z, 40 + 50);
    EXPECT_TRUE(car->isGrounded);
    // The point it follows runs ahead on its lane, no further than the look-ahead distance.
    const Vec3 point = car->tracker->transform().position();
    EXPECT_FLOAT_EQ(point.x, 7.0f);
    EXPECT_NEAR(point.z - car->transform().position().z, car->lookAheadDistance, 2.5f);
    // The point must stay out of the car's hierarchy: as a child it would swing with every turn of
    // the car that is steering towards it.
    EXPECT_FALSE(car->tracker->transform().IsChildOf(&car->transform()));
}

TEST_F(TrafficCarTest, StandsStillBeforeTheReleaseAndOnceTheRaceIsCleared) {
    TrafficCar* car = Spawn(0, 0, 40);
    Seconds(2);
    EXPECT_NEAR(car->transform().position().z, 40.0f, 0.05f);
    EXPECT_LT(glm::length(car->rb->velocity()), 0.05f);

    manager->isRace = true;
    Seconds(3);
    EXPECT_GT(ForwardKmH(*car), 40.0f);

    manager->isRace = false;  // a result screen has taken over
    // One frame is all the car gets to stop. At 40 km/h it covers about 0.19 m per frame, so even
    // one more frame of rolling would break the 0.1 m limit below.
    Frames(1);
    const float z = car->transform().position().z;
    Seconds(2);
    EXPECT_NEAR(car->transform().position().z, z, 0.1f);
    EXPECT_LT(glm::length(car->rb->velocity()), 0.05f);
}

// What the forward sensor leads to, by what it sees, the lane and which side lanes are blocked.
struct SensorCase {
    const char* name;
    const char* seen;
    // The lane centre as x: -7, 0 or 7. The side lanes are counted from here, so for the left lane
    // rightBlocked means the middle lane is taken.
    float lane;
    bool leftBlocked, rightBlocked;
    bool slowsDown;
    std::optional<float> laneJump;   // lane target right after the first frame
    std::optional<float> laneBlend;  // lane reached after a quarter second
};

class TrafficSensorTest : public TrafficCarTest, public ::testing::WithParamInterface<SensorCase> {};

TEST_P(TrafficSensorTest, ReactsAsItsLaneAndTheSideLanesAllow) {
    const SensorCase& c = GetParam();
    manager->isRace = true;
    // The obstacles stand before the car is spawned, because the reaction is checked after its
    // first frame. The one ahead is 12 m from the car's start, the side ones 14 m.
    Obstacle(c.seen, c.lane, 52);
    if (c.leftBlocked) Obstacle("TrafficCar", c.lane - 7, 54);
    if (c.rightBlocked) Obstacle("TrafficCar", c.lane + 7, 54);
    TrafficCar* car = Spawn(2, c.lane, 40);
    Frames(1);

    const bool reacts = c.slowsDown || c.laneJump || c.laneBlend;
    EXPECT_EQ(car->coolDown, reacts);
    EXPECT_FLOAT_EQ(car->maxSpeedKmH, c.slowsDown ? car->minSpeedKmH : car->assignedSpeed);
    if (c.slowsDown) {
        EXPECT_NEAR(ForwardKmH(*car), car->minSpeedKmH, 1.0f);
        // Slowing down also moves the end of the torque curve, so the drive gives out at the
        // minimum speed as well as the limit being lowered.
        EXPECT_FLOAT_EQ(car->torqueCurve.keys().back().time, car->minSpeedKmH);
    }
    // At an even pace over 15 frames, even the widest change, from 7 to -7, moves 14 / 15 = 0.93 m
    // in the first frame, still under the 1 m allowed.
    if (c.laneBlend)
        EXPECT_LT(std::fabs(car->lateralOffset - c.lane), 1.0f) << "a blend does not jump";
    else
        EXPECT_FLOAT_EQ(car->lateralOffset, c.laneJump.value_or(c.lane));
    if (c.laneBlend) {
        Frames(6);  // a tenth of a second: on its way
        const float lo = std::min(c.lane, *c.laneBlend), hi = std::max(c.lane, *c.laneBlend);
        EXPECT_GT(car->lateralOffset, lo);
        EXPECT_LT(car->lateralOffset, hi);
        // Seventeen frames have now passed, about 0.28 s, so a quarter-second blend is over. The
        // other branch waits equally long.
        Frames(10);
        EXPECT_FLOAT_EQ(car->lateralOffset, *c.laneBlend);
    } else {
        Frames(16);
        EXPECT_FLOAT_EQ(car->lateralOffset, c.laneJump.value_or(c.lane));
    }
    if (reacts) {
        // The rest is counted from the end of the change. With a blend, the first check comes at
        // about 1.08 s, before 0.25 + 1, and the second at 1.58 s. Without one they come at 0.78 s
        // and 1.28 s, either side of one second.
        Seconds(c.laneBlend ? 0.8 : 0.5);
        EXPECT_TRUE(car->coolDown) << "the sensors rest a second after the change";
        Seconds(0.5);
        EXPECT_FALSE(car->coolDown);
    }
}

// A car ahead gives either a lane change or a slow-down, while a block can give both at once. Only
// the move from the left lane behind a car is a jump; the other changes blend. Each name becomes
// part of a test name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryLane, TrafficSensorTest,
    ::testing::Values(
        SensorCase{"CarAheadLeftLaneMiddleClear", "TrafficCar", -7, false, false, false, 0.0f, std::nullopt},
        SensorCase{"CarAheadLeftLaneMiddleBlocked", "TrafficCar", -7, false, true, true, std::nullopt,
                   std::nullopt},
        SensorCase{"CarAheadMiddleLeftClear", "TrafficCar", 0, false, false, false, std::nullopt, -7.0f},
        SensorCase{"CarAheadMiddleBothBlocked", "TrafficCar", 0, true, true, true, std::nullopt,
                   std::nullopt},
        SensorCase{"CarAheadMiddleOnlyRightClear", "TrafficCar", 0, true, false, false, std::nullopt,
                   std::nullopt},
        SensorCase{"CarAheadRightLaneMiddleClear", "TrafficCar", 7, false, false, false, std::nullopt, 0.0f},
        SensorCase{"CarAheadRightLaneMiddleBlocked", "TrafficCar", 7, true, false, true, std::nullopt,
                   std::nullopt},
        SensorCase{"BlockLeftLaneMiddleBlocked", "Block", -7, false, true, true, std::nullopt, 0.0f},
        SensorCase{"BlockLeftLaneMiddleClear", "Block", -7, false, false, false, std::nullopt, 0.0f},
        SensorCase{"BlockMiddleLeftClear", "Block", 0, false, false, false, std::nullopt, -7.0f},
        SensorCase{"BlockMiddleBothBlocked", "Block", 0, true, true, true, std::nullopt, -7.0f},
        SensorCase{"BlockMiddleOnlyRightClear", "Block", 0, true, false, false, std::nullopt, std::nullopt},
        SensorCase{"BlockRightLaneMiddleClear", "Block", 7, false, false, false, std::nullopt, 0.0f},
        SensorCase{"BlockRightLaneMiddleBlocked", "Block", 7, true, false, true, std::nullopt, -7.0f},
        SensorCase{"TruckAheadIsIgnored", "Player", 0, false, false, false, std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<SensorCase>& info) { return std::string(info.param.name); });

TEST_F(TrafficCarTest, MiddleLaneBehindASlowerCarWithOnlyTheRightClearKeepsLaneAndSpeed) {
    manager->isRace = true;
    TrafficCar* slow = Spawn(5, 0, 70);  // the minibus, slowest of all
    Obstacle("TrafficCar", -7, 60);      // something holds the left lane the whole way
    GameObject* left = GameObject::Find("TrafficCarObstacle");
    TrafficCar* car = Spawn(8, 0, 40);  // the coupe, fastest
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // Moved along every frame to stay 14 m ahead, otherwise the car would drive past it and
        // find the left lane clear.
        left->transform().SetPosition(Vec3(-7, 0.8f, car->transform().position().z + 14));
    }
    EXPECT_FLOAT_EQ(car->lateralOffset, 0.0f);
    EXPECT_FLOAT_EQ(car->maxSpeedKmH, car->assignedSpeed);
    EXPECT_FALSE(car->coolDown);
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.5f);
    (void)slow;
}

TEST_F(TrafficCarTest, AfterOneSlowDownAReusedCarKeepsTheMinimumSpeedTorqueCurve) {
    manager->isRace = true;
    TrafficCar* car = Spawn(1, -7, 40);
    Seconds(1);
    car->SetSpeedToMin();
    // Switching off and on resets the limit, the cool-down and the velocity, but the curve written
    // by SetSpeedToMin stays. Its last two keys sit at the minimum speed less 30 and at the
    // minimum speed.
    car->gameObject().SetActive(false);  // back in the pool
    car->transform().SetPosition(Vec3(-7, 0.5f, 300));
    car->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(car->maxSpeedKmH, car->assignedSpeed) << "the limit is reset";
    EXPECT_FALSE(car->coolDown);
    EXPECT_LT(glm::length(car->rb->velocity()), 0.01f);
    ASSERT_EQ(car->torqueCurve.keys().size(), 3u);
    EXPECT_FLOAT_EQ(car->torqueCurve.keys()[1].time, car->minSpeedKmH - 30);
    EXPECT_FLOAT_EQ(car->torqueCurve.keys()[2].time, car->minSpeedKmH);
    // So its drive gives out at the minimum speed, whatever its limit says.
    Seconds(6);
    EXPECT_LT(ForwardKmH(*car), car->minSpeedKmH + 2);
    EXPECT_GT(ForwardKmH(*car), car->minSpeedKmH - 8);
}

TEST_F(TrafficCarTest, OffTheGroundItSwitchesItselfOffWhenItsAirTimeReachesThreeSeconds) {
    manager->isRace = true;
    TrafficCar* car = Spawn(0, 0, 40, 400);  // far above the road
    // Without gravity the car never lands, so its air time grows without a break. The 400-frame
    // cap ends the loop if it fails to switch off.
    car->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    float before = 0;
    int frames = 0;
    while (car->gameObject().activeSelf() && frames < 400) {
        before = car->airTime;
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(car->gameObject().activeSelf());
    EXPECT_LT(before, car->airTimeThreshold);
    EXPECT_GE(car->airTime, car->airTimeThreshold);
    // A tolerance of one and a half frames accepts 179 to 181 frames.
    EXPECT_NEAR(frames / 60.0, 3.0, 1.5 / 60.0);
}

TEST_F(TrafficCarTest, LandingBeforeThreeSecondsResetsTheAirTime) {
    manager->isRace = true;
    TrafficCar* car = Spawn(0, 0, 40, 12);  // a drop of about 1.5 s
    // Four seconds is longer than the three-second limit, so a car that kept counting after
    // landing would be off by now.
    Seconds(4);
    EXPECT_TRUE(car->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(car->airTime, 0.0f);
}

TEST_F(TrafficCarTest, TheDestroyerSwitchesItOffAndThePreFinishLineMakesItHoldBelowItsLimit) {
    manager->isRace = true;
    auto volume = [](const char* tag, float z) {
        GameObject* go = GameObject::Create(tag);
        go->tag = tag;
        go->transform().SetPosition(Vec3(0, 2, z));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // Forty metres wide, the box spans x from -20 to 20 and so covers all three lanes. As a
        // trigger it reports the car without blocking it.
        box->size = Vec3(40, 10, 2);
    };
    volume("PreFinish", 60);
    volume("Destroyer", 140);
    TrafficCar* car = Spawn(3, 0, 40);
    while (car->transform().position().z < 80) Frames(1);
    EXPECT_TRUE(car->stop);
    Seconds(0.5);
    EXPECT_LE(ForwardKmH(*car), car->maxSpeedKmH + 1);
    while (car->gameObject().activeSelf() && engine::Time::time() < 30) Frames(1);
    EXPECT_FALSE(car->gameObject().activeSelf());
    EXPECT_LT(car->transform().position().z, 145);
    // Switched on again, it has forgotten the line.
    car->transform().SetPosition(Vec3(0, 0.5f, 200));
    // At z 200 the car is beyond both volumes, so neither can set its state again.
    car->gameObject().SetActive(true);
    EXPECT_FALSE(car->stop);
}

}  // namespace
