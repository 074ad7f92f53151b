// The league screen as the menu loads it: what it shows for each state of the ladder, and where
// its welcome and league-result buttons take the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/league/LeagueScreenFixture.h"
#include "content/menu/MenuScene.h"
#include "data/TruckNames.h"
#include "menu/MenuController.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UI.h"
#include "progression/LeagueMenu.h"

namespace {

using engine::GameObject;
using engine::Prefs;
using game::DATA;
using game::LeagueMenu;

// Loads the league screen into a bare canvas, without the menu scene round it, so each state of
// the ladder can be set up through the store.
class LeagueMenuScreenTest : public testing_support::LeagueScreenTest {
  protected:
    void SetUp() override {
        LeagueScreenTest::SetUp();
        canvas_ = engine::ui::Canvas::Create("Menu");
    }

    // The stored ladder: level, new-league flag and every entry's points.
    void Store(int level, bool newLeague, const std::vector<std::pair<std::string, int>>& points = {}) {
        // Levels count through the leagues in fours: 1 to 4 are C, 5 to 8 B, 9 to 12 A, and 13
        // means A is over. With the new-league flag set, level 5 still stands for the end of C;
        // without it, for race B-1.
        data_->SetLeagueLevel(level);
        if (newLeague)
            data_->SetNewLeague();
        else
            data_->SetIsNewLeagueFalse();
        // Entries not listed keep the points they had; a caller that needs a known table has to
        // reset them first.
        for (const auto& [name, value] : points) Prefs::SetInt(game::LeaguePointsKey(name), value);
    }
    // Loads the screen into the menu's canvas, as the menu does.
    LeagueMenu* Open() { return OpenScreen<LeagueMenu>("UI_LeagueMenu", &canvas_->transform(), 2); }

