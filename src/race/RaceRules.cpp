/*
 * Builds the start grid of a career, league or endless race and works out the numbers that vary
 * with level, distance or score. Each plan builder fills a fresh StartPlan, player first, and
 * leaves the fields it does not set at their defaults. Only the career plan asks the career
 * catalogue, for the mode and the rivals. Nothing is remembered between calls.
 */
#include "race/RaceRules.h"

#include <array>
#include <cmath>

#include "progression/CareerCatalogue.h"

namespace game::rules {

namespace {

using engine::Vec3;

// The staggered column of the circuit starts: the player at the back, rivals ahead.
const std::array<Vec3, 4> kCircuitGrid{Vec3{4, 2, -28.5f}, Vec3{-4, 2, -24}, Vec3{4, 2, -19.5f},
                                       Vec3{-4, 2, -15}};

GridSlot Player(int truck, Vec3 position) {
    return GridSlot{truck, position, true};
}
GridSlot Rival(int truck, Vec3 position) {
    return GridSlot{truck, position, false};
}

}  // namespace

// Rivals are indexed without a size check, so the catalogue has to give at least one for a rival
// race and two for a traffic race. A mode outside the four cases leaves the slots empty.
StartPlan CareerStartPlan(int careerLevel, int playerTruck) {
    StartPlan plan;
    plan.isCareer = true;
    const std::vector<int> rivals = career::OpponentTrucks(careerLevel);
    switch (career::ModeOf(careerLevel)) {
        case career::RivalRace:
            plan.slots = {Player(playerTruck, {4, 2, 25}), Rival(rivals[0], {-4, 2, 25})};
            plan.raceSwitch = RaceSwitch::BeforeTrucks;
            plan.setsPlayerController = true;
            plan.cameraTrigger = "offroadRace";
            break;
        case career::TimeTrial:
            plan.slots = {Player(playerTruck, {0, 2, 25})};
            plan.raceSwitch = RaceSwitch::AfterTrucks;
            plan.setsPlayerController = true;
            plan.cameraTrigger = "road";
            break;
        case career::CircuitRace:
            plan.slots = {Player(playerTruck, kCircuitGrid[0])};
            // Place 0 is the player's, so rival k stands on place k + 1; the four places hold
            // three rivals at most.
            for (std::size_t k = 0; k < rivals.size(); ++k)
                plan.slots.push_back(Rival(rivals[k], kCircuitGrid[k + 1]));
            plan.isPistCareer = true;
            plan.cameraTrigger = "pist";
            plan.animTime = 5;
            break;
        case career::TrafficRace:
            plan.slots = {Player(playerTruck, {0, 2, 25}), Rival(rivals[0], {-6.5f, 2, 25.5f}),
                          Rival(rivals[1], {6.5f, 2, 25.5f})};
            plan.raceSwitch = RaceSwitch::BeforeTrucks;
            plan.setsPlayerController = true;
            plan.cameraTrigger = "road";
            break;
    }
    return plan;
}

StartPlan LeagueStartPlan(int leagueLevel, int playerTruck) {
    StartPlan plan;
    plan.isLeague = true;
    plan.cameraTrigger = "pist";
    plan.animTime = 5;
    plan.slots = {Player(playerTruck, kCircuitGrid[0])};
    const int first = FirstOtherRacerId(leagueLevel);
    for (int k = 0; k < 3; ++k)
        plan.slots.push_back(Rival(first + k, kCircuitGrid[static_cast<std::size_t>(k + 1)]));
    return plan;
}

StartPlan EndlessStartPlan(int playerTruck) {
    StartPlan plan;
    plan.slots = {Player(playerTruck, {0, 2, 25})};
    plan.raceSwitch = RaceSwitch::AfterTrucks;
    plan.electricOnPlayer = true;
    plan.cameraTrigger = "road";
    return plan;
}

int FirstOtherRacerId(int leagueLevel) {
    // The integer division has to come first, so that four levels share one result: 1-4 give 1,
    // 5-8 give 4. Multiplying first would turn level 3 into 2.
    return (leagueLevel - 1) / 4 * 3 + 1;
}

int LeagueRaceNumber(int leagueLevel) {
    int r = leagueLevel % 4;
    return r == 0 ? 4 : r;
}

float CareerSlowDownMaxSpeed(int careerLevel) {
    // The integer division makes steps of four levels: level 7 gives 120 + 10 = 130, and the cap
    // of 200 is reached at level 32.
    return engine::math::Clamp(120.0f + 10.0f * static_cast<float>(careerLevel / 4), 120, 200);
}
float CareerMinBreakAngle(int careerLevel) {
    return engine::math::Clamp(5.0f + 2.0f * static_cast<float>(careerLevel / 4), 5, 15);
}
float LeagueSlowDownMaxSpeed(int leagueLevel) {
    // The step falls on level 4 itself, so the last race of the first league already gets 175.
    return engine::math::Clamp(150.0f + 25.0f * static_cast<float>(leagueLevel / 4), 150, 200);
}
float LeagueMinBreakAngle(int leagueLevel) {
    return engine::math::Clamp(6.0f + 5.0f * static_cast<float>(leagueLevel / 4), 6, 16);
}

std::string RoundedLabel(float value) {
    // Default floating-point rounding sends exact halves to the even neighbour.
    return std::to_string(std::llrint(static_cast<double>(value)));
}

float GeneratedRoadDistance(int segmentIndex, float percent) {
    return 80.0f * static_cast<float>(segmentIndex) + 80.0f * percent;
}

float CircuitDistance(float percent, int lap) {
    // A lap adds 1000 and a percent of 1 only 100, so lap 2 at 0.1 (2010) sorts ahead of lap 1 at
    // 0.9 (1090).
    return 100.0f * percent + 1000.0f * static_cast<float>(lap);
}

const RefuelRow* RefuelRowFor(float score) {
    static const std::array<RefuelRow, 10> kRows{{{15000, 3, 50},
                                                  {10000, 4, 30},
                                                  {6000, 5, 25},
                                                  {4000, 6, 20},
                                                  {3000, 7, 12},
                                                  {2250, 8, 8},
                                                  {1500, 9, 5},
                                                  {1000, 10, 3},
                                                  {500, 12, 2},
                                                  {250, 14, 1.5f}}};
    // The thresholds must stay in falling order, because the first hit wins: 5000 passes over 6000
    // and lands on the 4000 row. The table is static, so the returned pointer stays valid.
    for (const RefuelRow& row : kRows)
        if (score > row.scoreAbove) return &row;
    return nullptr;
}

}  // namespace game::rules
