// Whole player journeys through the menu, run by the real program from scripts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/JourneyFixture.h"

namespace {

using MenuJourneyTest = testing_support::JourneyTest;

// A newcomer's first minute: the start screen, Play, the truck screen, the game modes, the career briefing of
// level 1, Start, the loading screen, and the first race under way.
TEST_F(MenuJourneyTest, ANewcomerGoesFromTheStartScreenIntoTheFirstRace) {
    auto r = Play(R"(
wait-until scene MainMenu timeout 5
wait 1.2
expect hidden StartMenu
wait 0.4
expect shown StartMenu
expect text Money/Amount "0"
click Play
wait 0.5
expect shown CarsMenu
expect hidden StartMenu
expect text CarsMenu/Name "Bull Frog"
click CarsMenu/Forward
wait 0.5
expect shown GameModesMenu
expect hidden CarsMenu
expect text GameModesMenu/Header "GAME MODES"
click Career
wait-until shown UI_CareerMenu timeout 3
wait 0.1
expect hidden GameModesMenu
expect text LevelPanel/Level "LEVEL 1"
expect text TimeBox/Time "75 sec"
expect text LevelPanel/ObjectiveHeader "OFFROAD RACE AGAINST TIME"
expect hidden WellDoneMenu
click UI_CareerMenu/Start
wait 0.5
expect shown LoadingScreen
wait-until scene Level1 timeout 10
wait-until hidden LoadingScreen timeout 20
expect pref GM 1
expect no-log "UI yüklenemedi"
)");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json report = Report();
    EXPECT_EQ(report["scene"], "Level1");
}

// The endless screen shows both bests and starts the traffic run; back and home come back.
TEST_F(MenuJourneyTest, TheEndlessScreenShowsTheBestsAndStartsTheTrafficRun) {
    auto r = Play(R"(
pref set offroad 321
pref set traffic 87
wait-until shown StartMenu timeout 5
click Play
wait-until shown CarsMenu timeout 2
click CarsMenu/Forward
wait-until shown GameModesMenu timeout 2
click Endless
wait-until shown UI_EndlessMenu timeout 3
wait 0.1
expect text UI_EndlessMenu/Offroad/Best "321"
expect text UI_EndlessMenu/Traffic/Best "87"
click UI_EndlessMenu/Back
wait 0.5
expect shown GameModesMenu
click Endless
wait-until shown UI_EndlessMenu timeout 3
click UI_EndlessMenu/Traffic
wait-until scene EndlessTraffic timeout 10
expect pref endlessType 1
)");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Settings: the volume is stored, the language switches every screen at once and is kept for
// the next run, where the command line still wins.
TEST_F(MenuJourneyTest, SettingsChangeTheLanguageAtOnceAndTheNextRunKeepsIt) {
    auto r = Play(R"(
wait-until shown StartMenu timeout 5
click Settings
wait 0.5
expect shown SettingsMenu
expect text Language/Value "AUTOMATIC"
click Language/Next
click Language/Next
wait 0.1
expect text SettingsMenu/Panel/Header "PARAMÈTRES"
expect text GameModesMenu/Header "MODES DE JEU"
click Panel/Close
wait 0.4
expect hidden SettingsMenu
expect pref language 2
)",
                  {"--lang", "en"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json menu = Report()["menu"];
    EXPECT_EQ(menu["languageChoice"], 2);
    EXPECT_EQ(menu["shownScreens"], nlohmann::json::array({"start"}));
    EXPECT_EQ(menu["loadedScreen"], "");
    auto next = Play(R"(
wait-until shown StartMenu timeout 5
click Play
wait 0.5
click CarsMenu/Forward
wait 0.5
expect text GameModesMenu/Header "MODES DE JEU"
)");
    EXPECT_EQ(next.exitCode, 0) << next.output;
    auto overridden = Play(R"(
wait-until shown StartMenu timeout 5
click Play
wait 0.5
click CarsMenu/Forward
wait 0.5
expect text GameModesMenu/Header "OYUN MODLARI"
)",
                           {"--lang", "tr"});
    EXPECT_EQ(overridden.exitCode, 0) << overridden.output;
}

// The third race start asked from the menu shows the rating prompt over the briefing instead;
// No leaves "rate" absent and the next Start loads the race.
TEST_F(MenuJourneyTest, TheRatingPromptTakesTheThirdStartAndTheNextStartRaces) {
    auto r = Play(R"(
pref set GM 2
wait-until shown StartMenu timeout 5
click Play
wait-until shown CarsMenu timeout 2
click CarsMenu/Forward
wait-until shown GameModesMenu timeout 2
click Career
wait-until shown UI_CareerMenu timeout 3
click UI_CareerMenu/Start
wait 0.5
expect shown RateMenu
expect scene MainMenu
expect shown UI_CareerMenu
click RateMenu/Panel/No
wait 0.4
expect hidden RateMenu
expect pref-absent rate
expect pref GM 3
click UI_CareerMenu/Start
wait-until scene Level1 timeout 10
)");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
