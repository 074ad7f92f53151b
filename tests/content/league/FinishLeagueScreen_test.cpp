// The league race result as the race loads it: the points each place adds to the table, the
// prizes, the doubled prize and the way back to the league screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/league/LeagueScreenFixture.h"
#include "data/TruckNames.h"
#include "platform/core/SceneManager.h"
#include "progression/FinishLeague.h"
#include "progression/ResultActions.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "race/GameUI.h"

namespace {

using engine::GameObject;
using engine::Prefs;
using game::DATA;
using game::FinishLeague;

// A finished league race without the driving: the orchestrator, the HUD with its standings
// list (bare trucks named as the race names them) and the game data at a league level.
class FinishLeagueScreenTest : public testing_support::LeagueScreenTest {
  protected:
    // The base fixture runs first because data_ comes from it. The manager and the HUD are made
    // before a screen is opened, since opening one clears isRace and works from the trucks in
    // carsInfo. The empty MainMenu scene gives Forward something to load.
    void SetUp() override {
        LeagueScreenTest::SetUp();
        data_->GAMETYPE = DATA::Types::LEAGUE;
        data_->SetIsNewLeagueFalse();
        gm_ = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        ui_ = GameObject::Create("GameUI")->AddComponent<game::GameUI>();
        engine::SceneManager::Register("MainMenu", [] {});
    }

    // The race ends with the trucks in this order; the player's place follows from it.
    void Finish(int level, const std::vector<std::string>& order) {
        data_->SetLeagueLevel(level);
        // The cases share one HUD, so the trucks of the race before must go first or they would
        // keep the leading places.
        ui_->carsInfo.clear();
        for (const std::string& name : order) {
            GameObject* truck = GameObject::Create(name);
            auto* info = truck->AddComponent<game::CarInfo>();
            info->car = truck;
            ui_->carsInfo.push_back(info);
            // Taken after the push, so the place counts from 1: in Storm, YOU, Martin, Chicken the
            // player gets 2.
            if (name == "YOU") ui_->yourPos = static_cast<int>(ui_->carsInfo.size());
        }
        gm_->isRace = true;
    }
    // Loads the screen as the race does (a canvas of its own).
    FinishLeague* Open() { return OpenScreen<FinishLeague>("UI_FinishLeague", nullptr, 1); }

