/*
 * Checks how the player's truck is driven: a tracker runs ahead along the road and slides sideways
 * with the steering, and the truck aims itself at the tracker. Make builds the manager, a straight
 * road, the UI, the controls and the truck; Start then creates the tracker and opens the race, so
 * it has to follow Make. Most tests call the controller's steps by hand with a fixed frame time,
 * which keeps physics out of the numbers. The finish and trigger tests run real frames as well,
 * because they depend on the controller's own update or on timed effects.
 */
#include "drivers/PlayerController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drivers/AllControl.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/roads/LevelGenerator.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "race/TileStartFinish.h"
#include "support/RaceFixture.h"
#include "vehicle/DriveNew.h"

namespace {

using engine::Vec3;
using game::DATA;
using game::PlayerController;

// The pointers are filled by Make, and pc->tracker is used only after Start. Tests steer by
// writing to control and set the speed directly in drive.
class PlayerControllerTest : public testing_support::RaceTest {
  protected:
    void Make(DATA::Types type, int careerLevel = 1) {
        MakeData(type, careerLevel);
        gm = MakeManager();
        road = MakeStraightRoad(4, 2);
        gm->roadGenerator = road;
        gm->isLG = true;
        ui = engine::GameObject::Create("GameUI")->AddComponent<game::GameUI>();
        control = engine::GameObject::Create("AllControl")->AddComponent<game::AllControl>();
        // This frame runs before the truck exists, so the manager, UI and controls have started by
        // the time its components are added.
        Frames(1);
        engine::ConstructionScope scope;
        truck = engine::GameObject::Create("Truck");
        truck->transform().SetPosition(Vec3(0, 0.5f, 25));
        body = truck->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        truck->AddComponent<engine::BoxCollider>()->size = Vec3(2, 1, 4);
        info = truck->AddComponent<game::CarInfo>();
        info->car = truck;
        drive = truck->AddComponent<game::DriveNew>();
        drive->maxSpeed = 200;
        pc = truck->AddComponent<PlayerController>();
    }
    void Start() {
        // The tracker is made before the race flag goes up, so no racing frame can run without it.
        pc->PlayerStart();
        ui->playerCarInfo = info;
        gm->playerDrive = drive;
        gm->isRace = true;
    }
    // The tracker's sideways position relative to the straight road's centre line.
    float TrackerX() const { return pc->tracker->transform().position().x; }

