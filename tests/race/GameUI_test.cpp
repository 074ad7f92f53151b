#include "race/GameUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/PlayerController.h"
#include "platform/roads/Segment.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "support/RaceFixture.h"
#include "vehicle/DriveNew.h"

namespace {

using engine::Vec3;
using game::CarInfo;
using game::DATA;
using game::GameUI;

class GameUITest : public testing_support::RaceTest {
  protected:
    // A race scene of the given type on a straight generated road; the HUD is set up at its start.
    void MakeRoadRace(DATA::Types type, int careerLevel, int ahead = 3) {
        MakeData(type, careerLevel);
        gm = MakeManager();
        road = MakeStraightRoad(ahead, 2);
        gm->roadGenerator = road;
        gm->isLG = true;
        ui = engine::GameObject::Create("GameUI")->AddComponent<GameUI>();
        Frames(1);  // the road is built and the HUD set up
        engine::LevelGenerator::SetRaceSwitch(true);
        gm->isRace = true;
    }
    CarInfo* AddTruck(const std::string& name, float z, bool player = false) {
        CarInfo* info = MakeRecord(name, Vec3{0, 0, z});
        ui->carsInfo.push_back(info);
        if (player) ui->playerCarInfo = info;
        return info;
    }
    void Place(CarInfo* info, float z) { info->car->transform().SetPosition(Vec3{0, 0, z}); }
    // Two physics steps of the HUD: one refresh of the standings.
    void Refresh() {
        ui->PhysicsStep();
        ui->PhysicsStep();
        Frames(1);  // removed segments go at the end of the frame
    }
    int OldestIndex() const {
        return road->segments().empty() ? -1 : road->segments().front()->absoluteIndex;
    }
    int NewestIndex() const { return road->segments().empty() ? -1 : road->segments().back()->absoluteIndex; }