    game::GameManager* gm_ = nullptr;
    game::GameUI* ui_ = nullptr;
};

TEST_F(FinishLeagueScreenTest, PlacesAddTheirPointsAndTheRaceItsPrizes) {
    struct Case {
        const char* name;
        int level;
        std::vector<std::pair<std::string, int>> before;
        std::vector<std::string> order;
        const char* header;
        const char* raceHeader;
        const char* raceLine;
        const char* place;
        const char *finish, *first, *total;
        // The table after the race, highest first. At level 8 Storm has 45 + 20 = 65 and the
        // player 50 + 15 = 65, and the tie puts YOU on top although Storm won the race.
        std::vector<std::string> boardNames, boardPoints;
    };
    const std::vector<Case> cases{
        {"level 1 won",
         1,
         {},
         {"YOU", "Dino", "Mac FLY", "Drift King"},
         "LEAGUE C",
         "RACE C-1 RESULTS",
         "C-1",
         "1.",
         "500",
         "300",
         "800",
         {"YOU", "Dino", "Mac FLY", "Drift King"},
         {"20", "15", "10", "5"}},
        {"level 8 second",
         8,
         {{"Chicken", 40}, {"Storm", 45}, {"Martin", 30}, {"YOU", 50}},
         {"Storm", "YOU", "Martin", "Chicken"},
         "LEAGUE B",
         "RACE B-4 RESULTS",
         "B-4",
         "2.",
         "1200",
         "0",
         "1200",
         {"YOU", "Storm", "Chicken", "Martin"},
         {"65", "65", "45", "40"}},
        {"level 12 won",
         12,
         {{"Lightning", 60}, {"Thunderbolt", 25}, {"Ranger", 35}, {"YOU", 45}},
         {"YOU", "Ranger", "Lightning", "Thunderbolt"},
         "LEAGUE A",
         "RACE A-4 RESULTS",
         "A-4",
         "1.",
         "1600",
         "1400",
         "3000",
         {"Lightning", "YOU", "Ranger", "Thunderbolt"},
         {"70", "65", "50", "30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives a case, so points of the case before are wiped before this one's are
        // written; the player's entry is wiped by its own key.
        for (const std::string& name : game::TruckNames()) Prefs::SetInt(game::LeaguePointsKey(name), 0);
        Prefs::SetInt("YOU", 0);
        for (const auto& [name, points] : c.before) Prefs::SetInt(game::LeaguePointsKey(name), points);
        Finish(c.level, c.order);
        FinishLeague* screen = Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(gm_->isRace);
        // Written to the store at once, 20/15/10/5 by place.
        for (std::size_t i = 0; i < 4; ++i) {
            int before = 0;
            for (const auto& [name, points] : c.before)
                if (name == c.order[i]) before = points;
            // Place index 0 earns 20 and index 3 earns 5. Ranger, second at level 12, goes from 35
            // to 35 + 20 - 5 = 50.
            EXPECT_EQ(Prefs::GetInt(game::LeaguePointsKey(c.order[i])), before + 20 - 5 * static_cast<int>(i))
                << c.order[i];
            // The place list shows the name in the spelling of the points key, DINO for Dino,
            // while the board keeps the truck's own name.
            EXPECT_EQ(Text("Place" + std::to_string(i + 1) + "/Name"), game::LeaguePointsKey(c.order[i]));
        }
        EXPECT_EQ(Text("LeagueHeader"), c.header);
        EXPECT_EQ(Text("RaceHeader"), c.raceHeader);
        EXPECT_EQ(Text("RaceChip/RaceLine"), c.raceLine);
        EXPECT_EQ(Text("PlacePanel/Position"), c.place);
        // The fields hold the full prizes as soon as the screen is open, while the labels still
        // have to count up to them.
        EXPECT_EQ(std::to_string(screen->prize1), c.finish);
        EXPECT_EQ(std::to_string(screen->prize2), c.first);
        EXPECT_EQ(std::to_string(screen->totalPrize), c.total);
        EXPECT_EQ(Text("FinishPrize/Caption"), "Prize for finishing the race");
        EXPECT_EQ(Text("FirstPrize/Caption"), "First prize");
        EXPECT_EQ(Text("Total/Caption"), "TOTAL");
        EXPECT_EQ(Text("Suggestion"), "Upgrade your truck to race better.");
        // The amounts and the board count up, and settle on the prizes and the new table.
        Seconds(2);
        EXPECT_EQ(Text("FinishPrize/Money/Amount"), c.finish);
        EXPECT_EQ(Text("FirstPrize/Money/Amount"), c.first);
        EXPECT_EQ(Text("Total/Money/Amount"), c.total);
        EXPECT_EQ(Board("Name"), c.boardNames);
        EXPECT_EQ(Board("Points"), c.boardPoints);
        Shot(std::string("finish_league_") + std::to_string(c.level) + ".png");
        CloseScreen();
        // Checked after closing, so neither opening the screen, nor the count, nor the closing may
        // pay.
        EXPECT_EQ(data_->GetAllMoney(), 0) << "nothing is paid before Forward";
    }
}

// Dino starts with 30 and the player wins, yet 45 to 20 leaves Dino on top. Mac FLY and Drift King
// begin level at 0 and swap rows once their 10 and 5 are counted in.
TEST_F(FinishLeagueScreenTest, TheBoardStartsFromThePointsBeforeTheRace) {
    Prefs::SetInt("DINO", 30);
    Finish(2, {"YOU", "Dino", "Mac FLY", "Drift King"});
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Board("Name"), (std::vector<std::string>{"Dino", "YOU", "Drift King", "Mac FLY"}));
    EXPECT_EQ(Board("Points"), (std::vector<std::string>{"30", "0", "0", "0"}));
    Seconds(1);
    // Row 1 is Dino's throughout, as the player can reach 20 at most. Halfway the label must lie
    // strictly between 30 and 45, which fails if the count jumps to the end or has not begun.
    const int midway = std::stoi(Text("Standings/Row1/Points"));
    EXPECT_GT(midway, 30);
    EXPECT_LT(midway, 45);
    Seconds(1);
    EXPECT_EQ(Board("Name"), (std::vector<std::string>{"Dino", "YOU", "Mac FLY", "Drift King"}));
    EXPECT_EQ(Board("Points"), (std::vector<std::string>{"45", "20", "10", "5"}));
}

TEST_F(FinishLeagueScreenTest, TheDoubledPrizeIsPaidOnceOnForwardAndTheLeagueMovesOn) {
    Finish(12, {"YOU", "Ranger", "Lightning", "Thunderbolt"});
    FinishLeague* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Without an ad service the double-prize button brings the no-advertisement notice.
    screen->X2VideoAd(nullptr);
    Seconds(0.4);
    EXPECT_TRUE(data_->noAdsCanvas->activeSelf());
    Seconds(1);
    EXPECT_EQ(Text("Total/Money/Amount"), "3000");
    // A watched ad doubles the total once and takes the button away.
    screen->GiveRewardX2Coin();
    screen->GiveRewardX2Coin();
    // 1600 for finishing plus 1400 for winning is 3000, doubled once to 6000; a second doubling
    // would give 12000.
    EXPECT_EQ(screen->totalPrize, 6000);
    Seconds(1);
    EXPECT_EQ(Text("Total/Money/Amount"), "6000");
    // The doubling goes to the total; the finishing prize keeps its amount.
    EXPECT_EQ(Text("FinishPrize/Money/Amount"), "1600");
    EXPECT_FALSE(screen->videoAdBtn->activeSelf());

    screen->Forward(nullptr);
    screen->Forward(nullptr);
    // After 0.2 s the money is in but the level still stands; by 0.4 s the level has moved too.
    // The second Forward must neither pay again nor advance a second time.
    Seconds(0.2);
    EXPECT_EQ(data_->GetAllMoney(), 6000);
    EXPECT_EQ(data_->GetLeagueLevel(), 12) << "the level moves on with the scene request";
    EXPECT_TRUE(game::result_actions::LastShownResult().paid);
    EXPECT_TRUE(game::result_actions::LastShownResult().doubled);
    EXPECT_EQ(game::result_actions::LastShownResult().screen, "UI_FinishLeague");
    Seconds(0.2);
    // 12 is the last race of league A, so 13 means the ladder is finished, and the new-league flag
    // goes with it.
    EXPECT_EQ(data_->GetLeagueLevel(), 13);
    EXPECT_TRUE(data_->GetIsNewLeague());
    EXPECT_TRUE(data_->didComeBackFromLeague);
    Seconds(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_EQ(data_->GetAllMoney(), 6000);
}

}  // namespace
