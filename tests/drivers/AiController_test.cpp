// The computer driver on small fixtures: what its rays see and how the racing line answers, the
// throttle-off at a hard obstacle, the lap rule, the throttle ramp, the lift-off before bends, the
// look-ahead at the end of a generated road and the recovery of a stuck truck.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/AiController.h"
#include "drivers/AiControllerRules.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "support/RaceFixture.h"
#include "support/TruckTrackFixture.h"
#include "vehicle/DriveNew.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
namespace math = engine::math;

constexpr int kRayLayer = 9;
constexpr float kFrame = 1.0f / 60;

// A truck at the origin facing +z with its sensor origin at (0, 1, 2) and its tracker 20 m ahead,
// its drive model standing still at a speed the test sets.
class AiSensingTest : public testing_support::RaceTest {
  protected:
    void SetUp() override {
        RaceTest::SetUp();
        engine::Log::SetEcho(false);
        engine::Physics::SetLayerName(kRayLayer, "InterActive");
        truck = GameObject::Create("Truck");
        auto* body = truck->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        drive = truck->AddComponent<DriveNew>();
        drive->frenLamba = GameObject::Create("frenLamba", &truck->transform());
        drive->frenLamba->SetActive(false);
        info = truck->AddComponent<CarInfo>();
        info->car = truck;
        ai = truck->AddComponent<AiController>();
        ai->drive = drive;
        ai->sensorStartTr = GameObject::Create("sensorStartTr", &truck->transform());
        ai->sensorStartTr->transform().SetLocalPosition(Vec3(0, 1, 2));
        ai->tracker = GameObject::Create("tracker");
        ai->tracker->transform().SetPosition(Vec3(0, 0, 20));
        ai->layerMask = 1 << kRayLayer;
        Frames(1);
    }

    // A thing in the way: a box on the ray layer at `at`, turned `yaw` degrees.
    GameObject* Put(const std::string& tag, const Vec3& at, const Vec3& size = Vec3(0.5f, 2, 0.5f),
                    float yaw = 0, int layer = kRayLayer) {
        GameObject* go = GameObject::Create(tag);
        go->tag = tag;
        go->layer = layer;
        go->transform().SetPositionAndRotation(at, math::AngleAxis(yaw, math::kUp));
        go->AddComponent<engine::BoxCollider>()->size = size;
        return go;
    }

    GameObject* truck = nullptr;
    DriveNew* drive = nullptr;
    CarInfo* info = nullptr;
    AiController* ai = nullptr;
};

struct Obstacle {
    std::string tag;
    Vec3 at;
    Vec3 size;
    float yaw;
};
struct SensingCase {
    const char* name;
    std::vector<Obstacle> obstacles;
    float lateralOffset;
    float m;  // expected dodge demand after the road-edge check
    bool isBlock;
};

// Right straight ray only, left straight ray only, the centre ray only, the angled right ray.
const Vec3 kRightLane(1, 1, 12), kLeftLane(-1, 1, 12), kCentre(0, 1, 10);
const Vec3 kRightAngled(1 + 10 * 0.26795f, 1, 12);  // 10 m past the sensor at 15° to the right
const Vec3 kNarrow(0.5f, 2, 0.5f), kWide(3, 2, 0.5f);

