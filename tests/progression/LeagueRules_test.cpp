/*
 * Checks the league rules from a level number to the money paid at the end. Levels run in blocks
 * of four races per league; race results add points to keys in the preferences, and the table is
 * read back from those keys and sorted. Closing a league then changes level, flag, money and
 * points together, and the level and flag decide which league the screen shows. The fixture gives
 * these tests a store of their own, while the caption tests at the end need none.
 */
#include "progression/LeagueRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DATA.h"
#include "data/PrefKeys.h"
#include "data/TruckNames.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "progression/LeagueTexts.h"
#include "support/EngineFixture.h"
#include "support/PrefsFixture.h"

namespace {

using engine::Language;
using engine::Prefs;
using game::DATA;
using namespace game::league;

// A game-data object over a private preferences store.
class LeagueRulesTest : public testing_support::EngineTest {
  protected:
    // The store is opened on the scratch directory before DATA is created, so whatever DATA reads
    // or writes stays out of other tests.
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::Open(dir_.path());
        data_ = engine::GameObject::Create("DATA")->AddComponent<DATA>();
    }
    // The engine part is taken down while the store is still open, and the store is closed last.
    void TearDown() override {
        EngineTest::TearDown();
        Prefs::Close();
    }
    // Keeps just the order of a table, for tests where the points are already given by the setup.
    static std::vector<std::string> Names(const Table& table) {
        std::vector<std::string> names;
        for (const Entry& e : table) names.push_back(e.name);
        return names;
    }
    // As a member it outlives TearDown, so the directory is still there when the store is closed.
    testing_support::ScratchDir dir_;
    DATA* data_ = nullptr;
};