    game::GameManager* gm = nullptr;
    engine::LevelGenerator* road = nullptr;
    GameUI* ui = nullptr;
};

TEST_F(GameUITest, SetUpByGameTypeAndLevel) {
    struct Case {
        DATA::Types type;
        int level;
        float cap;
        float angle;
        bool timed;
        bool alone;
        bool endless;
        float targetTime;
    };
    const std::vector<Case> cases{
        {DATA::Types::CAREER, 1, 120, 5, true, true, false, 75},
        {DATA::Types::CAREER, 2, 120, 5, false, false, false, 0},
        {DATA::Types::CAREER, 3, 120, 5, true, false, false, 75},
        {DATA::Types::CAREER, 36, 200, 15, true, false, false, 45},
        {DATA::Types::LEAGUE, 1, 150, 6, false, false, false, 0},
        {DATA::Types::LEAGUE, 8, 200, 16, false, false, false, 0},
        {DATA::Types::ENDLESS, 1, 100, 0, false, true, true, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + " level " +
                     std::to_string(c.level));
        DATA* data = MakeData(c.type, c.level, c.level);
        auto* hud = engine::GameObject::Create("GameUI")->AddComponent<GameUI>();
        Frames(1);
        EXPECT_FLOAT_EQ(hud->slowDownMaxSpeed, c.cap);
        EXPECT_FLOAT_EQ(hud->minBreakAngle, c.angle);
        EXPECT_EQ(hud->isCareerDistNtime, c.timed);
        EXPECT_EQ(hud->isAlone, c.alone);
        EXPECT_EQ(hud->isEndlessScore, c.endless);
        EXPECT_FLOAT_EQ(hud->targetTime, c.targetTime);
        EXPECT_FLOAT_EQ(hud->maxBenzinTime, c.endless ? 20 : 0);
        engine::Destroy(&hud->gameObject());
        engine::Destroy(&data->gameObject());
        Frames(1);
    }
}

TEST_F(GameUITest, RanksOnTheGeneratedRoadAndTrimsBehindTheRearmostTruck) {
    MakeRoadRace(DATA::Types::CAREER, 3);
    CarInfo* player = AddTruck("YOU", 10, true);
    CarInfo* rival = AddTruck("Dino", 30);
    Refresh();
    EXPECT_EQ(ui->carsInfo.front().get(), rival);
    EXPECT_EQ(ui->yourPos, 2);
    // The fraction runs along the whole built road (four 80 m segments), the index counts on top.
    EXPECT_NEAR(rival->percent, 30.0f / 320, 1e-3f);
    EXPECT_NEAR(rival->distance, 80 * rival->percent, 1e-3f);
    // The rear truck creeps on segment by segment; a segment goes only once the rear truck is two
    // segments past it, never while it is on it or one past it.
    for (int rear = 0; rear < 12; ++rear) {
        Place(player, 80.0f * rear + 40);
        Place(rival, 80.0f * rear + 60);
        for (int i = 0; i < 4; ++i) Refresh();
        SCOPED_TRACE("rear truck on segment " + std::to_string(rear));
        EXPECT_EQ(player->segment->absoluteIndex, rear);
        EXPECT_EQ(OldestIndex(), std::max(0, rear - 1));
        EXPECT_EQ(ui->lowestSegIndex, std::max(0, rear - 1));
        // The road stays built ahead of the leader.
        EXPECT_GE(NewestIndex(), rear + 1);
    }
    // Overtaking: the player passes within the same segment.
    Place(player, 80.0f * 11 + 70);
    Refresh();
    EXPECT_EQ(ui->yourPos, 1);
    EXPECT_EQ(ui->carsInfo.front().get(), player);
}

TEST_F(GameUITest, RoadWithRivalsStopsGrowingAfter27Enters) {
    MakeRoadRace(DATA::Types::CAREER, 4, 3);
    CarInfo* player = AddTruck("YOU", 10, true);
    AddTruck("Dino", 10);
    CarInfo* leader = ui->carsInfo[1].get();
    for (int step = 0; step < 60; ++step) {
        Place(leader, 80.0f * step + 40);
        Place(player, 80.0f * step + 20);
        Refresh();
    }
    EXPECT_EQ(ui->openedSegCount, 27);
    EXPECT_EQ(ui->farthestSegIndex, 27);
    EXPECT_EQ(NewestIndex(), 31);  // the 27th enter was of segment 28, built three ahead
}

TEST_F(GameUITest, AloneTheRoadGrowsWithoutEnd) {
    MakeRoadRace(DATA::Types::ENDLESS, 1, 2);
    CarInfo* player = AddTruck("YOU", 10, true);
    for (int step = 0; step < 50; ++step) {
        Place(player, 80.0f * step + 40);
        Refresh();
    }
    EXPECT_EQ(ui->farthestSegIndex, 49);
    EXPECT_EQ(NewestIndex(), 52);  // the segment after the player's, and two ahead of it
    EXPECT_EQ(OldestIndex(), 48);
    EXPECT_EQ(ui->openedSegCount, 0);
    EXPECT_EQ(ui->yourPos, 0);  // no position while alone
}

TEST_F(GameUITest, CircuitRanksByLapsBeforeFraction) {
    MakeData(DATA::Types::LEAGUE, 1, 1);
    gm = MakeManager();
    engine::SplinePath* circuit = MakeCircuit(100);
    gm->circuitPath = circuit;
    ui = engine::GameObject::Create("GameUI")->AddComponent<GameUI>();
    Frames(1);
    gm->isRace = true;
    CarInfo* player = AddTruck("YOU", 0, true);
    CarInfo* rival = AddTruck("Dino", 0);
    player->car->transform().SetPosition(circuit->EvaluatePosition(0.05f));
    player->lap = 2;
    rival->car->transform().SetPosition(circuit->EvaluatePosition(0.95f));
    rival->lap = 1;
    Refresh();
    EXPECT_NEAR(player->distance, 2005, 0.5f);
    EXPECT_NEAR(rival->distance, 1095, 0.5f);
    EXPECT_EQ(ui->carsInfo.front().get(), player);
    EXPECT_EQ(ui->yourPos, 1);
}

TEST_F(GameUITest, RubberBandHoldsLeadersAndReleasesTheRest) {
    MakeRoadRace(DATA::Types::CAREER, 3);
    std::vector<game::DriveNew*> drives;
    for (const char* name : {"Dino", "YOU", "Mac FLY"}) {
        CarInfo* info = AddTruck(name, 0, std::string(name) == "YOU");
        auto* drive = info->gameObject().AddComponent<game::DriveNew>();
        info->maxSpeedReal = 180;
        drive->maxSpeed = 180;
        drives.push_back(drive);
    }
    ui->yourPos = 2;  // standings order as created: rival, player, rival
    drives[2]->maxSpeed = 90;
    // Nothing before 8 s, then every 5 s.
    for (int i = 0; i < 7; ++i) ui->FrameStep(1);
    EXPECT_FLOAT_EQ(drives[0]->maxSpeed, 180);
    ui->FrameStep(1.5f);
    EXPECT_FLOAT_EQ(drives[0]->maxSpeed, 120);  // leader held at the career cap
    EXPECT_FLOAT_EQ(drives[1]->maxSpeed, 180);  // the player is never touched
    EXPECT_FLOAT_EQ(drives[2]->maxSpeed, 180);  // behind: back to its own top speed
    EXPECT_FLOAT_EQ(ui->slowDownCheckTime, 5);
    // Alone, nobody is slowed down.
    ui->isAlone = true;
    drives[0]->maxSpeed = 180;
    for (int i = 0; i < 12; ++i) ui->FrameStep(1);
    EXPECT_FLOAT_EQ(drives[0]->maxSpeed, 180);
}

TEST_F(GameUITest, CareerClockWarnsThenFailsTheRace) {
    MakeRoadRace(DATA::Types::CAREER, 1);
    AddTruck("YOU", 10, true);
    EXPECT_FLOAT_EQ(ui->targetTime, 75);
    ui->FrameStep(65);
    EXPECT_FALSE(ui->isCarAlarmed);
    ui->FrameStep(0.1f);  // 9.9 s left
    EXPECT_TRUE(ui->isCarAlarmed);
    EXPECT_FALSE(gm->isFinish);
    ui->FrameStep(9.8f);
    EXPECT_FALSE(gm->isFinish);
    ui->FrameStep(0.2f);
    EXPECT_TRUE(gm->isFinish);
    EXPECT_TRUE(gm->isTimeFailed);
    // Frozen from then on.
    const float left = ui->targetTime;
    ui->FrameStep(5);
    EXPECT_FLOAT_EQ(ui->targetTime, left);
}

TEST_F(GameUITest, LapFourFinishesTheCircuitRace) {
    MakeRoadRace(DATA::Types::LEAGUE, 1);
    CarInfo* player = AddTruck("YOU", 10, true);
    for (int lap = 1; lap <= 3; ++lap) {
        player->lap = lap;
        ui->CheckLap();
        EXPECT_FALSE(gm->isFinish) << lap;
    }
    player->lap = 4;
    ui->CheckLap();
    EXPECT_TRUE(gm->isFinish);
}

TEST_F(GameUITest, EndlessFuelScoreAndRefuels) {
    MakeRoadRace(DATA::Types::ENDLESS, 1);
    AddTruck("YOU", 10, true);
    auto* drive = engine::GameObject::Create("Truck")->AddComponent<game::DriveNew>();
    gm->playerDrive = drive;
    drive->speedKmH = 90;
    const float dt = 1.0f / 60;
    while (!ui->isOutOfGas) ui->FrameStep(dt);
    EXPECT_NEAR(ui->score, 360, 1);
    EXPECT_FLOAT_EQ(ui->targetTime, 0);
    // Coasting: the run goes on above 5 km/h and the score stops.
    drive->speedKmH = 20;
    const float scoreAtEmpty = ui->score;
    ui->FrameStep(dt);
    EXPECT_FLOAT_EQ(ui->score, scoreAtEmpty);
    EXPECT_FALSE(gm->isFinish);
    // A can reached at 20 km/h: score 360 sets a 14 s tank at rate 1.5.
    ui->EndlessBenzinSet();
    EXPECT_FALSE(ui->isOutOfGas);
    EXPECT_FLOAT_EQ(ui->maxBenzinTime, 14);
    EXPECT_FLOAT_EQ(ui->scoreCoe, 1.5f);
    EXPECT_FLOAT_EQ(ui->targetTime, 14);
    struct Case {
        float score;
        float tank;
        float coe;
    };
    for (const Case& c : {Case{5000, 6, 20}, Case{250, 6, 20}, Case{15001, 3, 50}}) {
        ui->score = c.score;
        ui->targetTime = 0.5f;
        ui->EndlessBenzinSet();
        EXPECT_FLOAT_EQ(ui->maxBenzinTime, c.tank) << c.score;
        EXPECT_FLOAT_EQ(ui->scoreCoe, c.coe) << c.score;
        EXPECT_FLOAT_EQ(ui->targetTime, c.tank) << c.score;
    }
    // Dry again and rolling below 5 km/h: the run ends.
    while (!ui->isOutOfGas) ui->FrameStep(dt);
    drive->speedKmH = 4.9f;
    ui->FrameStep(dt);
    EXPECT_TRUE(gm->isFinish);
}

}  // namespace