TEST_F(AiSensingTest, TheRaysPushTheRacingLineByWhatTheySee) {
    const std::vector<SensingCase> cases{
        {"traffic before the right sensor only", {{"TrafficCar", kRightLane, kNarrow, 0}}, 0, -1, false},
        {"a truck before the left sensor only", {{"NPC", kLeftLane, kNarrow, 0}}, 0, 1, false},
        {"a block on the right", {{"Block", kRightLane, kNarrow, 0}}, 0, -1.5f, true},
        {"a block dead ahead facing left", {{"Block", kCentre, Vec3(1, 2, 1), 30}}, 0, -2.5f, true},
        {"a block dead ahead facing right", {{"Block", kCentre, Vec3(1, 2, 1), -30}}, 0, 2.5f, true},
        {"a dodge into the last 3.5 m of the band turns round",
         {{"NPC", kLeftLane, kNarrow, 0}},
         5,
         -1.25f,
         false},
        {"a block dodge at the edge turns round harder",
         {{"Block", kRightLane, kNarrow, 0}},
         -5,
         2.625f,
         true},
        {"both straight side rays cancel",
         {{"NPC", kRightLane, kNarrow, 0}, {"NPC", kLeftLane, kNarrow, 0}},
         0,
         0,
         false},
        {"unless the centre ray also sees it", {{"NPC", Vec3(0, 1, 12), kWide, -10}}, 0, 1.5f, false},
        {"the angled right ray sees a car", {{"TrafficCar", kRightAngled, kNarrow, 0}}, 0, -0.5f, false},
        {"an untagged wall suppresses that side's angled ray",
         {{"Untagged", kRightLane, kNarrow, 0}, {"TrafficCar", kRightAngled, kNarrow, 0}},
         0,
         0,
         false},
        {"a lamp post blocks without a reaction", {{"StreetLamb", kCentre, kNarrow, 0}}, 0, 0, false},
    };
    for (const SensingCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> made;
        for (const Obstacle& o : c.obstacles) made.push_back(Put(o.tag, o.at, o.size, o.yaw));
        Frames(1);
        ai->lateralOffset = c.lateralOffset;
        ai->UpdateSensors(0.1f);
        EXPECT_FLOAT_EQ(ai->avoidMultiplier, c.m);
        EXPECT_EQ(ai->isBlock, c.isBlock);
        // The line moves at 30 m/s per unit of demand, within the band.
        EXPECT_NEAR(ai->lateralOffset, math::Clamp(c.lateralOffset + c.m * 3, -8, 8), 1e-4f);
        EXPECT_FALSE(ai->isAvoiding) << "standing still: no throttle-off";
        for (GameObject* go : made) engine::Destroy(go);
        Frames(1);
    }
}

TEST_F(AiSensingTest, OnlyTheInterActiveLayerIsSeen) {
    Put("NPC", kRightLane, kNarrow, 0, 0);
    Frames(1);
    ai->UpdateSensors(0.1f);
    EXPECT_FLOAT_EQ(ai->avoidMultiplier, 0);
}

// A block dead ahead at 120 km/h: one throttle-off, however often the block is seen.
TEST_F(AiSensingTest, ABlockAtSpeedStartsOneThrottleOffWithTheBrakeLightAndNoNitro) {
    Put("Block", kCentre, Vec3(1, 2, 1), 30);
    Frames(1);
    drive->speedKmH = 120;
    drive->isShouldAiNos = true;
    ai->UpdateSensors(kFrame);
    EXPECT_FLOAT_EQ(ai->avoidMultiplier, -2.5f);
    EXPECT_TRUE(ai->isAvoiding);
    EXPECT_TRUE(ai->isBrake);
    EXPECT_FALSE(drive->isShouldAiNos);
    EXPECT_TRUE(drive->frenLamba->activeSelf());
    Frames(1);
    ai->UpdateSensors(kFrame);  // seen again: no second routine
    const double started = engine::Time::time();
    while (ai->isAvoiding && engine::Time::time() - started < 2) Frames(1);
    EXPECT_NEAR(engine::Time::time() - started, 1.0, 2.5 * kFrame);
    EXPECT_FALSE(ai->isBrake);
    EXPECT_TRUE(drive->isShouldAiNos);
    EXPECT_FALSE(drive->frenLamba->activeSelf());
    // A second routine would now clear the brake again a frame later.
    ai->isBrake = true;
    Frames(3);
    EXPECT_TRUE(ai->isBrake);
}

TEST_F(AiSensingTest, AtOneHundredKilometresAnHourABlockIsOnlyDodged) {
    Put("Block", kCentre, Vec3(1, 2, 1), 30);
    Frames(1);
    drive->speedKmH = 100;
    ai->UpdateSensors(kFrame);
    EXPECT_TRUE(ai->isBlock);
    EXPECT_FALSE(ai->isAvoiding);
}

// On a generated road the bend test clears the throttle-off in the same frame; only the nitro
// hold remains, and the routine's end is what allows nitro there.
TEST_F(AiSensingTest, OnAGeneratedRoadTheBendTestUndoesTheThrottleOffAtOnce) {
    GameManager* gm = MakeManager();
    engine::LevelGenerator* road = MakeStraightRoad(3, 2);
    gm->roadGenerator = road;
    Frames(2);
    ASSERT_TRUE(road->ready());
    ai->isLG = true;
    Put("Block", kCentre, Vec3(1, 2, 1), 30);
    Frames(1);
    drive->speedKmH = 130;
    ai->TrackerMovementLG(kFrame);
    EXPECT_TRUE(ai->isAvoiding);
    EXPECT_FALSE(ai->isBrake);
    EXPECT_FALSE(drive->isShouldAiNos);
    Seconds(1.1);
    EXPECT_FALSE(ai->isAvoiding);
    EXPECT_TRUE(drive->isShouldAiNos);
}

