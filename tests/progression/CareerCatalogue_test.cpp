/*
 * Checks the career rules as plain functions of a level number, then the words and picture names
 * that go with a mode. The level tests compare tables of literal expectations with the results for
 * mode, cycle, scene, rivals, clock and laps, and feed the clock and finishing place into the pass
 * rule. The text tests look up an objective id or a mode together with a language, and run over
 * two lists that separate languages with their own wording from those that receive English. No
 * fixture is used, so the tests depend on no order.
 */
#include "progression/CareerCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using engine::Language;
using namespace game::career;

// A language listed here must have its own objective and briefing wording, different from English.
// Adding one makes the distinctness loops below demand a translation for each id and mode they
// visit.
const std::vector<Language> kTranslated{Language::French,     Language::German,  Language::Indonesian,
                                        Language::Portuguese, Language::Russian, Language::Spanish,
                                        Language::Turkish};
// English sits among the languages that fall back to it, so one loop checks both the source text
// and the fallback.
const std::vector<Language> kUntranslated{Language::English, Language::Arabic, Language::Japanese,
                                          Language::Korean, Language::ChineseSimplified};

// One row of expected results for a level. The opponents are truck numbers and their order
// matters, because the whole vector is compared.
struct LevelCase {
    int level;
    int mode;
    int cycle;
    const char* scene;
    std::vector<int> opponents;
    bool timed;
};

