#pragma once
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace game {

// The fixed numbers of a race: start grids, the rubber band, the clock label, the refuel table
// and the progress measures the standings sort by. Plain functions shared by the race components.
namespace rules {

// When a start routine flips the generator's race switch.
enum class RaceSwitch { None, BeforeTrucks, AfterTrucks };

struct GridSlot {
    int truck = 0;  // truck index; an opponent is also named after it
    engine::Vec3 position{0.0f};
    bool isPlayer = false;
};

// How one game type (and career mode) starts: the trucks in creation order, player first.
struct StartPlan {
    std::vector<GridSlot> slots;
    RaceSwitch raceSwitch = RaceSwitch::None;
    bool setsPlayerController = false;  // the HUD reads the player's travelled distance
    bool isPistCareer = false;
    bool electricOnPlayer = false;  // the pickup effect rides with the player's truck
    std::string cameraTrigger;      // fly-in of the race camera
    float animTime = 2.5f;          // seconds from the start of the sequence to the lamps
    bool isCareer = false;
    bool isLeague = false;
};

StartPlan CareerStartPlan(int careerLevel, int playerTruck);
StartPlan LeagueStartPlan(int leagueLevel, int playerTruck);
StartPlan EndlessStartPlan(int playerTruck);

// The first rival truck of a league: trucks 1-3, 4-6 and 7-9 for the three leagues.
int FirstOtherRacerId(int leagueLevel);
// Race number 1..4 within the league.
int LeagueRaceNumber(int leagueLevel);

// Rubber band: the top speed (km/h) imposed on trucks ahead of the player, and the rivals'
// braking angle, by career or league level.
float CareerSlowDownMaxSpeed(int careerLevel);
float CareerMinBreakAngle(int careerLevel);
float LeagueSlowDownMaxSpeed(int leagueLevel);
float LeagueMinBreakAngle(int leagueLevel);

// A value rounded to the nearest whole number, exact halves to the even neighbour, in decimal
// ("10" for 9.5, "8" for 8.5). Used by the career clock and the endless score.
std::string RoundedLabel(float value);

// Progress measures the standings sort by.
float GeneratedRoadDistance(int segmentIndex, float percent);  // 80 m segments
float CircuitDistance(float percent, int lap);

// Endless refuel: the tank size and score rate for the score at the moment of the pickup.
struct RefuelRow {
    float scoreAbove;
    float tankSeconds;
    float scoreCoe;
};
// The row of the highest threshold the score strictly exceeds, or null at 250 and below.
const RefuelRow* RefuelRowFor(float score);

}  // namespace rules
}  // namespace game
