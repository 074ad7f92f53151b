// Whole player journeys through the real program: a race to its result screen, the prize paid,
// and on through the loading screen to the next scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/MudlineProcess.h"
#include "support/PrefsFixture.h"

using nlohmann::json;
using testing_support::ReadFile;
using testing_support::RunMudline;
using testing_support::ScratchDir;
using testing_support::WriteFile;

namespace {

// Each test gets a fresh folder, so money, levels and best scores start out absent. The checks for
// absent preferences and for a first best score rely on that.
class JourneyTest : public ::testing::Test {
  protected:
    // Plays `script` from the start of `scene`; fails the test on a failed step.
    json Play(const std::string& scene, const std::string& script) {
        // The script and report lie beside the data folder, not in it, so the game's stored data
        // stays apart from the test's files.
        const std::string file = dir_ / "journey.txt";
        WriteFile(file, script);
        auto r = RunMudline({"--headless", "--scene", scene, "--data-dir", dir_ / "data", "--report",
                             dir_ / "report.json", "--script", file, "--seed", "3"});
        // An ASSERT cannot be used in a function that returns a value. With EXPECT a failed step
        // marks the test as failed and the report is still returned, so the caller's checks run
        // too.
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return json::parse(ReadFile(dir_ / "report.json"), nullptr, false);
    }
    ScratchDir dir_;
};

// Money is absent on the result screen and present in the final report, so the payment falls
// between the click on Forward and the end of the run. The level rises from 1 to 2 on the same way
// out.
TEST_F(JourneyTest, APassedCareerLevelPaysAndRaisesTheLevelOnTheWayToTheMenu) {
    json report = Play("Level1",
                       "wait-until scene Level1 timeout 5\n"
                       "wait 9\n"
                       "drive centre\n"
                       "wait-until shown UI_FinishCareer timeout 80\n"
                       "wait 1.5                      # the prizes count up\n"
                       "expect text UI_FinishCareer/Panel/Level \"LEVEL 1\"\n"
                       "expect shown Passed\n"
                       "expect hidden Failed\n"
                       "expect hidden Restart\n"
                       "expect hidden Position\n"
                       "expect text FinishPrize \"500\"\n"
                       "expect pref-absent money      # paid only when leaving\n"
                       "click Forward\n"
                       "wait-until shown LoadingScreen timeout 2\n"
                       "wait-until scene MainMenu timeout 5\n"
                       "wait-until hidden LoadingScreen timeout 5\n"
                       "expect pref careerLevel 2\n"
                       "expect pref-absent GM\n");
    const json& result = report["result"];
    // If the run never reached a result, [] on the report gives null, and stopping here prints the
    // report instead of throwing on the reads below.
    ASSERT_TRUE(result.is_object()) << report.dump();
    EXPECT_EQ(result["screen"], "UI_FinishCareer");
    EXPECT_TRUE(result["passed"].get<bool>());
    EXPECT_TRUE(result["paid"].get<bool>());
    const int total = result["total"].get<int>();
    // The total is the 500 for finishing plus the third prize, which depends on the time left: a
    // third prize of 120 would give 620. Any other prize must add nothing on this level.
    EXPECT_EQ(total, 500 + result["prizes"][2].get<int>());
    EXPECT_GT(result["prizes"][2].get<int>(), 0) << "time was left";
    // The folder started with no money, so the stored amount is exactly this one payment.
    EXPECT_EQ(report["preferences"]["money"], total);
    EXPECT_EQ(report["scene"], "MainMenu");
    EXPECT_FALSE(report["loading"]["loadingScreenShown"].get<bool>());
}

// Holding S keeps the truck from finishing until the clock runs out. Leaving through Restart still
// pays, but pays 0, which is why money is now present with the value 0 while careerLevel stays
// absent.
TEST_F(JourneyTest, AFailedCareerLevelRestartsTheSameLevelWithoutCountingAStart) {
    json report = Play("Level1",
                       "wait-until scene Level1 timeout 5\n"
                       "wait 9\n"
                       "key down S                    # brake until the clock runs out\n"
                       "wait-until shown UI_FinishCareer timeout 90\n"
                       "key up S\n"
                       "wait 1.5\n"
                       "expect shown Failed\n"
                       "expect text Total \"0\"\n"
                       "expect hidden DoublePrize\n"
                       "click Restart\n"
                       "wait-until shown LoadingScreen timeout 2\n"
                       "wait-until hidden LoadingScreen timeout 15\n"
                       "expect scene Level1\n"
                       "expect hidden UI_FinishCareer\n"
                       "expect pref money 0\n"
                       "expect pref-absent careerLevel\n"
                       "expect pref-absent GM\n");
    EXPECT_FALSE(report["result"]["passed"].get<bool>());
    // The report keeps the finished race's result next to the state of the race now running, so
    // both can be checked after the restart.
    EXPECT_EQ(report["race"]["finishReason"], "starting") << "a new race is under way";
}

// On a first run HighScore reads 0 while NewBest is shown, so the screen shows the best from
// before this run. The new score is compared in the report, where it must be stored under
// "offroad". The wait of up to 400 seconds leaves room for a run with no fixed length.
TEST_F(JourneyTest, AnEndlessRunStoresItsBestAndRestartOpensAnotherRunOfTheSameMode) {
    json report = Play("EndlessOffroad",
                       "wait-until scene EndlessOffroad timeout 5\n"
                       "wait 9\n"
                       "drive centre\n"
                       "wait-until shown UI_FinishEndless timeout 400\n"
                       "wait 1.5\n"
                       "expect shown NewBest\n"
                       "expect hidden NoBest\n"
                       "expect text HighScore \"0\"\n"
                       "click Restart\n"
                       "wait-until shown LoadingScreen timeout 2\n"
                       "wait-until hidden LoadingScreen timeout 15\n"
                       "expect scene EndlessOffroad\n"
                       "expect pref endlessType 0\n");
    const json& result = report["result"];
    EXPECT_EQ(result["screen"], "UI_FinishEndless");
    EXPECT_TRUE(result["newBest"].get<bool>());
    EXPECT_EQ(report["preferences"]["offroad"], result["score"]);
    // Restart pays as Forward does: the whole total is stored although the player never went back
    // to the menu.
    EXPECT_EQ(report["preferences"]["money"], result["total"]);
    EXPECT_EQ(result["prizes"][1], 1000);
}

// The click on Gyro must take effect while the game is paused, both in the stored controllerType
// and in the controls shown. The script waits for ContGyro to appear because a fixed wait would
// count on time that does not pass here.
TEST_F(JourneyTest, ThePauseMenuSwitchesTheControlsAndRestartsTheRace) {
    json report =
        Play("Level1",
             "wait-until scene Level1 timeout 5\n"
             "wait 10\n"
             "click Pause\n"
             "wait-until shown UI_PauseMenu timeout 2\n"
             "click Gyro\n"
             "wait-until shown ContGyro timeout 2  # game time stands still: wait for what changes\n"
             "expect pref controllerType 2\n"
             "expect hidden ContClassic\n"
             "click Restart\n"
             "wait-until shown LoadingScreen timeout 2\n"
             "wait-until hidden LoadingScreen timeout 15\n"
             "expect scene Level1\n"
             "expect hidden UI_PauseMenu\n"
             "expect pref-absent GM\n");
    // Restarting from the pause menu must also lift the pause, otherwise the new race would load
    // and stand still.
    EXPECT_FALSE(report["loading"]["paused"].get<bool>());
}

}  // namespace