// On a circuit the bend test leaves a running throttle-off alone.
TEST_F(AiSensingTest, OnACircuitTheThrottleOffHoldsForItsSecond) {
    GameManager* gm = MakeManager();
    gm->circuitPath = MakeCircuit(200);
    // The circle runs toward +x at (0, 0, 200).
    truck->transform().SetPositionAndRotation(Vec3(0, 0, 200), math::AngleAxis(90, math::kUp));
    ai->tracker->transform().SetPosition(Vec3(20, 0, 199));
    Put("Block", Vec3(12, 1, 200), Vec3(1, 2, 1));
    Frames(1);
    drive->speedKmH = 110;
    ai->trackerPosition = ai->tracker->transform().position();
    ai->TrackerMovementSC(kFrame);
    EXPECT_TRUE(ai->isAvoiding);
    EXPECT_TRUE(ai->isBrake);
    Frames(30);
    ai->TrackerMovementSC(kFrame);
    EXPECT_TRUE(ai->isBrake);
    EXPECT_TRUE(drive->frenLamba->activeSelf());
}

struct LapCase {
    const char* race;
    DATA::Types type;
    bool pistCareer;
    int lapBefore;
    bool finishes;
};

TEST_F(AiSensingTest, TheLapLineFinishesByRaceKind) {
    const std::vector<LapCase> cases{
        {"career circuit, third lap done", DATA::Types::CAREER, true, 2, false},
        {"career circuit, the fourth crossing", DATA::Types::CAREER, true, 3, true},
        {"league, third lap done", DATA::Types::LEAGUE, false, 2, false},
        {"league, the fourth crossing", DATA::Types::LEAGUE, false, 3, true},
        {"career road race, the first line crossed", DATA::Types::CAREER, false, 0, true},
    };
    GameManager* gm = MakeManager();
    GameObject* line = Put("Lap", Vec3(50, 0, 0));
    Frames(1);
    for (const LapCase& c : cases) {
        SCOPED_TRACE(c.race);
        gm->isCareer = c.type == DATA::Types::CAREER;
        gm->isPistCareer = c.pistCareer;
        info->lap = c.lapBefore;
        info->finishTime = -1;
        ai->_isAiFinished = false;
        ai->OnTriggerEnter(*line->GetComponent<engine::BoxCollider>());
        EXPECT_EQ(info->lap, c.lapBefore + 1);
        EXPECT_EQ(ai->_isAiFinished, c.finishes);
        EXPECT_EQ(info->finishTime >= 0, c.finishes);
    }
}

TEST_F(AiSensingTest, TheThrottleRampsUpAtFiveAndDownAtTenAndNeverGoesNegative) {
    struct Step {
        bool gas;
        float seconds;
        float expected;
    };
    const std::vector<Step> steps{{true, 0.1f, 0.5f},   {true, 0.2f, 1.0f},  {true, 0.5f, 1.0f},
                                  {false, 0.05f, 0.5f}, {false, 0.1f, 0.0f}, {false, 1.0f, 0.0f}};
    for (const Step& s : steps) {
        ai->isGas = s.gas;
        for (int i = 0; i < 10; ++i) ai->GasOrBrake(s.seconds / 10);
        EXPECT_NEAR(ai->vertical, s.expected, 1e-5f) << s.gas << " for " << s.seconds;
        EXPECT_EQ(ai->vertical, ai->_g);
    }
}

TEST(AiRules, TheBendLookAheadIsPinnedToTheEndOfAGeneratedRoad) {
    EXPECT_DOUBLE_EQ(ai::NextPercentLG(0.5), 0.55);
    EXPECT_DOUBLE_EQ(ai::NextPercentLG(0.96), 1.0);
    EXPECT_DOUBLE_EQ(ai::NextPercentLG(1.0), 1.0);
    EXPECT_NEAR(ai::NextPercentSC(0.5f), 0.51, 1e-6);
    EXPECT_DOUBLE_EQ(ai::NextPercentSC(0.995f), 1.0);
}

