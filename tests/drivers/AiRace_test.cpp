// Whole races with computer opponents: on a circuit and on a generated road every opponent
// reaches the finish, and the race report lists every truck with its finish order.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/RaceReport.h"
#include "app/Report.h"
#include "content/scenes/RaceScenes.h"
#include "drivers/AiController.h"
#include "drivers/CentreLineDriver.h"
#include "platform/core/SceneManager.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "support/RaceFixture.h"
#include "vehicle/CarAudio.h"

namespace game {
namespace {

// StartRace must run first: it fills opponents, and RunToLastFinisher then drives the frames and
// fills recoveriesOnLap. The tests read both afterwards, so a test that skips StartRace has
// nothing to watch.
class AiRaceTest : public testing_support::RaceTest {
  protected:
    // Loads the scene, runs to the release and puts the test driver on the player's truck.
    void StartRace(const std::string& scene, int careerLevel) {
        engine::Log::SetEcho(false);
        content::RegisterRaceScenes(7);
        // The career data is put in place before the scene loads, so the scene starts up with this
        // level already set.
        MakeData(DATA::Types::CAREER, careerLevel)->hangiCar = 0;
        engine::SceneManager::LoadScene(scene);
        Frames(2);
        gm = GameManager::I();
        // A failed ASSERT in a helper leaves only the helper, not the test that called it. The
        // test then stops at its own check on opponents.size(), because the list is still empty.
        ASSERT_NE(gm, nullptr);
        while (!gm->isRace && engine::Time::time() < 20) Frames(1);
        // The wait above gives up at 20 s of engine time, so a race that is not released fails
        // here instead of looping on.
        ASSERT_TRUE(gm->isRace);
        ASSERT_EQ(CentreLineDriver::Engage(true), "");
        // Empty racer slots are skipped, which is how the generated road ends up with one opponent
        // and the oval with three.
        for (const auto& racer : {gm->racer1, gm->racer2, gm->racer3})
            if (racer) opponents.push_back(racer->GetComponent<AiController>());
    }

    // Runs until every opponent has finished (at most `limit` seconds), noting each recovery
    // with the lap it happened on.
    void RunToLastFinisher(double limit) {
        std::vector<int> seen(opponents.size(), 0);
        const double start = engine::Time::time();
        while (engine::Time::time() - start < limit) {
            Frames(1);
            bool all = true;
            for (std::size_t i = 0; i < opponents.size(); ++i) {
                AiController* ai = opponents[i];
                // The count is compared with the previous frame's, so a recovery is noted under
                // the lap it happened on. Recoveries after the finish are left out.
                if (ai->recoveryCount != seen[i] && !ai->_isAiFinished)
                    ++recoveriesOnLap[ai->gameObject().name + " lap " +
                                      std::to_string(ai->GetComponent<CarInfo>()->lap)];
                seen[i] = ai->recoveryCount;
                all = all && ai->_isAiFinished;
            }
            // Running out of time returns just as quietly as success, so callers must check
            // _isAiFinished themselves.
            if (all) return;
        }
    }

    nlohmann::json Standings() {
        app::Report report;
        app::AddRaceSection(report);
        // The rows are copied out on return, before the local report goes away.
        return report.Build()["race"]["standings"];
    }

    GameManager* gm = nullptr;
    std::vector<AiController*> opponents;
    std::map<std::string, int> recoveriesOnLap;
};

TEST_F(AiRaceTest, OnTheOvalEveryOpponentDrivesItsThreeLapsAndFinishes) {
    StartRace("Level2_1", 2);
    ASSERT_EQ(opponents.size(), 3u);
    RunToLastFinisher(150);
    for (AiController* ai : opponents) {
        SCOPED_TRACE(ai->gameObject().name);
        EXPECT_TRUE(ai->_isAiFinished);
        // Three laps driven leave the counter at 4.
        EXPECT_EQ(ai->GetComponent<CarInfo>()->lap, 4);
    }
    for (const auto& [lap, count] : recoveriesOnLap) EXPECT_LE(count, 1) << lap;

    const nlohmann::json standings = Standings();
    ASSERT_EQ(standings.size(), 4u) << standings.dump();
    std::set<int> orders;
    for (const auto& row : standings) {
        ASSERT_TRUE(row.contains("lap") && row.contains("percent") && row.contains("distance")) << row.dump();
        // Nothing here waits for the player's truck to finish, so its row is checked only for
        // progress fields.
        if (row["name"] == "YOU") continue;
        ASSERT_TRUE(row["finishOrder"].is_number_integer()) << row.dump();
        EXPECT_TRUE(row["finished"].get<bool>());
        EXPECT_GT(row["finishTime"].get<double>(), 60.0);
        orders.insert(row["finishOrder"].get<int>());
    }
    // Three different numbers mean that no two opponents share a place. 4 is allowed below because
    // the player's truck may take a place too.
    EXPECT_EQ(orders.size(), 3u);
    for (int order : orders) EXPECT_TRUE(order >= 1 && order <= 4) << order;
}

TEST_F(AiRaceTest, OnTheGeneratedRivalRoadTheOpponentReachesTheFinishLine) {
    StartRace("Level4", 4);
    ASSERT_EQ(opponents.size(), 1u);
    EXPECT_TRUE(opponents[0]->isLG);
    // The opponent's engine sounds quieter than the player's.
    ASSERT_NE(opponents[0]->GetComponent<CarAudio>(), nullptr);
    EXPECT_FLOAT_EQ(opponents[0]->GetComponent<CarAudio>()->volumeMultiplier, 0.3f);
    EXPECT_FLOAT_EQ(gm->playerCar->GetComponent<CarAudio>()->volumeMultiplier, 1.0f);
    RunToLastFinisher(120);
    EXPECT_TRUE(opponents[0]->_isAiFinished);
    EXPECT_EQ(opponents[0]->GetComponent<CarInfo>()->lap, 1);
    for (const auto& [lap, count] : recoveriesOnLap) EXPECT_LE(count, 1) << lap;
    const nlohmann::json standings = Standings();
    ASSERT_EQ(standings.size(), 2u) << standings.dump();
    // Stays false both when the opponent's row is absent and when it has no whole-number finish
    // order.
    bool listed = false;
    for (const auto& row : standings)
        if (row["name"] == "Dino") listed = row["finishOrder"].is_number_integer();
    EXPECT_TRUE(listed) << standings.dump();
}

}  // namespace
}  // namespace game