// Race and league come from the level minus one: level 8 gives 7 % 4 + 1 = race 4 and 7 / 4 =
// league 1. Level 13 is one past the last race; its index is 3, but it keeps letter A and trucks 7
// to 9.
TEST_F(LeagueRulesTest, LevelsGiveLetterRaceAndOpponents) {
    struct Case {
        int level;
        const char* letter;
        int race;
        int league;
        std::array<int, 3> opponents;
    };
    const Case cases[] = {
        {1, "C", 1, 0, {1, 2, 3}},  {4, "C", 4, 0, {1, 2, 3}}, {5, "B", 1, 1, {4, 5, 6}},
        {8, "B", 4, 1, {4, 5, 6}},  {9, "A", 1, 2, {7, 8, 9}}, {12, "A", 4, 2, {7, 8, 9}},
        {13, "A", 1, 3, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(Letter(c.level), c.letter);
        EXPECT_EQ(RaceNumber(c.level), c.race);
        EXPECT_EQ(LeagueIndex(c.level), c.league);
        EXPECT_EQ(OpponentTrucks(LeagueIndex(c.level)), c.opponents);
    }
    EXPECT_EQ(RaceLine("B", 2), "B-2");
    // Stored levels are forced into 1 to 13. The upper end is 13 and not 12, because three leagues
    // of four races leave the player on 13 until the last league is closed.
    EXPECT_EQ(SaneLevel(0), 1);
    EXPECT_EQ(SaneLevel(-7), 1);
    EXPECT_EQ(SaneLevel(40), 13);
    EXPECT_EQ(SaneLevel(7), 7);
}

TEST_F(LeagueRulesTest, RacesAddPointsByPlaceToTheTrucksKeys) {
    // The player finishes 1, 2, 1, 3 in league C.
    const std::vector<std::vector<std::string>> races{{"YOU", "Dino", "Mac FLY", "Drift King"},
                                                      {"Drift King", "YOU", "Dino", "Mac FLY"},
                                                      {"YOU", "Mac FLY", "Drift King", "Dino"},
                                                      {"Dino", "Drift King", "YOU", "Mac FLY"}};
    // Places pay 20, 15, 10 and 5. The player's 1, 2, 1, 3 therefore add up to 20 + 15 + 20 + 10 =
    // 65.
    for (const auto& race : races) RecordRace(race);
    EXPECT_EQ(Prefs::GetInt("YOU"), 65);
    EXPECT_EQ(Prefs::GetInt("DINO"), 15 + 10 + 5 + 20);
    // The key is the truck's name in capitals, so "Mac FLY" is stored as "MAC FLY", while the
    // table shows the name as written.
    EXPECT_EQ(Prefs::GetInt("MAC FLY"), 10 + 5 + 15 + 5);
    EXPECT_EQ(Prefs::GetInt("DRIFT KING"), 5 + 20 + 10 + 15);
    const Table table = Sorted(StoredTable(0));
    // Drift King and Dino both have 50. Between equal opponents the higher truck number goes
    // first, so truck 3 stands above truck 1.
    EXPECT_EQ(table, (Table{{"YOU", 65}, {"Drift King", 50}, {"Dino", 50}, {"Mac FLY", 35}}));
    // Only the first four places score; nothing else is touched.
    RecordRace({"YOU", "Dino", "Mac FLY", "Drift King", "Ranger"});
    EXPECT_FALSE(Prefs::HasKey("RANGER"));
    // A place whose truck is gone keeps its points to itself and writes no key.
    RecordRace({"Dino", "", "YOU"});
    EXPECT_FALSE(Prefs::HasKey(""));
    // The player came third behind an empty place and gets 10, not 15: the gap is not closed up.
    EXPECT_EQ(Prefs::GetInt("YOU"), 65 + 20 + 10);
    // Places count from 0 here, so 4 is the fifth place. PrizesFor counts from 1 instead, with 1
    // as the winner.
    EXPECT_EQ(PointsForPlace(4), 0);
    EXPECT_EQ(PointsForPlace(-1), 0);
}

TEST_F(LeagueRulesTest, TheTableSortsHighestFirstWithThePlayerAboveEqualOpponents) {
    struct Case {
        const char* name;
        std::vector<int> points;  // the league's three opponents in truck order, then the player
        std::vector<std::string> order;
    };
    // A tie puts the player first and then the higher truck number. With all points at 0 that
    // gives YOU, then trucks 3, 2 and 1.
    const Case cases[] = {
        {"a fresh league", {0, 0, 0, 0}, {"YOU", "Drift King", "Mac FLY", "Dino"}},
        {"player level with the leader", {40, 55, 20, 55}, {"YOU", "Mac FLY", "Dino", "Drift King"}},
        {"two opponents level", {30, 30, 10, 20}, {"Mac FLY", "Dino", "YOU", "Drift King"}},
        {"player behind", {80, 0, 0, 5}, {"Dino", "YOU", "Drift King", "Mac FLY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These are the opponents of league 0, the same league whose table is read below.
        const std::vector<int> trucks{1, 2, 3};
        for (std::size_t i = 0; i < 3; ++i)
            Prefs::SetInt(game::LeaguePointsKey(game::TruckNames()[trucks[i]]), c.points[i]);
        // The player's points live under the fixed key "YOU" and not under the name of the truck
        // being driven.
        Prefs::SetInt("YOU", c.points[3]);
        EXPECT_EQ(Names(Sorted(StoredTable(0))), c.order);
    }
}

TEST_F(LeagueRulesTest, EndingALeagueMovesTheLevelFlagMoneyAndClearsThePoints) {
    struct Case {
        const char* name;
        int level;
        bool champion;
        int money, levelAfter;
        bool newLeagueAfter;
        const char* shownLetter;
        int shownRace;
    };
    // A lost league sends the player back four levels to its first race, as from 9 to 5. A won
    // league keeps the level, which is already the first race of the next one. Winning A is the
    // exception: it starts again at level 1 with the flag set and pays nothing, while C and B pay
    // 2000.
    const Case cases[] = {
        {"C won", 5, true, 2000, 5, false, "B", 1}, {"C lost", 5, false, 0, 1, false, "C", 1},
        {"B won", 9, true, 2000, 9, false, "A", 1}, {"B lost", 9, false, 0, 5, false, "B", 1},
        {"A lost", 13, false, 0, 9, false, "A", 1}, {"A won", 13, true, 0, 1, true, "C", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from zero makes the balance afterwards equal to the league prize.
        Prefs::SetInt(game::keys::kMoney, 0);
        data_->SetLeagueLevel(c.level);
        // The flag is raised before closing, so the rows that expect false show that closing
        // cleared it.
        data_->SetNewLeague();
        // All trucks get points, not just the three of this league, so the loop after closing
        // proves that the whole set is wiped.
        for (const std::string& name : game::TruckNames()) Prefs::SetInt(game::LeaguePointsKey(name), 35);
        Prefs::SetInt("YOU", 60);

        CloseLeague(*data_, OutcomeOf(c.level, c.champion));
        EXPECT_EQ(data_->GetAllMoney(), c.money);
        EXPECT_EQ(data_->GetLeagueLevel(), c.levelAfter);
        EXPECT_EQ(data_->GetIsNewLeague(), c.newLeagueAfter);
        for (const std::string& name : game::TruckNames())
            EXPECT_EQ(Prefs::GetInt(game::LeaguePointsKey(name)), 0);
        EXPECT_EQ(Prefs::GetInt("YOU"), 0);
        // The screen is derived from the stored level and flag, so this checks that the two were
        // left in agreement: level 5 without the flag must read as B-1.
        const Shown shown = ShownFor(data_->GetLeagueLevel(), data_->GetIsNewLeague());
        EXPECT_EQ(shown.letter, c.shownLetter);
        EXPECT_EQ(shown.race, c.shownRace);
        EXPECT_FALSE(shown.isFinal);
    }
}

TEST_F(LeagueRulesTest, TheScreenShowsTheLeagueJustEndedAsItsFinal) {
    struct Case {
        int level;
        bool isNew;
        const char* letter;
        int race;
        int tableLeague;
        bool isFinal;
        Marker marker;
    };
    // With the flag set, levels 5, 9 and 13 still show the league just finished: 5 gives C, race 4
    // and table 0. Without it, 5 is already B, race 1 and table 1. Level 1 has no league before
    // it, so the flag changes nothing there. The marker follows the league shown, not the level.
    const Case cases[] = {
        {1, true, "C", 1, 0, false, Marker::Silver},  {3, false, "C", 3, 0, false, Marker::Silver},
        {5, true, "C", 4, 0, true, Marker::Silver},   {5, false, "B", 1, 1, false, Marker::Bronze},
        {8, false, "B", 4, 1, false, Marker::Bronze}, {9, true, "B", 4, 1, true, Marker::Bronze},
        {9, false, "A", 1, 2, false, Marker::Gold},   {12, false, "A", 4, 2, false, Marker::Gold},
        {13, true, "A", 4, 2, true, Marker::Gold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.isNew ? " new" : ""));
        const Shown shown = ShownFor(c.level, c.isNew);
        EXPECT_EQ(shown.letter, c.letter);
        EXPECT_EQ(shown.race, c.race);
        EXPECT_EQ(shown.tableLeague, c.tableLeague);
        EXPECT_EQ(shown.isFinal, c.isFinal);
        EXPECT_EQ(MarkerFor(c.level, c.isNew), c.marker);
    }
    // This takes the level reached after a league, so 5 means that C has ended.
    EXPECT_EQ(CupAfterLeague(5), Marker::Silver);
    EXPECT_EQ(CupAfterLeague(9), Marker::Bronze);
    EXPECT_EQ(CupAfterLeague(13), Marker::Gold);
    EXPECT_EQ(CupForRace(4), Marker::Silver);
    // Here 5 is the level of the race itself, which already belongs to B, so the same number gives
    // a different cup.
    EXPECT_EQ(CupForRace(5), Marker::Bronze);
    EXPECT_EQ(CupForRace(9), Marker::Gold);
}

TEST_F(LeagueRulesTest, RacePrizesGrowWithTheLevelAndOnlyTheWinnerGetsTheFirstPrize) {
    struct Case {
        int level, place, finish, first, total;
    };
    // The rows fit a finish prize of 400 plus 100 per level and a winner's prize of 200 plus 100
    // per level: level 12 gives 1600 + 1400 = 3000. Any other place, 0 included, gets the finish
    // prize alone.
    const Case cases[] = {{1, 1, 500, 300, 800},
                          {8, 2, 1200, 0, 1200},
                          {12, 1, 1600, 1400, 3000},
                          {12, 4, 1600, 0, 1600},
                          {5, 0, 900, 0, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " place " + std::to_string(c.place));
        const Prizes p = PrizesFor(c.level, c.place);
        EXPECT_EQ(p.finish, c.finish);
        EXPECT_EQ(p.first, c.first);
        EXPECT_EQ(p.total, c.total);
    }
}

TEST(LeagueTexts, EveryListedLanguageHasItsWordsAndTheLostCaptionsStayEnglish) {
    // The expected words for one language. The letter B and the race line B-2 are passed in by the
    // test, so the rows also fix where each language puts them.
    struct Case {
        Language language;
        const char* league;
        const char* results;
        const char* champion;
        const char* restartAll;
        const char* upgrade;
    };
    const Case cases[] = {
        {Language::English, "LEAGUE B", "RACE B-2 RESULTS", "YOU BECAME A CHAMPION", "RESTART LEAGUES",
         "UPGRADE"},
        {Language::Japanese, "LEAGUE B", "RACE B-2 RESULTS", "YOU BECAME A CHAMPION", "RESTART LEAGUES",
         "UPGRADE"},
        {Language::French, "LIGUE B", "COURSE B-2 RÉSULTATS", "VOUS ÊTES DEVENU CHAMPION",
         "REDÉMARRER LES LIGUES", "AMÉLIORER"},
        {Language::German, "LIGA B", "RENNEN B-2 ERGEBNISSE", "DU WURDEST CHAMPION", "LIGEN NEU STARTEN",
         "AUFRÜSTEN"},
        {Language::Indonesian, "LIGA B", "BALAPAN B-2 HASIL", "ANDA MENJADI JUARA", "MULAI ULANG LIGA",
         "TINGKATKAN"},
        {Language::Portuguese, "LIGA B", "CORRIDA B-2 RESULTADOS", "VOCÊ SE TORNOU CAMPEÃO",
         "REINICIAR LIGAS", "ATUALIZAR"},
        {Language::Russian, "ЛИГА B", "ГОНКА B-2 РЕЗУЛЬТАТЫ", "ВЫ СТАЛИ ЧЕМПИОНОМ", "ПЕРЕЗАПУСТИТЬ ЛИГИ",
         "УЛУЧШИТЬ"},
        {Language::Spanish, "LIGA B", "CARRERA B-2 RESULTADOS", "TE CONVERTISTE EN CAMPEÓN",
         "REINICIAR LIGAS", "MEJORAR"},
        {Language::Turkish, "LİG B", "YARIŞ B-2 SONUÇLARI", "ŞAMPİYON OLDUN", "LİGLERİ YENİDEN BAŞLAT",
         "YÜKSELT"},
    };
    for (const Case& c : cases) {
        // The language is traced by its enum number, which has to be looked up in the enum when a
        // row fails.
        SCOPED_TRACE(static_cast<int>(c.language));
        EXPECT_EQ(text::LeagueTitle("B", c.language), c.league);
        EXPECT_EQ(text::RaceResultsTitle("B-2", c.language), c.results);
        EXPECT_EQ(text::ChampionLine(c.language), c.champion);
        // Winning at level 13 leaves no higher league, so the button offers to restart them all.
        EXPECT_EQ(text::LeagueEndButton(13, true, c.language), c.restartAll);
        EXPECT_EQ(text::UpgradeCaption(c.language), c.upgrade);
        // The level is the one after the fourth race, so a loss at 5 restarts C, the league just
        // played. These captions are the same English words in every row.
        EXPECT_EQ(text::LeagueEndButton(5, false, c.language), "RESTART LEAGUE C");
        EXPECT_EQ(text::LeagueEndButton(9, false, c.language), "RESTART LEAGUE B");
        EXPECT_EQ(text::LeagueEndButton(13, false, c.language), "RESTART LEAGUE A");
        // Requires some text for each caption, whatever the language; exact words for a few of
        // them follow after the loop.
        for (const std::string& s :
             {text::Objective(c.language), text::WelcomeTitle(c.language), text::WelcomeText(c.language),
              text::WelcomeButton(c.language), text::LostLine(c.language), text::Suggestion(c.language),
              text::FinishPrizeCaption(c.language), text::FirstPrizeCaption(c.language),
              text::TotalCaption(c.language), text::LeagueEndButton(5, true, c.language),
              text::LeagueEndButton(9, true, c.language)})
            EXPECT_FALSE(s.empty());
    }
    // A win at level 5 leads on to league B. The ending after the apostrophe belongs to the letter
    // in Turkish, so this caption cannot be made by swapping the letter alone.
    EXPECT_EQ(text::LeagueEndButton(5, true, Language::Turkish), "LİG B'Yİ BAŞLAT");
    EXPECT_EQ(text::LeagueEndButton(9, true, Language::German), "LIGA A STARTEN");
    EXPECT_EQ(text::WelcomeButton(Language::Turkish), "Lig C'yi Başlat");
    EXPECT_EQ(text::TotalCaption(Language::Russian), "ИТОГО");
}

}  // namespace