// The rows follow a pattern of four modes per cycle: level 6 gives (6 - 1) / 4 + 1 = cycle 2.
// Circuit scenes repeat after four cycles, so level 18 in cycle 5 is back at Level2_1. Rivals
// start at the truck numbered like the cycle and wrap at ten: level 30 is cycle 8 and gets 8, 9,
// 0, while level 38 is cycle 10 and starts at 0.
TEST(CareerCatalogue, LevelRulesGiveModeSceneAndRivals) {
    const std::vector<LevelCase> cases{
        {1, TimeTrial, 1, "Level1", {}, true},
        {2, CircuitRace, 1, "Level2_1", {1, 2, 3}, false},
        {3, TrafficRace, 1, "Level3", {1, 2}, true},
        {4, RivalRace, 1, "Level4", {1}, true},
        {5, TimeTrial, 2, "Level1", {}, true},
        {6, CircuitRace, 2, "Level2_2", {2, 3, 4}, false},
        {7, TrafficRace, 2, "Level3", {2, 3}, true},
        {10, CircuitRace, 3, "Level2_3", {3, 4, 5}, false},
        {14, CircuitRace, 4, "Level2_4", {4, 5, 6}, false},
        {18, CircuitRace, 5, "Level2_1", {5, 6, 7}, false},
        {30, CircuitRace, 8, "Level2_4", {8, 9, 0}, false},
        {36, RivalRace, 9, "Level4", {9}, true},
        {38, CircuitRace, 10, "Level2_2", {0, 1, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(ModeOf(c.level), c.mode);
        EXPECT_EQ(CycleOf(c.level), c.cycle);
        EXPECT_EQ(SceneName(c.level), c.scene);
        EXPECT_EQ(OpponentTrucks(c.level), c.opponents);
        EXPECT_EQ(HasTimeLimit(c.level), c.timed);
        // Laps belong to circuit races; the other modes report 0 instead of a single lap.
        EXPECT_EQ(Laps(c.level), c.mode == CircuitRace ? 3 : 0);
        // The id is built from the mode number, not the level, so levels 2 and 30 share one
        // objective text.
        EXPECT_EQ(ObjectiveId(c.level), "career_" + std::to_string(c.mode));
    }
}

TEST(CareerCatalogue, NoLevelAsksForATruckBeyondTheCatalogue) {
    // 400 levels make 100 cycles, which takes the ten truck numbers through their wrap ten times.
    // The assertion stops at the first bad truck, so one broken rule does not flood the log.
    for (int level = 1; level <= 400; ++level)
        for (int truck : OpponentTrucks(level)) ASSERT_TRUE(truck >= 0 && truck <= 9) << "level " << level;
}

TEST(CareerCatalogue, PassRuleWeighsClockAndPositionByMode) {
    // Position counts from 1 for the winner, and 0 stands for no position. Level 1 passes with 0
    // because a time trial ignores it, while levels 2 to 4 need a 1.
    struct Case {
        int level;
        bool timeRanOut;
        int position;
        bool passed;
    };
    const std::vector<Case> cases{
        {1, false, 0, true},   // time trial: only the clock counts, no position is shown
        {1, true, 0, false},   // time trial out of time
        {2, false, 1, true},   // circuit won
        {2, true, 1, true},    // a circuit has no clock to run out
        {2, false, 2, false},  // circuit second
        {3, false, 1, true},   // traffic race won in time
        {3, true, 1, false},   // traffic race won too late
        {4, false, 2, false},  // rival race second with time left
        {4, false, 1, true},
    };
    // A failed comparison of two booleans says little, so the message prints the inputs of the
    // row.
    for (const auto& c : cases)
        EXPECT_EQ(IsPassed(c.level, c.timeRanOut, c.position), c.passed)
            << "level " << c.level << " timeRanOut " << c.timeRanOut << " position " << c.position;
}

TEST(CareerCatalogue, ObjectiveTextsInEnglishAndFallback) {
    struct Case {
        const char* id;
        const char* english;
    };
    const std::vector<Case> cases{
        {"career_0", "Finish the race first before time runs out."},
        {"career_1", "Reach the finish line before time runs out."},
        {"career_2", "Finish the race first."},
        {"career_3", "Finish the race first before time runs out."},
        {"league", "Finish the race to earn points."},
        {"offroad", "Drive until you run out of gas"},
    };
    for (const auto& c : cases)
        for (Language language : kUntranslated) EXPECT_EQ(ObjectiveText(c.id, language), c.english) << c.id;
    // The fallback to English covers a missing language, not an unknown id: that gives an empty
    // string in both language groups.
    for (Language language : kUntranslated) EXPECT_EQ(ObjectiveText("x", language), "");
    for (Language language : kTranslated) {
        EXPECT_EQ(ObjectiveText("x", language), "");
        EXPECT_EQ(ObjectiveText("", language), "");
        // The modes end at 3, so career_4 is the first id past the end.
        EXPECT_EQ(ObjectiveText("career_4", language), "");
    }
}

TEST(CareerCatalogue, ObjectiveTranslationsAreDistinctPerLanguage) {
    // career_3 is left out because it shares its text with career_0 and would count as a repeat;
    // the loop further down checks that pair.
    const std::vector<std::string> ids{"career_0", "career_1", "career_2", "league", "offroad"};
    for (const auto& id : ids) {
        // Starting the set with the English text makes a translation that silently falls back to
        // English fail as a repeat, just like two languages with the same words.
        std::set<std::string> seen{ObjectiveText(id, Language::English)};
        for (Language language : kTranslated) {
            std::string text = ObjectiveText(id, language);
            EXPECT_FALSE(text.empty());
            EXPECT_TRUE(seen.insert(text).second) << id << " repeats a text: " << text;
        }
    }
    // The shared text of the two timed races with rivals, and spot checks of each language.
    for (Language language : kTranslated)
        EXPECT_EQ(ObjectiveText("career_0", language), ObjectiveText("career_3", language));
    EXPECT_EQ(ObjectiveText("career_1", Language::Turkish), "Zaman dolmadan bitiş çizgisine ulaş.");
    EXPECT_EQ(ObjectiveText("league", Language::German), "Beende das Rennen, um Punkte zu verdienen.");
    EXPECT_EQ(ObjectiveText("career_2", Language::Russian), "Финишируйте первым.");
    EXPECT_EQ(ObjectiveText("offroad", Language::French),
              "Conduisez jusqu'à ce que vous n'ayez plus d'essence.");
    EXPECT_EQ(ObjectiveText("career_0", Language::Portuguese),
              "Termine em primeiro antes que o tempo acabe.");
    EXPECT_EQ(ObjectiveText("league", Language::Indonesian), "Selesaikan balapan untuk mendapatkan poin.");
    EXPECT_EQ(ObjectiveText("career_1", Language::Spanish),
              "Llega a la meta antes de que se acabe el tiempo.");
    // Only the English gas line goes without a full stop.
    for (Language language : kTranslated) EXPECT_EQ(ObjectiveText("offroad", language).back(), '.');
}

TEST(CareerCatalogue, BriefingTextsByModeAndLanguage) {
    // The Japanese and Arabic rows expect English words, which covers the fallback for briefings.
    // The info text is compared by its beginning, so its later wording can change without touching
    // these rows.
    struct Case {
        int mode;
        Language language;
        const char* header;
        const char* infoStart;
        const char* picture;
    };
    const std::vector<Case> cases{
        {TimeTrial, Language::English, "OFFROAD RACE AGAINST TIME", "Test your truck before next 3",
         "offroadSP"},
        {CircuitRace, Language::Japanese, "MONSTER TRUCK RACE TRACK", "Finish first in a 3-lap", "pistSP"},
        {TrafficRace, Language::English, "TRAFFIC RACE", "Race with 2 trucks in traffic.", "trafficSP"},
        {RivalRace, Language::Arabic, "OFFROAD RACE", "Defeat your arch rival", "offroadRaceSP"},
        {TimeTrial, Language::German, "GELÄNDERENNEN GEGEN DIE ZEIT", "Teste deinen Truck", "offroadSP"},
        {CircuitRace, Language::Turkish, "CANAVAR KAMYON PİST YARIŞI", "4 kamyonlu, 3 turluk", "pistSP"},
        {TrafficRace, Language::Russian, "ГОРОДСКИЕ ГОНКИ", "Соревнуйтесь с 2 грузовиками", "trafficSP"},
        {RivalRace, Language::Spanish, "CARRERA OFFROAD", "Derrota a tu rival", "offroadRaceSP"},
        {TimeTrial, Language::French, "COURSE TOUT-TERRAIN CONTRE LA MONTRE", "Testez votre camion",
         "offroadSP"},
        {CircuitRace, Language::Indonesian, "BALAP TRUK MONSTER DI SIRKUIT", "Selesaikan balapan 3 lap",
         "pistSP"},
        {TrafficRace, Language::Portuguese, "CORRIDA NO TRÂNSITO", "Corra com 2 caminhões", "trafficSP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(BriefingHeader(c.mode, c.language), c.header);
        // Searching backwards from position 0 can match at the very start and nowhere else, so a
        // result of 0 means "starts with".
        EXPECT_EQ(BriefingInfo(c.mode, c.language).rfind(c.infoStart, 0), 0u)
            << BriefingInfo(c.mode, c.language);
        // The picture depends on the mode alone. The expected strings are spelled like the texture
        // fields of CareerMenu, so renaming one side affects the other.
        EXPECT_EQ(BriefingPictureField(c.mode), c.picture);
    }
    // Every translated language has its own header for every mode.
    for (int mode = 0; mode < 4; ++mode)
        for (Language language : kTranslated) {
            EXPECT_NE(BriefingHeader(mode, language), BriefingHeader(mode, Language::English));
            EXPECT_NE(BriefingInfo(mode, language), BriefingInfo(mode, Language::English));
        }
}

}  // namespace
