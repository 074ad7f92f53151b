#pragma once
#include <array>
#include <string>
#include <vector>

#include "data/StoredLevel.h"

namespace game {

class DATA;

// The league ladder as numbers: three leagues (C, B, A) of four circuit races each, played as
// league levels 1-12, with 13 meaning league A is over. Plain functions shared by the league
// screen, the league result and the race set-up.
namespace league {

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = kHighestLeagueLevel;  // league A finished, waiting for the player's choice
inline constexpr int kChampionBonus = 2000;
inline constexpr const char* kPlayerName = "YOU";

// 0 for league C, 1 for B, 2 for A; 3 at level 13.
int LeagueIndex(int level);
// "C", "B" or "A".
std::string Letter(int level);
// Race 1..4 within the league.
int RaceNumber(int level);
// "B-2".
std::string RaceLine(const std::string& letter, int race);
// The three opponent trucks of a league, in truck order; past league A, league A's.
std::array<int, 3> OpponentTrucks(int leagueIndex);
// A level that closes a league: 5, 9 and 13.
bool ClosesLeague(int level);
// A stored level outside 1..13 pulled back into it.
int SaneLevel(int level);

// Points for a place in the race's final order (0 = winner): 20, 15, 10, 5; none past fourth.
int PointsForPlace(int placeIndex);

// One row of the points table.
struct Entry {
    std::string name;
    int points = 0;
    bool operator==(const Entry&) const = default;
};
using Table = std::vector<Entry>;

// Highest points first; entries on equal points come out in reverse list order, so with the
// player listed last the player stands above every opponent level with them.
Table Sorted(Table entries);
// The stored table of a league: its three opponents in truck order, then the player, each
// with the points of its league key. Not sorted.
Table StoredTable(int leagueIndex);
// Adds a finished race's points to the league keys of the trucks in finishing order (names as
// the trucks carry them: display names and "YOU").
void RecordRace(const std::vector<std::string>& finishingOrder);
// Every truck's and the player's league points back to 0.
void ResetRecordedScores();

// What the league screen shows for a stored level and new-league flag: right after a league
// has ended it still shows that league, at its fourth race, as the final.
struct Shown {
    std::string letter;
    int race = 1;
    int tableLeague = 0;  // the league whose table is shown
    bool isFinal = false;
};
Shown ShownFor(int level, bool isNewLeague);

// The marker on the league badge: silver for C, bronze for B, gold for A.
enum class Marker { Silver, Bronze, Gold };
Marker MarkerFor(int level, bool isNewLeague);
// The same three for the cup of a finished league or a race result.
Marker CupAfterLeague(int level);  // 5 silver, 9 bronze, 13 gold
Marker CupForRace(int level);      // 1-4 silver, 5-8 bronze, 9 and up gold

// How the result button of a finished league moves on.
enum class Outcome { RestartAll, Promoted, Lost };
Outcome OutcomeOf(int level, bool isChampion);
// Applies the outcome: the level and flag, the champion bonus, and clears every league point.
void CloseLeague(DATA& data, Outcome outcome);

// Prizes of a league race at a level for the player's place (1 = first).
struct Prizes {
    int finish = 0;
    int first = 0;
    int total = 0;
};
Prizes PrizesFor(int level, int playerPlace);

}  // namespace league
}  // namespace game
