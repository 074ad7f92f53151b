// Seeded races run headless end in the same place every time: the finish reason, the distance
// driven, the time left and the standings of a few races recorded from the game as it plays.
// A change that makes the simulation faster must leave these alone; a change to how the game
// plays updates them on purpose.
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

// One line of the standings as the report gives it. Rows are compared in order, so a change of
// rank fails even when the numbers still match.
struct Standing {
    const char* name;
    int lap;
    double percent;
};

// A race to replay and the result recorded for it. Scene, game type, seed and driving time are the
// inputs; the rest is compared with the report's race section.
struct SeededRace {
    const char* scene;
    const char* gameType;  // "" for the scene's own
    int seed;
    int drivenSeconds;  // after the countdown
    const char* finishReason;
    double distance;
    double remainingTime;
    int position;
    double score;
    std::vector<Standing> standings;  // empty: not compared
};

// Built on the first call and kept for the life of the program, so the reference stays valid.
const std::vector<SeededRace>& Races() {
    static const std::vector<SeededRace> races = {
        {"Level1", "", 3, 80, "finish-line", 2492.017333984375, 5.398473262786865, 0, 0.0, {}},
        {"Level3", "", 5, 30, "racing", 1213.402587890625, 43.0479736328125, 0, 0.0, {}},
        {"EndlessOffroad", "", 4, 60, "racing", 2255.4453125, 0.0, 0, 7671.08984375, {}},
        {"Level2_3",
         "league",
         9,
         20,
         "racing",
         1046.5755615234375,
         0.0,
         2,
         0.0,
         {{"Dino", 1, 0.5417810678482056},
          {"YOU", 1, 0.46575605869293213},
          {"Mac FLY", 1, 0.44246819615364075},
          {"Drift King", 1, 0.4360385239124298}}},
    };
    return races;
}

TEST(SeededRaces, EndWhereTheyAlwaysEnded) {
    ScratchDir dir;
    for (const SeededRace& race : Races()) {
        SCOPED_TRACE(race.scene);
        // File names and the data folder come from the scene name, which keeps preferences from
        // one race out of the next. A second row with the same scene would share them and could
        // start from altered preferences.
        const std::string script = dir / (std::string(race.scene) + ".txt");
        const std::string report = dir / (std::string(race.scene) + ".json");
        // The first nine seconds let the countdown pass before the automatic driving begins. For
        // Level1 the script therefore lasts 9 + 80 = 89 seconds, and the run ends with it.
        WriteFile(script, "wait 9\ndrive centre\nwait " + std::to_string(race.drivenSeconds) + "\n");
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         race.scene,
                                         "--seed",
                                         std::to_string(race.seed),
                                         "--data-dir",
                                         dir / (std::string(race.scene) + "-data"),
                                         "--script",
                                         script,
                                         "--report",
                                         report};
        // Tests the first character, so the pointer itself must not be null. An empty string
        // leaves the flag out.
        if (*race.gameType) args.insert(args.end(), {"--game-type", race.gameType});
        auto run = RunMudline(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // If the report has no race section, this lookup gives null and the assert below stops the
        // test with the whole file as its message.
        json r = json::parse(ReadFile(report), nullptr, false)["race"];
        ASSERT_TRUE(r.is_object()) << ReadFile(report);
        EXPECT_EQ(r["finishReason"], race.finishReason);
        // The tolerances are absolute. A recorded distance of 2492.0173 accepts about a thousandth
        // either way, enough for rounding but not for a different course of the race.
        EXPECT_NEAR(r["distance"].get<double>(), race.distance, 1e-3);
        EXPECT_NEAR(r["remainingTime"].get<double>(), race.remainingTime, 1e-4);
        EXPECT_EQ(r["position"], race.position);
        EXPECT_NEAR(r["score"].get<double>(), race.score, 1e-3);
        if (race.standings.empty()) continue;
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(r["standings"].size(), race.standings.size());
        for (std::size_t i = 0; i < race.standings.size(); ++i) {
            EXPECT_EQ(r["standings"][i]["name"], race.standings[i].name);
            EXPECT_EQ(r["standings"][i]["lap"], race.standings[i].lap);
            EXPECT_NEAR(r["standings"][i]["percent"].get<double>(), race.standings[i].percent, 1e-6);
        }
    }
}

}  // namespace