namespace {

engine::ui::Text* Label(const std::string& name, engine::ui::RectTransform* parent = nullptr) {
    return engine::ui::RectTransform::Create(name, parent)->gameObject().AddComponent<engine::ui::Text>();
}

TEST_F(GameUITest, ClockLabelRoundsTurnsRedAndStopsAtZero) {
    MakeRoadRace(DATA::Types::CAREER, 1);
    AddTruck("YOU", 10, true);
    ui->careerTimeText = Label("CareerTime");
    ui->wordsText = Label("Words");
    ui->wordsText->gameObject().SetActive(false);
    ui->targetTime = 60;
    struct Step {
        float dt;
        const char* label;
        bool red;
    };
    // 60 reads "60"; under 10 it turns red and shows "HURRY UP", still "10" until it rounds to 9;
    // exact halves go to the even neighbour; the first negative value shows "0".
    const std::vector<Step> steps{{0.0f, "60", false}, {40.25f, "20", false}, {10.0f, "10", true},
                                  {0.25f, "10", true}, {0.5f, "9", true},     {0.5f, "8", true},
                                  {8.25f, "0", true},  {0.5f, "0", true}};
    for (const Step& s : steps) {
        ui->FrameStep(s.dt);
        EXPECT_EQ(ui->careerTimeText->text, s.label) << "left " << ui->targetTime;
        EXPECT_EQ(ui->careerTimeText->color == engine::Vec4(1, 0, 0, 1), s.red) << "left " << ui->targetTime;
    }
    EXPECT_EQ(ui->wordsText->text, "HURRY UP");
    EXPECT_TRUE(gm->isTimeFailed);
}

TEST_F(GameUITest, RoundedClockAtExactHalves) {
    MakeRoadRace(DATA::Types::CAREER, 1);
    AddTruck("YOU", 10, true);
    ui->careerTimeText = Label("CareerTime");
    struct Case {
        float left;
        const char* label;
    };
    for (const Case& c : {Case{9.5f, "10"}, Case{8.5f, "8"}, Case{10.5f, "10"}, Case{11.5f, "12"}}) {
        ui->targetTime = c.left;
        ui->FrameStep(0);
        EXPECT_EQ(ui->careerTimeText->text, c.label) << c.left;
    }
}

TEST_F(GameUITest, LapLabelAndWordsOnTheCircuit) {
    MakeRoadRace(DATA::Types::LEAGUE, 1);
    CarInfo* player = AddTruck("YOU", 10, true);
    ui->lapText = Label("Lap");
    ui->lapText->text = "0";
    ui->wordsText = Label("Words");
    ui->gameUIelements = engine::GameObject::Create("HUD");
    struct Step {
        int lap;
        const char* label;
        const char* word;
        bool finished;
    };
    for (const Step& s : std::vector<Step>{{1, "1", "", false},
                                           {2, "2", "", false},
                                           {3, "3", "FINAL LAP", false},
                                           {4, "3", "FINAL LAP", true}}) {
        player->lap = s.lap;
        ui->CheckLap();
        EXPECT_EQ(ui->lapText->text, s.label) << s.lap;
        EXPECT_EQ(ui->wordsText->text, s.word) << s.lap;
        EXPECT_EQ(gm->isFinish, s.finished) << s.lap;
    }
    // The finish hides the HUD; the announcement goes after four seconds.
    EXPECT_FALSE(ui->gameUIelements->activeSelf());
    Seconds(4.1);
    EXPECT_FALSE(ui->wordsText->gameObject().activeSelf());
}

TEST_F(GameUITest, PositionAndScoreLabels) {
    MakeRoadRace(DATA::Types::CAREER, 3);
    CarInfo* player = AddTruck("YOU", 10, true);
    AddTruck("Dino", 50);
    ui->posText = Label("Position");
    Refresh();
    EXPECT_EQ(ui->posText->text, "2.");
    Place(player, 70);
    Refresh();
    EXPECT_EQ(ui->posText->text, "1.");
    // A player missing from the standings reads position 0.
    ui->playerCarInfo = MakeRecord("Ghost", Vec3(0, 0, 5));
    Refresh();
    EXPECT_EQ(ui->yourPos, 0);
    EXPECT_EQ(ui->posText->text, "0.");
}

}  // namespace