TEST(AiRules, TheRacingLineCreepsIntoTheBendAtTwoMetresASecond) {
    // A 20° bend to the right: 2 m/s toward the inside until the band's edge.
    EXPECT_NEAR(ai::CutBend(0, 20, 2, 2, 0.5f, 8), 1.0f, 1e-5f);
    EXPECT_NEAR(ai::CutBend(7.5f, 20, 2, 2, 0.5f, 8), 8.0f, 1e-5f);
    EXPECT_NEAR(ai::CutBend(0, -20, 1, 2, 0.5f, 8), -1.0f, 1e-5f);
    // Nearly straight: the clamp of the slope limits the step.
    EXPECT_NEAR(ai::CutBend(0, 0.05f, 1, 2, 0.5f, 8), 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(ai::CutBend(3, 0, 2, 2, 0.5f, 8), 3);
    // The sign of the bend: to the right is positive.
    EXPECT_GT(ai::BendAngle(Vec3(0, 0, 1), Vec3(1, 0, 5)), 0);
    EXPECT_LT(ai::BendAngle(Vec3(0, 0, 1), Vec3(-1, 0, 5)), 0);
    EXPECT_EQ(ai::BendAngle(Vec3(0, 0, 1), Vec3(0)), 0);
}

// A circle's chord 1 % ahead bends by 1.8°: above a braking angle of 1 at more than 120 km/h the
// opponent lifts off and may not use nitro; below the angle or the speed it drives on.
TEST_F(AiSensingTest, ASharpEnoughBendAtSpeedLiftsOff) {
    GameManager* gm = MakeManager();
    gm->circuitPath = MakeCircuit(200);
    auto* ui = GameObject::Create("GameUI")->AddComponent<GameUI>();
    truck->transform().SetPosition(Vec3(0, 0, 200));
    Frames(1);
    struct Case {
        float minBreakAngle, speed;
        bool lifts;
    };
    for (const Case& c : std::vector<Case>{{1, 130, true}, {1, 119, false}, {2, 130, false}}) {
        SCOPED_TRACE(c.speed);
        ui->minBreakAngle = c.minBreakAngle;
        drive->speedKmH = c.speed;
        drive->isShouldAiNos = !c.lifts;
        ai->isBrake = !c.lifts;
        ai->ShortestPathSC(gm->circuitPath->Evaluate(0), kFrame);
        EXPECT_NEAR(ai->angleSamples, 1.8f, 0.05f);
        EXPECT_EQ(ai->isBrake, c.lifts);
        EXPECT_EQ(drive->isShouldAiNos, !c.lifts);
        EXPECT_EQ(drive->frenLamba->activeSelf(), c.lifts);
    }
    // Lifting off, the throttle fades out within a tenth of a second.
    ai->isBrake = true;
    ai->_g = 1;
    ai->ControlVehicle(kFrame);
    for (int i = 0; i < 6; ++i) ai->GasOrBrake(kFrame);
    EXPECT_FLOAT_EQ(ai->vertical, 0);
}

// A real opponent truck driving into a wall is put back 4 m above its tracker after 5 s.
class AiStuckTest : public testing_support::TruckTrackTest {};

TEST_F(AiStuckTest, AnOpponentAgainstAWallIsPutBackAfterFiveSeconds) {
    engine::Log::SetEcho(false);
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition(Vec3(0, 2, 5));
    wall->AddComponent<engine::BoxCollider>()->size = Vec3(30, 4, 1);
    DriveNew* d = SpawnTruck(2, false);
    auto* ai = d->GetComponent<AiController>();
    ASSERT_NE(ai, nullptr);
    // In a race the road holds the tracker; here it stands on its own.
    ai->tracker->transform().SetParent(nullptr, true);
    ai->AiStart();
    // No road in this scene: the tracker stays where it was placed, beyond the wall.
    const Vec3 trackerAt = ai->tracker->transform().position();
    EXPECT_NEAR(trackerAt.z, d->transform().position().z + 20, 1e-3f);
    manager->isRace = true;
    engine::Log::Clear();
    const double start = engine::Time::time();
    while (!engine::Log::Contains("Araç kurtarılıyor...") && engine::Time::time() - start < 8) Frames(1);
    ASSERT_TRUE(engine::Log::Contains("Araç kurtarılıyor..."));
    EXPECT_NEAR(engine::Time::time() - start, 5.0, 0.1);
    EXPECT_EQ(ai->recoveryCount, 1);
    EXPECT_LT(glm::distance(d->transform().position(), trackerAt + Vec3(0, 4, 0)), 0.2f);
    EXPECT_FLOAT_EQ(ai->stuckCheckTimer, 0);
}

}  // namespace
}  // namespace game