    engine::ui::Canvas* canvas_ = nullptr;
};

TEST_F(LeagueMenuScreenTest, EachStateOfTheLadderShowsItsLeagueRaceTableAndPanel) {
    struct Case {
        const char* name;
        int level;
        bool newLeague;
        std::vector<std::pair<std::string, int>> points;
        const char* header;
        const char* raceLine;
        const char* raceTitle;
        const char* marker;
        const char* panel;  // "Welcome", "LeagueResult" or ""
        std::vector<std::string> table;
        // The cards keep an order of their own, apart from the standings: at level 7 Chicken leads
        // the table but has the third card. After league C ends they already show the trucks of B,
        // while the table still ranks those of C.
        std::vector<std::string> opponents;  // the three cards, left to right
    };
    const std::vector<Case> cases{
        {"a fresh league",
         1,
         true,
         {},
         "LEAGUE C",
         "C-1",
         "RACE C-1",
         "SilverMarker",
         "Welcome",
         {"YOU", "Drift King", "Mac FLY", "Dino"},
         {"Drift King", "Mac FLY", "Dino"}},
        {"under way in B",
         7,
         false,
         {{"Chicken", 45}, {"Storm", 20}, {"Martin", 30}, {"YOU", 30}},
         "LEAGUE B",
         "B-3",
         "RACE B-3",
         "BronzeMarker",
         "",
         {"Chicken", "YOU", "Martin", "Storm"},
         {"Martin", "Storm", "Chicken"}},
        {"league C just ended",
         5,
         true,
         {{"Dino", 65}, {"YOU", 65}},
         "LEAGUE C",
         "C-4",
         "FINAL",
         "SilverMarker",
         "LeagueResult",
         {"YOU", "Dino", "Drift King", "Mac FLY"},
         {"Martin", "Storm", "Chicken"}},
        {"league A just ended",
         13,
         true,
         {{"Lightning", 40}, {"YOU", 70}},
         "LEAGUE A",
         "A-4",
         "FINAL",
         "GoldMarker",
         "LeagueResult",
         {"YOU", "Lightning", "Ranger", "Thunderbolt"},
         {"Ranger", "Thunderbolt", "Lightning"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Points of the cases before stay in the store. The tables still come out right because
        // each league has its own three trucks and the cases after the first set YOU anew.
        Store(c.level, c.newLeague, c.points);
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(Text("LeagueHeader"), c.header);
        EXPECT_EQ(Text("RaceLine"), c.raceLine);
        EXPECT_EQ(Text("RaceTitle"), c.raceTitle);
        // Skips the seven characters of "LEAGUE " and leaves the letter.
        EXPECT_EQ(Text("BadgeLetter"), std::string(c.header).substr(7));
        for (const char* marker : {"SilverMarker", "BronzeMarker", "GoldMarker"})
            EXPECT_EQ(Shown("Badge/" + std::string(marker)), std::string(marker) == c.marker) << marker;
        EXPECT_EQ(Shown("Welcome"), std::string(c.panel) == "Welcome");
        EXPECT_EQ(Shown("LeagueResult"), std::string(c.panel) == "LeagueResult");
        // On equal points the player is put first: with 65 each YOU stands above Dino, and with 30
        // each above Martin.
        EXPECT_EQ(Board("Name"), c.table);
        EXPECT_EQ(Text("Opponent1/Name"), c.opponents[0]);
        EXPECT_EQ(Text("Opponent2/Name"), c.opponents[1]);
        EXPECT_EQ(Text("Opponent3/Name"), c.opponents[2]);
        EXPECT_EQ(Text("Objective"), "FINISH THE RACE TO GET SCORES");
        // The player's row is green, the others white.
        for (int i = 1; i <= 4; ++i) {
            auto* label = GameObject::Find("UI_LeagueMenu/Standings/Row" + std::to_string(i) + "/Name", true)
                              ->GetComponent<engine::ui::Text>();
            EXPECT_EQ(label->color, c.table[static_cast<std::size_t>(i - 1)] == "YOU"
                                        ? engine::Vec4(0, 1, 0, 1)
                                        : engine::Vec4(1));
        }
        Shot(std::string("league_") + std::to_string(c.level) + (c.newLeague ? "_new" : "") + ".png");
        CloseScreen();
    }
}

// A league is won by topping its table. Winning C clears the flag and keeps level 5, which then
// reads as B-1. Losing steps four levels back to the same league's first race, 9 to 5 or 13 to 9.
// Winning A returns to level 1 with the flag set, which brings the welcome panel.
TEST_F(LeagueMenuScreenTest, TheResultButtonMovesOnAsTheLeagueEnded) {
    struct Case {
        const char* name;
        int level;
        std::vector<std::pair<std::string, int>> points;
        const char* line;
        const char* button;
        // Expects the Lost picture and the red banner when true, the Champion picture when false.
        bool lostPanel;
        // Money starts from 0, so this is the payout: 2000 for winning C, and 0 for winning A as
        // for a loss.
        int money, levelAfter;
        bool newAfter;
        const char* header;
        const char* raceLine;
        const char* panelAfter;
    };
    const std::vector<Case> cases{
        {"C won",
         5,
         {{"Dino", 50}, {"YOU", 65}},
         "YOU BECAME A CHAMPION",
         "START LEAGUE B",
         false,
         2000,
         5,
         false,
         "LEAGUE B",
         "B-1",
         ""},
        {"B lost",
         9,
         {{"Martin", 70}, {"YOU", 55}},
         "YOU LOST THE LEAGUE",
         "RESTART LEAGUE B",
         true,
         0,
         5,
         false,
         "LEAGUE B",
         "B-1",
         ""},
        {"A lost",
         13,
         {{"Ranger", 80}, {"YOU", 65}},
         "YOU LOST THE LEAGUE",
         "RESTART LEAGUE A",
         true,
         0,
         9,
         false,
         "LEAGUE A",
         "A-1",
         ""},
        {"A won",
         13,
         {{"Ranger", 60}, {"YOU", 65}},
         "YOU BECAME A CHAMPION",
         "RESTART LEAGUES",
         false,
         0,
         1,
         true,
         "LEAGUE C",
         "C-1",
         "Welcome"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the 2000 won in the first case would still be there in the next.
        Prefs::SetInt("money", 0);
        // Every truck gets points, also those outside the league under test, so the checks for 0
        // below prove that the whole table was wiped. Store has to come after this, or its points
        // would be overwritten.
        for (const std::string& name : game::TruckNames()) Prefs::SetInt(game::LeaguePointsKey(name), 5);
        Store(c.level, true, c.points);
        LeagueMenu* menu = Open();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(Shown("LeagueResult"));
        EXPECT_EQ(Text("LeagueResult/ResultPanel/ResultLine"), c.line);
        EXPECT_EQ(Text("GoOrRestart/Label"), c.button);
        EXPECT_EQ(Shown("LeagueResult/ResultPanel/Champion"), !c.lostPanel);
        EXPECT_EQ(Shown("LeagueResult/ResultPanel/Lost"), c.lostPanel);
        EXPECT_EQ(menu->winOrLosContainImg->color == engine::Vec4(1, 0, 0, 1), c.lostPanel);
        // Takes the league letter and the first letter of the outcome: "C won" gives
        // league_end_Cw.png.
        Shot(std::string("league_end_") + c.name[0] + c.name[2] + ".png");

        menu->GoToOrRestart(nullptr);
        menu->GoToOrRestart(nullptr);  // a second tap while it runs changes nothing
        // The move takes some time to run, so its results are read half a second later.
        Seconds(0.5);
        EXPECT_EQ(data_->GetAllMoney(), c.money);
        EXPECT_EQ(data_->GetLeagueLevel(), c.levelAfter);
        EXPECT_EQ(data_->GetIsNewLeague(), c.newAfter);
        for (const std::string& name : game::TruckNames())
            EXPECT_EQ(Prefs::GetInt(game::LeaguePointsKey(name)), 0);
        EXPECT_EQ(Prefs::GetInt("YOU"), 0);
        EXPECT_FALSE(Shown("LeagueResult"));
        EXPECT_EQ(Shown("Welcome"), std::string(c.panelAfter) == "Welcome");
        // The same screen is still open, so its labels must have been filled anew for the league
        // that follows.
        EXPECT_EQ(Text("LeagueHeader"), c.header);
        EXPECT_EQ(Text("RaceLine"), c.raceLine);
        CloseScreen();
    }
}

TEST_F(LeagueMenuScreenTest, TheWelcomeButtonStartsLeagueC) {
    Store(1, true);
    LeagueMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Text("Welcome/WelcomePanel/Title"), "Welcome To Leagues");
    EXPECT_EQ(Text("StartLeagueC/Label"), "Start League C");
    menu->GoToC(nullptr);
    Seconds(0.2);
    EXPECT_TRUE(Shown("Welcome"));  // the press plays first
    Seconds(0.2);
    EXPECT_FALSE(Shown("Welcome"));
    EXPECT_FALSE(data_->GetIsNewLeague());
    // Starting clears the flag and leaves the level, since level 1 is already race C-1.
    EXPECT_EQ(data_->GetLeagueLevel(), 1);
}

TEST_F(LeagueMenuScreenTest, TextsFollowTheDeviceLanguage) {
    engine::Device::SetLanguageOverride("tr");
    // Level 13 with the flag set and 80 points for the player brings up the champion's result, so
    // its lines can be checked as well.
    Store(13, true, {{"YOU", 80}});
    LeagueMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Text("LeagueHeader"), "LİG A");
    EXPECT_EQ(Text("RaceTitle"), "FINAL");
    EXPECT_EQ(Text("Objective"), "PUAN ALMAK İÇİN YARIŞI TAMAMLA");
    EXPECT_EQ(Text("Upgrade/Label"), "YÜKSELT");
    EXPECT_EQ(Text("LeagueResult/ResultPanel/ResultLine"), "ŞAMPİYON OLDUN");
    EXPECT_EQ(Text("GoOrRestart/Label"), "LİGLERİ YENİDEN BAŞLAT");
    engine().System<engine::ui::UI>();
    // The missing glyphs are looked at after the text has been drawn, hence a frame and a read of
    // its pixels first.
    Frames(1);
    engine().System<engine::Renderer>().ReadPixels();
    for (engine::ui::Text* text : screen_->GetComponentsInChildren<engine::ui::Text>())
        EXPECT_EQ(text->missingGlyphs(), 0) << text->gameObject().Path() << ": " << text->text;
    Shot("league_13_tr.png");
    // Another language picked in the settings fills the labels again.
    engine::Device::SetLanguageOverride("de");
    menu->ApplyTexts();
    EXPECT_EQ(Text("LeagueHeader"), "LIGA A");
    EXPECT_EQ(Text("RaceTitle"), "FINAL");
    EXPECT_EQ(Text("Upgrade/Label"), "AUFRÜSTEN");
    EXPECT_EQ(Text("LeagueResult/ResultPanel/ResultLine"), "DU WURDEST CHAMPION");
    EXPECT_EQ(Text("GoOrRestart/Label"), "LIGEN NEU STARTEN");
}

// The flag fits where a league begins or the ladder ends. Level 6 lies inside B, so its flag is
// dropped; 13 has no race to run, so its flag is set. Levels off the ladder move to the nearest
// end, 0 to 1 and 57 to 13.
TEST_F(LeagueMenuScreenTest, AStoredLevelOffTheLadderOrAFlagThatDoesNotFitIsSettledWithALogLine) {
    struct Case {
        int level;
        bool newLeague;
        int levelAfter;
        bool newAfter;
        const char* raceLine;
        const char* logged;
    };
    const Case cases[] = {{0, false, 1, false, "C-1", "out of range"},
                          {57, true, 13, true, "A-4", "out of range"},
                          {6, true, 6, false, "B-2", "LeagueMenu: "},
                          {13, false, 13, true, "A-4", "LeagueMenu: "}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Store(c.level, c.newLeague);
        // Cleared after storing and before opening, so a line logged by an earlier case cannot
        // satisfy the check.
        engine::Log::Clear();
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(data_->GetLeagueLevel(), c.levelAfter);
        EXPECT_EQ(data_->GetIsNewLeague(), c.newAfter);
        EXPECT_EQ(Text("RaceLine"), c.raceLine);
        EXPECT_TRUE(engine::Log::Contains(c.logged));
        CloseScreen();
    }
}

}  // namespace

namespace {

// The league screen inside the real menu scene, reached on the way back from a league race.
class LeagueMenuInTheMenuTest : public testing_support::LeagueScreenTest {
  protected:
    // Scenes and screens must be registered, and the league state written, before MainMenu is
    // loaded: didComeBackFromLeague is what makes the menu open the league screen at once.
    void SetUp() override {
        LeagueScreenTest::SetUp();
        content::RegisterMenuScene();
        content::RegisterLeagueScreens();
        data_->SetIsNewLeagueFalse();
        data_->SetLeagueLevel(3);
        data_->didComeBackFromLeague = true;
        engine::SceneManager::LoadScene("MainMenu");
        Seconds(0.2);
    }
    game::MenuController* Menu() { return game::MenuController::I(); }
};

TEST_F(LeagueMenuInTheMenuTest, BackHomeAndUpgradeLeaveTheLeagueScreenForTheirScreens) {
    ASSERT_NE(Menu(), nullptr);
    ASSERT_NE(LeagueMenu::I(), nullptr) << "the way back from a league race opens the league screen";
    EXPECT_EQ(Text("RaceChip/RaceLine"), "C-3");

    LeagueMenu::I()->Back(nullptr);
    Seconds(0.5);
    // Set in SetUp, this must be cleared by the time the player is back at the game modes.
    EXPECT_FALSE(data_->didComeBackFromLeague);
    EXPECT_TRUE(Menu()->gameModesMenu->activeSelf());
    EXPECT_FALSE(Menu()->assignedUI);
    // assignedUI is already empty here, but the instance is required to be gone only after another
    // frame.
    Frames(1);
    EXPECT_EQ(LeagueMenu::I(), nullptr);

    // Opened again from the game modes, Home goes to the start screen.
    Menu()->LoadUIAsync("UI_LeagueMenu", Menu()->gameModesMenu.get());
    Seconds(0.2);
    ASSERT_NE(LeagueMenu::I(), nullptr);
    LeagueMenu::I()->Home(nullptr);
    Seconds(0.5);
    EXPECT_TRUE(Menu()->startMenu->activeSelf());
    EXPECT_FALSE(Menu()->assignedUI);

    // The upgrade button remembers where it came from.
    Menu()->LoadUIAsync("UI_LeagueMenu");
    Seconds(0.2);
    ASSERT_NE(LeagueMenu::I(), nullptr);
    LeagueMenu::I()->UpgradeYourCar(nullptr);
    Seconds(0.5);
    EXPECT_TRUE(Menu()->upgradeFromLeague);
}

}  // namespace
