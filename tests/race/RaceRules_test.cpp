/*
 * Pins down the pure rules of a race as tables of inputs and expected results, with no scene,
 * objects or frames. The start plans are compared slot by slot through ExpectSlots, then by their
 * flags and camera settings. The remaining tests cover the speed caps and brake angles by level,
 * label rounding, the progress measures behind the standings, and the refuel table by score. Where
 * a rule has steps, the rows are often chosen on both sides of a step, so a shifted limit shows up
 * as a failing row.
 */
#include "race/RaceRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec3;
using namespace game::rules;

struct Slot {
    int truck;
    Vec3 position;
};

// The player must be in slot 0 and nowhere else, and the order of the rivals counts. The size is
// asserted first because the loop indexes the plan by the expected length; a mismatch leaves this
// helper, while the calling test goes on.
void ExpectSlots(const StartPlan& plan, const std::vector<Slot>& expected) {
    ASSERT_EQ(plan.slots.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_EQ(plan.slots[i].isPlayer, i == 0);
        EXPECT_EQ(plan.slots[i].truck, expected[i].truck);
        EXPECT_FLOAT_EQ(plan.slots[i].position.x, expected[i].position.x);
        EXPECT_FLOAT_EQ(plan.slots[i].position.y, expected[i].position.y);
        EXPECT_FLOAT_EQ(plan.slots[i].position.z, expected[i].position.z);
    }
}

TEST(StartPlan, CareerGridsByLevel) {
    struct Case {
        int level;
        std::vector<Slot> slots;
        RaceSwitch raceSwitch;
        bool setsPc;
        const char* trigger;
        float animTime;
        bool pist;
    };
    const int me = 6;  // the player's own truck stays the player's at every level
    // On the "pist" levels the trucks stand in a zigzag: x switches between 4 and -4 while z rises
    // by 4.5, from -28.5 through -24 and -19.5 to -15, with the player at the lowest z. The rivals
    // change with the level, and level 30 shows the numbers running past 9 back to 0: trucks 8, 9,
    // 0.
    const std::vector<Case> cases{
        {1, {{me, {0, 2, 25}}}, RaceSwitch::AfterTrucks, true, "road", 2.5f, false},
        {2,
         {{me, {4, 2, -28.5f}}, {1, {-4, 2, -24}}, {2, {4, 2, -19.5f}}, {3, {-4, 2, -15}}},
         RaceSwitch::None,
         false,
         "pist",
         5,
         true},
        {3,
         {{me, {0, 2, 25}}, {1, {-6.5f, 2, 25.5f}}, {2, {6.5f, 2, 25.5f}}},
         RaceSwitch::BeforeTrucks,
         true,
         "road",
         2.5f,
         false},
        {4, {{me, {4, 2, 25}}, {1, {-4, 2, 25}}}, RaceSwitch::BeforeTrucks, true, "offroadRace", 2.5f, false},
        {5, {{me, {0, 2, 25}}}, RaceSwitch::AfterTrucks, true, "road", 2.5f, false},
        {30,
         {{me, {4, 2, -28.5f}}, {8, {-4, 2, -24}}, {9, {4, 2, -19.5f}}, {0, {-4, 2, -15}}},
         RaceSwitch::None,
         false,
         "pist",
         5,
         true},
        {38,
         {{me, {4, 2, -28.5f}}, {0, {-4, 2, -24}}, {1, {4, 2, -19.5f}}, {2, {-4, 2, -15}}},
         RaceSwitch::None,
         false,
         "pist",
         5,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("career level " + std::to_string(c.level));
        StartPlan plan = CareerStartPlan(c.level, me);
        ExpectSlots(plan, c.slots);
        EXPECT_EQ(plan.raceSwitch, c.raceSwitch);
        EXPECT_EQ(plan.setsPlayerController, c.setsPc);
        EXPECT_EQ(plan.cameraTrigger, c.trigger);
        EXPECT_FLOAT_EQ(plan.animTime, c.animTime);
        EXPECT_EQ(plan.isPistCareer, c.pist);
        EXPECT_TRUE(plan.isCareer);
        EXPECT_FALSE(plan.isLeague);
        EXPECT_FALSE(plan.electricOnPlayer);
    }
}

TEST(StartPlan, LeagueAndEndless) {
    struct Case {
        int leagueLevel;
        int firstRival;
        int raceNumber;
    };
    // Twelve league levels form three groups of four races. Level 5 opens the second group, so its
    // race number is 1 again and its rivals start at 4; level 12 is race 4 of the third group,
    // with rivals 7, 8 and 9. The rows are the first and last level of each group.
    for (const Case& c :
         std::vector<Case>{{1, 1, 1}, {4, 1, 4}, {5, 4, 1}, {8, 4, 4}, {9, 7, 1}, {12, 7, 4}}) {
        SCOPED_TRACE("league level " + std::to_string(c.leagueLevel));
        EXPECT_EQ(FirstOtherRacerId(c.leagueLevel), c.firstRival);
        EXPECT_EQ(LeagueRaceNumber(c.leagueLevel), c.raceNumber);
        StartPlan plan = LeagueStartPlan(c.leagueLevel, 0);
        ExpectSlots(plan, {{0, {4, 2, -28.5f}},
                           {c.firstRival, {-4, 2, -24}},
                           {c.firstRival + 1, {4, 2, -19.5f}},
                           {c.firstRival + 2, {-4, 2, -15}}});
        EXPECT_TRUE(plan.isLeague);
        EXPECT_FALSE(plan.isCareer);
        EXPECT_EQ(plan.raceSwitch, RaceSwitch::None);
        EXPECT_EQ(plan.cameraTrigger, "pist");
        EXPECT_FLOAT_EQ(plan.animTime, 5);
    }
    StartPlan endless = EndlessStartPlan(3);
    ExpectSlots(endless, {{3, {0, 2, 25}}});
    // One check on the three flags joined by "or" fails if even one of them is set.
    EXPECT_FALSE(endless.isCareer || endless.isLeague || endless.setsPlayerController);
    EXPECT_TRUE(endless.electricOnPlayer);
    EXPECT_EQ(endless.raceSwitch, RaceSwitch::AfterTrucks);
    EXPECT_EQ(endless.cameraTrigger, "road");
}

TEST(RubberBand, CapsAndBrakeAnglesByLevel) {
    struct Case {
        bool league;
        int level;
        float cap;
        float angle;
    };
    // Neighbouring levels mark where the values step: career 3 to 4 goes from 120 to 130, and 31
    // to 32 from 190 to 200. The later rows, career 90 and league 12, show that the values stay at
    // their ceiling.
    const std::vector<Case> cases{
        {false, 1, 120, 5},   {false, 3, 120, 5},   {false, 4, 130, 7},   {false, 20, 170, 15},
        {false, 31, 190, 15}, {false, 32, 200, 15}, {false, 90, 200, 15}, {true, 1, 150, 6},
        {true, 4, 175, 11},   {true, 8, 200, 16},   {true, 12, 200, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.league ? "league " : "career ") + std::to_string(c.level));
        EXPECT_FLOAT_EQ(c.league ? LeagueSlowDownMaxSpeed(c.level) : CareerSlowDownMaxSpeed(c.level), c.cap);
        EXPECT_FLOAT_EQ(c.league ? LeagueMinBreakAngle(c.level) : CareerMinBreakAngle(c.level), c.angle);
    }
}