namespace {

// The endless score label: refreshed every 0.2 s of game time, rounded to the nearest whole
// number with exact halves to the even neighbour.
TEST_F(GameUITest, EndlessScoreLabelRefreshesEveryFifthOfASecondAndRoundsHalvesToEven) {
    MakeRoadRace(DATA::Types::ENDLESS, 1);
    AddTruck("YOU", 10, true);
    auto* drive = engine::GameObject::Create("Truck")->AddComponent<game::DriveNew>();
    gm->playerDrive = drive;
    ui->scoreText = Label("Score");
    ui->scoreText->text = "";
    ui->score = 0;
    ui->scoreUpdateTimer = 0;
    drive->speedKmH = 0;  // the score only moves when the test says
    const float dt = 0.05f;
    struct Case {
        float score;
        const char* label;
    };
    for (Case c :
         {Case{2.5f, "2"}, Case{3.5f, "4"}, Case{7.49f, "7"}, Case{0.5f, "0"}, Case{1234.51f, "1235"}}) {
        ui->score = c.score;
        for (int i = 0; i < 3; ++i) {  // 0.15 s: not yet refreshed
            const std::string before = ui->scoreText->text;
            ui->FrameStep(dt);
            EXPECT_EQ(ui->scoreText->text, before) << c.score << " after " << (i + 1) * dt << " s";
        }
        ui->FrameStep(dt);  // 0.2 s
        EXPECT_EQ(ui->scoreText->text, c.label) << c.score;
    }
    // While driving the label follows the score it reached at each refresh.
    drive->speedKmH = 100;  // 20 points a second at rate 1
    ui->score = 0;
    for (int i = 0; i < 8; ++i) ui->FrameStep(dt);
    EXPECT_EQ(ui->scoreText->text, "8");  // 0.4 s at 20 a second
}

}  // namespace