    game::GameManager* gm = nullptr;
    engine::LevelGenerator* road = nullptr;
    game::GameUI* ui = nullptr;
    game::AllControl* control = nullptr;
    engine::GameObject* truck = nullptr;
    engine::Rigidbody* body = nullptr;
    game::CarInfo* info = nullptr;
    game::DriveNew* drive = nullptr;
    PlayerController* pc = nullptr;
};

TEST_F(PlayerControllerTest, StartPlacesTheTrackerAheadUnderTheRoad) {
    Make(DATA::Types::CAREER);
    // Set before Start because the tracker takes over the truck's name.
    truck->name = "YOU";
    Start();
    ASSERT_TRUE(pc->tracker);
    EXPECT_EQ(pc->tracker->name, "YOU");
    EXPECT_EQ(pc->tracker->transform().parent(), &road->transform());
    EXPECT_EQ(truck->transform().parent(), &road->transform());
    const Vec3 t = pc->tracker->transform().position();
    // The truck stands at z = 25 and the tracker is placed 20 m ahead. Its height is the road's 0,
    // not the truck's 0.5.
    EXPECT_NEAR(t.z, 45, 1e-4f);
    EXPECT_NEAR(t.y, 0, 1e-4f);
    EXPECT_EQ(pc->drive.get(), drive);
    EXPECT_EQ(pc->carInfo.get(), info);
}

TEST_F(PlayerControllerTest, TrackerRunsAheadAndWaitsThenSlidesAndIsPulledBack) {
    Make(DATA::Types::CAREER);
    Start();
    // Already 20 m ahead: it waits for the truck and nothing is counted.
    pc->TrackerMove(0.02f);
    EXPECT_NEAR(pc->tracker->transform().position().z, 45, 1e-3f);
    EXPECT_FLOAT_EQ(pc->travelledDist, 0);
    // The truck closes in: the tracker runs on at 100 m/s and the distance counts.
    truck->transform().SetPosition(Vec3(0, 0.5f, 30));
    // The gap has shrunk to 15 m, so the tracker moves 100 * 0.02 = 2 m, from 45 to 47.
    pc->TrackerMove(0.02f);
    EXPECT_NEAR(pc->tracker->transform().position().z, 47, 1e-3f);
    EXPECT_FLOAT_EQ(pc->travelledDist, 2);
    // Full right at a standstill: 22.5 m/s sideways for the first frames.
    control->horizontal = 1;
    const float x0 = TrackerX();
    pc->TrackerMove(0.02f);
    // 22.5 m/s for 0.02 s is 0.45 m. The tolerance leaves room for the small effects of turning
    // and of the steering time that starts to build up.
    EXPECT_NEAR(TrackerX() - x0, 0.45f, 0.02f);
    // Held hard for two seconds it slides five times as fast, until the edge of the band pulls it
    // back: it never settles beyond 10.5 m from the centre line.
    float widest = 0;
    for (int i = 0; i < 300; ++i) {
        pc->TrackerMove(0.02f);
        widest = std::max(widest, TrackerX());
        // 25 m is more than the 20 m at which the tracker waits, so it does not run on and the
        // sideways motion is tested almost alone.
        truck->transform().SetPosition(pc->tracker->transform().position() - Vec3(0, 0, 25));
    }
    EXPECT_FLOAT_EQ(pc->counter, pc->maxCounter);
    // The edge of the band is not a wall: the tracker may pass it while steering is held, and is
    // drawn back to it once the input is gone.
    EXPECT_GT(widest, 10.5f);
    control->horizontal = 0;
    for (int i = 0; i < 100; ++i) pc->TrackerMove(0.02f);
    EXPECT_NEAR(TrackerX(), 10.5f, 0.05f);
    EXPECT_NEAR(pc->lateralOffset, 10.5f, 0.05f);
    // Aligned with the road again.
    EXPECT_NEAR(pc->tracker->transform().forward().z, 1, 1e-3f);
}

TEST_F(PlayerControllerTest, SteeringTurnsTheTrackerPastTheTrucksHeadingToThatSide) {
    Make(DATA::Types::CAREER);
    Start();
    struct Case {
        float horizontal;
        float truckHeading;    // degrees
        float trackerHeading;  // after one 0.02 s frame: a tenth of the way to heading +-15
    };
    // The tracker turns toward the truck's heading plus or minus 15 degrees. With the truck at 10
    // and full right the goal is 25, and a tenth of that is 2.5. An input of 0.005 is too small to
    // count as steering.
    for (const Case& c :
         {Case{0.5f, 0, 1.5f}, Case{-0.5f, 0, -1.5f}, Case{0.005f, 0, 0}, Case{1, 10, 2.5f}}) {
        truck->transform().SetPositionAndRotation(Vec3(0, 0.5f, 25),
                                                  engine::math::Euler(0, c.truckHeading, 0));
        // Truck, tracker and steering time are put back for each case, so every row measures a
        // single step from heading 0.
        pc->tracker->transform().SetPositionAndRotation(Vec3(0, 0, 45), engine::Quat(1, 0, 0, 0));
        control->horizontal = c.horizontal;
        pc->counter = 0;
        pc->TrackerMove(0.02f);
        const float heading = pc->tracker->transform().eulerAngles().y;
        EXPECT_NEAR(engine::math::DeltaAngle(0, heading), c.trackerHeading, 0.01f) << c.horizontal;
    }
}

TEST_F(PlayerControllerTest, CareerLapRaceCountsNoDistance) {
    Make(DATA::Types::CAREER, 2);
    Start();
    gm->isPistCareer = true;
    // Only 5 m behind the tracker, so the tracker would run on and, in the other career race
    // above, count the distance.
    truck->transform().SetPosition(Vec3(0, 0.5f, 40));
    pc->TrackerMove(0.02f);
    EXPECT_FLOAT_EQ(pc->travelledDist, 0);
}

TEST_F(PlayerControllerTest, StuckOrOverturnedTrucksAreRecoveredAtTheTracker) {
    Make(DATA::Types::CAREER);
    Start();
    pc->tracker->transform().SetPosition(Vec3(2, 0, 60));
    body->SetVelocity(Vec3(3, 0, 1));
    // Slow for three seconds: put back 4 m above the tracker, facing along it, at rest.
    drive->speedKmH = 10;
    int slowFrames = 0;
    // The truck stands at z = 25, so reaching 59 can only mean that it was put back at the
    // tracker. The limit of 400 frames keeps a failure from looping on.
    while (truck->transform().position().z < 59 && slowFrames < 400) {
        // The first call advances or clears the timer and the second acts on it, so the order
        // matters for the count.
        pc->MonitorVehicleStatus(1.0f / 60);
        pc->CheckStuckAndRecover();
        ++slowFrames;
    }
    EXPECT_NEAR(slowFrames / 60.0f, 3, 0.03f);
    // The timer restarts with the recovery; otherwise the truck would be put back again on the
    // next step.
    EXPECT_FLOAT_EQ(pc->stuckCheckTimer, 0);
    EXPECT_LT(glm::length(truck->transform().position() - Vec3(2, 4, 60)), 1e-3f);
    EXPECT_LT(glm::length(body->velocity()), 1e-4f);
    // Braking to a stop is never recovered while the brake is held.
    control->isBrake = true;
    drive->speedKmH = 0;
    for (int i = 0; i < 10 * 60; ++i) {
        pc->MonitorVehicleStatus(1.0f / 60);
        pc->CheckStuckAndRecover();
    }
    // The brake holds back the recovery, not the timer, which has kept counting for the whole ten
    // seconds.
    EXPECT_GT(pc->stuckCheckTimer, 9);
    // On its side: put back after three seconds even at speed, brake or not.
    pc->stuckCheckTimer = 0;
    drive->speedKmH = 150;
    // Rolled by 80 degrees, the up vector's y is cos 80 = 0.17. The brake is still held from
    // above, so this also covers braking.
    truck->transform().SetRotation(engine::math::Euler(0, 0, 80));
    int frames = 0;
    while (pc->stuckCheckTimer <= 3 && frames < 400) {
        pc->MonitorVehicleStatus(1.0f / 60);
        pc->CheckStuckAndRecover();
        ++frames;
        // A timer back at 0 means the truck was put back. Were the truck wrongly taken as driving
        // well, this would stop on the first frame and fail the check on the time.
        if (pc->stuckCheckTimer == 0) break;
    }
    EXPECT_NEAR(frames / 60.0f, 3, 0.05f);
    EXPECT_GT(truck->transform().up().y, 0.99f);
}

TEST_F(PlayerControllerTest, AimsTheTruckAtTheTrackerAndThrottlesByItself) {
    Make(DATA::Types::CAREER);
    Start();
    struct Case {
        Vec3 tracker;
        float steer;
    };
    // Steering is the angle to the tracker over 10 degrees, held to 1 either way. 20 m aside at 20
    // m ahead is 45 degrees and gives full lock; 5 degrees gives 0.5.
    for (const Case& c : {Case{{0, 0, 45}, 0}, Case{{20, 0, 45}, 1}, Case{{-20, 0, 45}, -1},
                          Case{{20 * std::tan(5 * engine::math::kDeg2Rad), 0, 45}, 0.5f}}) {
        // ControlVehicle also turns the truck, so each case starts again from straight ahead.
        truck->transform().SetRotation(engine::Quat(1, 0, 0, 0));
        pc->tracker->transform().SetPosition(c.tracker);
        pc->ControlVehicle(0.02f);
        EXPECT_NEAR(pc->steer, c.steer, 1e-3f);
        EXPECT_FLOAT_EQ(drive->horizontal, pc->steer);
    }
    // Turned a little toward the tracker, never past it.
    EXPECT_GT(truck->transform().eulerAngles().y, 0.01f);
    EXPECT_LT(truck->transform().eulerAngles().y, 5);
    control->isBrake = false;
    pc->ControlVehicle(0.02f);
    // The player has no throttle to press: the controller holds the gas unless the brake is on.
    EXPECT_TRUE(control->isGas);
    control->isBrake = true;
    pc->ControlVehicle(0.02f);
    EXPECT_FALSE(control->isGas);
    EXPECT_FLOAT_EQ(drive->vertical, control->vertical);
}

TEST_F(PlayerControllerTest, OutOfGasCoastsGently) {
    Make(DATA::Types::ENDLESS);
    Start();
    ui->isOutOfGas = true;
    body->SetVelocity(Vec3(0, 0, 10));
    for (int i = 0; i < 50; ++i) pc->ControlVehicle(0.02f);  // one second
    EXPECT_FALSE(control->isGas);
    // An empty tank costs 1 m/s each second. No physics frame runs, so the loss comes from
    // ControlVehicle alone.
    EXPECT_NEAR(body->velocity().z, 9, 1e-3f);
    // With nitro the truck keeps its speed.
    drive->isNos = true;
    pc->ControlVehicle(0.02f);
    EXPECT_NEAR(body->velocity().z, 9, 1e-3f);
}

TEST_F(PlayerControllerTest, FinishBrakesTheTruckByItsSpeed) {
    Make(DATA::Types::CAREER);
    Start();
    gm->isFinish = true;
    struct Case {
        float speed;
        float vertical;
    };
    for (const Case& c : {Case{260, -1}, Case{240, -1}, Case{120, -0.5f}, Case{30, -0.125f}}) {
        drive->speedKmH = c.speed;
        // The body gets the same speed as speedKmH, so the frame sees one consistent speed if it
        // reads the body again.
        body->SetVelocity(Vec3(0, 0, c.speed / 3.6f));
        // Starts at full throttle so that a value left over from the previous case cannot pass.
        drive->vertical = 1;
        Frames(1);
        // The brake is speed / 240, so 30 km/h gives -0.125. The tolerance allows for the speed
        // changing within the frame.
        EXPECT_NEAR(drive->vertical, c.vertical, 0.02f) << c.speed;
    }
}

TEST_F(PlayerControllerTest, TriggerVolumesInACareerLapRace) {
    Make(DATA::Types::CAREER, 2);
    Start();
    gm->isPistCareer = true;
    auto* gantry = engine::GameObject::Create("Gantry")->AddComponent<game::TileStartFinish>();
    (void)gantry;
    // The rules go by the tag; the object's name merely repeats it. The volumes are handed to
    // OnTriggerEnter directly, so where they stand does not matter.
    auto volume = [](const char* tag) {
        engine::GameObject* go = engine::GameObject::Create(tag);
        go->tag = tag;
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        return box;
    };
    engine::BoxCollider* lap = volume("Lap");
    pc->OnTriggerEnter(*lap);
    EXPECT_EQ(info->lap, 1);
    // Counting a lap also sets the block that decides what the next crossing does.
    EXPECT_TRUE(pc->dontTrigForAWhile);
    EXPECT_FALSE(gm->isFinish);
    // A second crossing within the second is not a lap: it finishes the career race.
    pc->OnTriggerEnter(*lap);
    EXPECT_EQ(info->lap, 1);
    EXPECT_TRUE(gm->isFinish);
    // The block lifts after one second.
    Seconds(1.05);
    EXPECT_FALSE(pc->dontTrigForAWhile);
    // Nitro pickup: full tank, pickup hidden, effect shown for a second.
    engine::GameObject* effect = engine::GameObject::Create("Electric");
    // Hidden first, so that seeing it active below proves the pickup turned it on.
    effect->SetActive(false);
    gm->electric = effect;
    engine::BoxCollider* nos = volume("Nos");
    pc->OnTriggerEnter(*nos);
    EXPECT_FLOAT_EQ(drive->nosTime, 5);
    EXPECT_FALSE(nos->gameObject().activeSelf());
    EXPECT_TRUE(effect->activeSelf());
    Seconds(1.05);
    EXPECT_FALSE(effect->activeSelf());
    // A street lamp that is hit falls.
    engine::BoxCollider* lamp = volume("StreetLamb");
    auto* lampBody = lamp->gameObject().AddComponent<engine::Rigidbody>();
    // A kinematic body is not moved by gravity, so the lamp stands until the hit clears the flag
    // and physics takes over.
    lampBody->SetIsKinematic(true);
    Frames(1);
    pc->OnTriggerEnter(*lamp);
    EXPECT_FALSE(lampBody->isKinematic());
}

}  // namespace