TEST(RoundedLabel, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        const char* label;
    };
    // 8.5 becomes 8 and 9.5 becomes 10, since a half goes to the even side; 9.49 is no half and
    // simply drops to 9. The row for -0.2 makes sure the label has no minus sign before the zero.
    const std::vector<Case> cases{{60, "60"},  {9.5f, "10"}, {8.5f, "8"},  {9.49f, "9"},    {10.4f, "10"},
                                  {0.5f, "0"}, {1.5f, "2"},  {-0.2f, "0"}, {359.6f, "360"}, {2.5f, "2"}};
    for (const auto& c : cases) EXPECT_EQ(RoundedLabel(c.value), c.label) << c.value;
}

TEST(Standings, ProgressMeasuresRankLapsBeforeFractions) {
    // On a circuit a truck a lap ahead leads even when it has only just crossed the line.
    EXPECT_FLOAT_EQ(CircuitDistance(0.05f, 2), 2005);
    // Both expected values fit 1000 per lap plus 100 times the fraction: 2000 + 5 and 1000 + 95. A
    // fraction below 1 adds less than 100, so it cannot make up for a lap.
    EXPECT_FLOAT_EQ(CircuitDistance(0.95f, 1), 1095);
    EXPECT_GT(CircuitDistance(0.05f, 2), CircuitDistance(0.95f, 1));
    // On a generated road the segment counts before the place within it.
    EXPECT_FLOAT_EQ(GeneratedRoadDistance(3, 0.5f), 280);
    // Nearly the closest pair there is: just inside segment 4 must still beat the very end of
    // segment 3.
    EXPECT_GT(GeneratedRoadDistance(4, 0.01f), GeneratedRoadDistance(3, 0.99f));
}

TEST(Refuel, TankAndRateByScore) {
    struct Case {
        float score;
        bool applies;
        float tank;
        float coe;
    };
    // The upper end of a row belongs to that row: 500 still gives 14 seconds and 501 gives 12. The
    // start is the other way round, as 250 gets nothing and 250.5 is in the first row. A score of
    // a million shows that the last row has no upper end within reach.
    const std::vector<Case> cases{
        {0, false, 0, 0},      {250, false, 0, 0},   {250.5f, true, 14, 1.5f}, {300, true, 14, 1.5f},
        {500, true, 14, 1.5f}, {501, true, 12, 2},   {1200, true, 10, 3},      {1600, true, 9, 5},
        {2300, true, 8, 8},    {3500, true, 7, 12},  {5000, true, 6, 20},      {6001, true, 5, 25},
        {12000, true, 4, 30},  {15000, true, 4, 30}, {15001, true, 3, 50},     {1e6f, true, 3, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score));
        const RefuelRow* row = RefuelRowFor(c.score);
        ASSERT_EQ(row != nullptr, c.applies);
        // A null row is the expected answer for scores that are too low, so there is nothing to
        // compare. The assert above has already checked that null came exactly where the table
        // says.
        if (!row) continue;
        EXPECT_FLOAT_EQ(row->tankSeconds, c.tank);
        EXPECT_FLOAT_EQ(row->scoreCoe, c.coe);
    }
}

}  // namespace
