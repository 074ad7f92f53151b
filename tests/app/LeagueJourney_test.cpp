// One league race as a player runs it, through the real binary: the menu, the league screen
// and its welcome, the race driven by the test driver, the league result and back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/MudlineProcess.h"
#include "support/PrefsFixture.h"

using nlohmann::json;
using testing_support::ReadFile;
using testing_support::RunMudline;
using testing_support::ScratchDir;
using testing_support::WriteFile;

TEST(LeagueJourney, AFirstLeagueRaceScoresItsPlacePaysItsPrizeAndMovesTheLeagueOn) {
    ScratchDir dir;
    const std::string script = dir / "league.txt";
    WriteFile(script, R"(wait-until scene MainMenu timeout 5
wait 2
click StartMenu/Play
wait-until shown CarsMenu/Forward timeout 5
click CarsMenu/Forward
wait-until shown GameModesMenu/League timeout 5
click GameModesMenu/League
wait-until shown UI_LeagueMenu/Welcome timeout 5
expect text Welcome/WelcomePanel/Title "Welcome To Leagues"
click StartLeagueC
wait-until hidden UI_LeagueMenu/Welcome timeout 3
expect text UI_LeagueMenu/LeagueHeader "LEAGUE C"
expect text RaceChip/RaceLine "C-1"
click UI_LeagueMenu/Forward
wait-until scene Level2_1 timeout 10
wait 8
drive centre
wait-until shown UI_FinishLeague timeout 300
expect pref-absent money
wait 2.5
expect text UI_FinishLeague/RaceHeader "RACE C-1 RESULTS"
click UI_FinishLeague/Forward
wait-until scene MainMenu timeout 10
wait-until shown UI_LeagueMenu timeout 5
wait 0.5
expect pref leagueLevel 2
expect pref ligFirstStart 1
expect text RaceChip/RaceLine "C-2"
expect text UI_LeagueMenu/RaceTitle "RACE C-2"
)");
    const std::string report = dir / "report.json";
    auto r = RunMudline(
        {"--headless", "--seed", "3", "--data-dir", dir / "data", "--report", report, "--script", script}, {},
        "", 240);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json out = json::parse(ReadFile(report), nullptr, false);
    ASSERT_TRUE(out.is_object());
    const json& prefs = out["preferences"];
    // The player's place decides both the points and the first prize.
    const int you = prefs["YOU"].get<int>();
    ASSERT_TRUE(you == 20 || you == 15 || you == 10 || you == 5) << you;
    const int place = (20 - you) / 5 + 1;
    EXPECT_EQ(prefs["money"], 500 + (place == 1 ? 300 : 0));
    int total = you;
    for (const char* opponent : {"DINO", "MAC FLY", "DRIFT KING"}) total += prefs[opponent].get<int>();
    EXPECT_EQ(total, 20 + 15 + 10 + 5);
    // The league screen shows the table the race left.
    const json& table = out["league"]["table"];
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[place - 1]["name"], "YOU") << table.dump();
    EXPECT_EQ(out["league"]["shown"], "C-2");
    EXPECT_NE(r.output.find("League race C-1:"), std::string::npos);
}
