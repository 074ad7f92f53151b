/*
 * Plays the race scenes frame by frame on game time, from loading through the start sequence to
 * the release and, in some tests, to the finish. The steps build on each other: the game data is
 * made, the scene is loaded, the release is awaited, and only then is the centre-line driver
 * engaged or the brake held. Results are read from the race singletons, which are fetched again
 * after each load. Tests that go through several scenes destroy the data object and run a frame
 * between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/RaceScenes.h"
#include "drivers/AllControl.h"
#include "drivers/CameraFollow.h"
#include "drivers/CentreLineDriver.h"
#include "drivers/PlayerController.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "progression/FinishCareer.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "race/TileStartFinish.h"
#include "support/RaceFixture.h"
#include "vehicle/DriveNew.h"

namespace {

using engine::Vec3;
using game::DATA;
using game::GameManager;
using game::GameUI;

class RaceSceneTest : public testing_support::RaceTest {
  protected:
    // The data and the chosen truck are set before the scene loads, so its start routine finds
    // them. Two frames then pass before the scene name and the manager are checked. A failed
    // ASSERT here leaves only this helper; the calling test goes on.
    void Load(const std::string& scene, DATA::Types type, int careerLevel = 1, int leagueLevel = 1,
              int truck = 0) {
        content::RegisterRaceScenes(7);
        DATA* data = MakeData(type, careerLevel, leagueLevel);
        data->hangiCar = truck;
        engine::SceneManager::LoadScene(scene);
        Frames(2);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), scene);
        ASSERT_NE(GameManager::I(), nullptr);
    }
    // Runs until the race is released (at most `limit` game seconds).
    bool RunToRelease(double limit = 20) {
        // The limit is counted in game time, so a slow machine doesn't shorten it. The flag is
        // returned so that the caller can tell a release from a wait that ran out.
        const double end = engine::Time::time() + limit;
        while (!GameManager::I()->isRace && engine::Time::time() < end) Frames(1);
        return GameManager::I()->isRace;
    }
    // Runs until the finish or `limit` seconds after the release, with the centre-line driver at
    // the wheel or with only the brake held.
    double Drive(bool steerToCentre, bool holdBrake, double limit) {
        // Passing false for steering also takes off a driver engaged earlier. The brake is pressed
        // and not let go here, so it stays held after the return. Reaching the limit is not
        // reported as such, which is why callers check isFinish themselves.
        GameManager* gm = GameManager::I();
        EXPECT_EQ(game::CentreLineDriver::Engage(steerToCentre), "");
        if (holdBrake) game::AllControl::I()->BrakeDown();
        // The clock starts at this call, so the result is the race time only if Drive follows the
        // release directly.
        const double released = engine::Time::time();
        while (!gm->isFinish && engine::Time::time() - released < limit) Frames(1);
        return engine::Time::time() - released;
    }
};

TEST_F(RaceSceneTest, CareerLevelOneDrivenAlongTheCentreLineFinishesInTime) {
    Load("Level1", DATA::Types::CAREER, 1);
    ASSERT_TRUE(RunToRelease());
    GameManager* gm = GameManager::I();
    // The limit of 90 lies beyond the 75 second race time, so a truck that is too slow ends in a
    // time failure and not merely in a wait that gives up.
    const double raceTime = Drive(true, false, 90);
    EXPECT_TRUE(gm->isFinish);
    EXPECT_FALSE(gm->isTimeFailed);
    EXPECT_LT(raceTime, 75);
    auto* pc = gm->playerCar->GetComponent<game::PlayerController>();
    EXPECT_GT(pc->travelledDist, 2400);
    // The finish sequence: the HUD goes and the truck is braked until the result screen takes
    // the race over two seconds later.
    const float finishSpeed = gm->playerDrive->speedKmH;
    // The two waits straddle the two second mark: at 1.8 s the race must still be on, at 2.3 s the
    // result screen must have taken over.
    Seconds(1.8);
    EXPECT_TRUE(gm->isRace);
    EXPECT_LT(gm->playerDrive->speedKmH, finishSpeed - 20);
    EXPECT_LT(gm->playerDrive->vertical, 0.01f);
    Seconds(0.5);
    EXPECT_TRUE(game::FinishCareer::I());
    EXPECT_FALSE(gm->isRace);
}

TEST_F(RaceSceneTest, TheCentreLineDriverNeedsARace) {
    // Engage answers with an empty string on success and a message otherwise. With no race loaded
    // it has to refuse.
    EXPECT_NE(game::CentreLineDriver::Engage(true), "");
    Load("Level1", DATA::Types::CAREER, 1);
    ASSERT_TRUE(RunToRelease());
    EXPECT_EQ(game::CentreLineDriver::Engage(true), "");
    EXPECT_EQ(game::CentreLineDriver::Engage(true), "");  // once is enough
    EXPECT_EQ(GameManager::I()->playerCar->GetComponents<game::CentreLineDriver>().size(), 1u);
    // Disengaging is checked a frame later, when the component must be gone. The steering flags
    // must be clear as well, or the truck would keep turning with nobody at the wheel.
    EXPECT_EQ(game::CentreLineDriver::Engage(false), "");
    Frames(1);
    EXPECT_EQ(GameManager::I()->playerCar->GetComponent<game::CentreLineDriver>(), nullptr);
    EXPECT_FALSE(game::AllControl::I()->isLeft || game::AllControl::I()->isRight);
}

TEST_F(RaceSceneTest, CareerLevelOneWithTheBrakeHeldTimesOut) {
    Load("Level1", DATA::Types::CAREER, 1);
    ASSERT_TRUE(RunToRelease());
    GameManager* gm = GameManager::I();
    const double raceTime = Drive(false, true, 90);
    EXPECT_TRUE(gm->isFinish);
    EXPECT_TRUE(gm->isTimeFailed);
    // Here the time limit itself ends the race, so the measured time has to land on 75, with a
    // little room for the frame in which it is noticed.
    EXPECT_NEAR(raceTime, 75, 0.1);
    EXPECT_LT(gm->playerCar->GetComponent<game::PlayerController>()->travelledDist, 200);
}

TEST_F(RaceSceneTest, EndlessRunEndsOnceTheFuelIsGoneAndTheTruckHasStopped) {
    Load("EndlessOffroad", DATA::Types::ENDLESS);
    ASSERT_TRUE(RunToRelease());
    GameManager* gm = GameManager::I();
    GameUI* ui = GameUI::I();
    // Driven well, the run goes on at least as long as a full tank.
    ASSERT_EQ(game::CentreLineDriver::Engage(true), "");
    // The 120 seconds only stop the loop from running forever; the check after it tells an empty
    // tank from a wait that ran out.
    const double released = engine::Time::time();
    while (!ui->isOutOfGas && engine::Time::time() - released < 120) Frames(1);
    ASSERT_TRUE(ui->isOutOfGas);
    EXPECT_GE(engine::Time::time() - released, 20);
    EXPECT_GT(ui->score, 200);
    // An empty tank alone must not end the run, since the truck is still rolling.
    EXPECT_FALSE(gm->isFinish);
    // Out of fuel the truck only coasts; braked to a stop, the run ends.
    const float score = ui->score;
    // This takes the driver off and holds the brake, so the truck comes to a stop. The score read
    // just before must not change on the way.
    Drive(false, true, 30);
    EXPECT_TRUE(gm->isFinish);
    EXPECT_LT(gm->playerDrive->speedKmH, 5);
    EXPECT_FLOAT_EQ(ui->score, score);
}

// One row of the start table. Names and grid run in parallel: entry i of both describes the truck
// at index i of the UI's car list.
struct GridCase {
    const char* scene;
    DATA::Types type;
    int level;
    std::vector<std::string> names;  // creation order, player first
    std::vector<Vec3> grid;
};

TEST_F(RaceSceneTest, StartRoutinesCreateTheTrucksOnTheirGridInOrder) {
    // Circuit grids are staggered: x alternates between 4 and -4 while z rises by 4.5 a truck,
    // from -28.5 over -24 and -19.5 to -15. Some scenes appear twice with different levels,
    // because the level picks the opponents.
    const std::vector<GridCase> cases{
        {"Level1", DATA::Types::CAREER, 1, {"YOU"}, {{0, 2, 25}}},
        {"Level2_1",
         DATA::Types::CAREER,
         2,
         {"YOU", "Dino", "Mac FLY", "Drift King"},
         {{4, 2, -28.5f}, {-4, 2, -24}, {4, 2, -19.5f}, {-4, 2, -15}}},
        {"Level4", DATA::Types::CAREER, 4, {"YOU", "Dino"}, {{4, 2, 25}, {-4, 2, 25}}},
        {"Level1", DATA::Types::CAREER, 5, {"YOU"}, {{0, 2, 25}}},
        {"Level2_4",
         DATA::Types::CAREER,
         30,
         {"YOU", "Thunderbolt", "Ranger", "Bull Frog"},
         {{4, 2, -28.5f}, {-4, 2, -24}, {4, 2, -19.5f}, {-4, 2, -15}}},
        {"Level2_2",
         DATA::Types::CAREER,
         38,
         {"YOU", "Bull Frog", "Dino", "Mac FLY"},
         {{4, 2, -28.5f}, {-4, 2, -24}, {4, 2, -19.5f}, {-4, 2, -15}}},
        {"Level2_4",
         DATA::Types::LEAGUE,
         12,
         {"YOU", "Lightning", "Thunderbolt", "Ranger"},
         {{4, 2, -28.5f}, {-4, 2, -24}, {4, 2, -19.5f}, {-4, 2, -15}}},
        {"EndlessOffroad", DATA::Types::ENDLESS, 1, {"YOU"}, {{0, 2, 25}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " level " + std::to_string(c.level));
        // The level is passed for both career and league, so a row needs only one number whichever
        // type it has.
        Load(c.scene, c.type, c.level, c.level, 6);
        GameManager* gm = GameManager::I();
        GameUI* ui = GameUI::I();
        // Follow the trucks as they appear: each one where the table puts it, frozen in place
        // from two seconds before the lamps, nothing moving before the release.
        std::vector<Vec3> firstSeen;
        std::vector<std::string> order;
        bool movedBeforeRelease = false;
        std::vector<Vec3> frozenAt;
        const double loaded = engine::Time::time();
        while (!gm->isRace && engine::Time::time() - loaded < 30) {
            Frames(1);
            // Starting at order.size() visits only trucks not yet recorded. If one is known and
            // the list has grown to three, indices 1 and 2 are added. This needs the list to grow
            // at its end only.
            for (std::size_t i = order.size(); i < ui->carsInfo.size(); ++i) {
                order.push_back(ui->carsInfo[i]->gameObject().name);
                firstSeen.push_back(ui->carsInfo[i]->transform().position());
            }
            // The first truck's body stands for them all: once it is kinematic, the freeze is
            // taken to have begun.
            auto* first = ui->carsInfo.empty() ? nullptr : ui->carsInfo[0]->GetComponent<engine::Rigidbody>();
            if (first && first->isKinematic()) {
                // Positions are captured once, on the first frozen frame, and later frames are
                // compared with that capture. Taking them anew each frame would hide a slow drift.
                if (frozenAt.empty())
                    for (const auto& info : ui->carsInfo) frozenAt.push_back(info->transform().position());
                for (std::size_t i = 0; i < frozenAt.size(); ++i)
                    movedBeforeRelease |=
                        glm::length(ui->carsInfo[i]->transform().position() - frozenAt[i]) > 1e-3f;
            }
            // The release is tested again because it can come in the frame just run, and throttle
            // is allowed from then on.
            for (const auto& info : ui->carsInfo)
                if (auto* drive = info->GetComponent<game::DriveNew>())
                    movedBeforeRelease |= std::fabs(drive->vertical) > 0 && !gm->isRace;
        }
        ASSERT_TRUE(gm->isRace);
        EXPECT_EQ(order, c.names);
        // Sizes must match before the loop below indexes both lists.
        ASSERT_EQ(firstSeen.size(), c.grid.size());
        for (std::size_t i = 0; i < c.grid.size(); ++i)
            EXPECT_LT(glm::length(firstSeen[i] - c.grid[i]), 0.05f) << "truck " << i;
        // An empty capture would mean that the freeze was never seen and the position check never
        // ran.
        EXPECT_FALSE(frozenAt.empty());
        EXPECT_FALSE(movedBeforeRelease);
        EXPECT_EQ(gm->playerCar.get(), &ui->carsInfo[0]->gameObject());
        EXPECT_EQ(gm->playerCar->tag, "Player");
        for (std::size_t i = 1; i < ui->carsInfo.size(); ++i)
            EXPECT_EQ(ui->carsInfo[i]->gameObject().tag, "NPC");
        EXPECT_EQ(game::CameraFollow::I()->car.get(), gm->playerCar.get());
        EXPECT_EQ(ui->playerCarInfo.get(), ui->carsInfo[0].get());
        // Released: bodies move under physics again.
        for (const auto& info : ui->carsInfo)
            EXPECT_FALSE(info->GetComponent<engine::Rigidbody>()->isKinematic());
        // The data object is destroyed by hand so that the next row starts with data of its own.
        engine::Destroy(&DATA::I()->gameObject());
        Frames(1);
    }
}

TEST_F(RaceSceneTest, EveryRaceSceneRunsItsStartSequence) {
    struct Case {
        const char* scene;
        DATA::Types type;
        int level;
        float animTime;
    };
    // The last column is the time the opening takes before the countdown: 2.5 s on the open roads,
    // 5 s on the circuits.
    const std::vector<Case> cases{
        {"Level1", DATA::Types::CAREER, 1, 2.5f},          {"Level3", DATA::Types::CAREER, 3, 2.5f},
        {"Level4", DATA::Types::CAREER, 4, 2.5f},          {"EndlessOffroad", DATA::Types::ENDLESS, 1, 2.5f},
        {"EndlessTraffic", DATA::Types::ENDLESS, 1, 2.5f}, {"Level2_1", DATA::Types::LEAGUE, 1, 5},
        {"Level2_2", DATA::Types::LEAGUE, 2, 5},           {"Level2_3", DATA::Types::LEAGUE, 3, 5},
        {"Level2_4", DATA::Types::LEAGUE, 4, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Load(c.scene, c.type, c.level, c.level);
        GameManager* gm = GameManager::I();
        const double loaded = engine::Time::time();
        EXPECT_FALSE(gm->isRace);
        const bool released = RunToRelease(15);
        ASSERT_TRUE(released);
        EXPECT_TRUE(gm->canShowNowScene);
        // Title, countdown (three numbers and "GO") and the lamps take their fixed time.
        const double sequence = engine::Time::time() - loaded;
        // The release must come later than the opening plus four seconds, so after 6.5 s on an
        // open road and 9 s on a circuit. The 15 s wait above is the upper bound.
        EXPECT_GT(sequence, c.animTime + 4);
        // isLG must be true for every scene whose name doesn't start with "Level2_".
        EXPECT_EQ(gm->isLG, std::string(c.scene).rfind("Level2_", 0) != 0);
        game::TileStartFinish* gantry = game::TileStartFinish::I();
        ASSERT_NE(gantry, nullptr);
        EXPECT_EQ(gantry->countDownItems.size(), 4u);
        // No driver is engaged and no button is pressed here, so the truck has to gather speed by
        // itself after the release.
        Seconds(3);
        EXPECT_GT(gm->playerDrive->speedKmH, 20);
        engine::Destroy(&DATA::I()->gameObject());
        Frames(1);
    }
}

}  // namespace
