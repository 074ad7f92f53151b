/*
 * Turns the stored league level and the new-league flag into what the screens show, and keeps each
 * league's running points in the preferences. RecordRace adds points after a race, StoredTable
 * reads them back and Sorted ranks them. CloseLeague ends a league: it applies the result of
 * OutcomeOf to level, flag and money, then wipes the points.
 */
#include "progression/LeagueRules.h"

#include <algorithm>

#include "data/DATA.h"
#include "data/PrefKeys.h"
#include "data/TruckNames.h"
#include "platform/prefs/Prefs.h"
#include "race/RaceRules.h"

namespace game::league {

using engine::Prefs;

int LeagueIndex(int level) {
    return (level - 1) / 4;
}

std::string Letter(int level) {
    return DATA::LeagueLetterForLevel(level);
}

int RaceNumber(int level) {
    return rules::LeagueRaceNumber(level);
}

std::string RaceLine(const std::string& letter, int race) {
    return letter + "-" + std::to_string(race);
}

std::array<int, 3> OpponentTrucks(int leagueIndex) {
    // The same first rival the race set-up uses for the league's first level.
    const int first = rules::FirstOtherRacerId(4 * std::clamp(leagueIndex, 0, 2) + 1);
    return {first, first + 1, first + 2};
}

bool ClosesLeague(int level) {
    return level == 5 || level == 9 || level == 13;
}

int SaneLevel(int level) {
    return std::clamp(level, kFirstLevel, kLastLevel);
}

int PointsForPlace(int placeIndex) {
    return placeIndex >= 0 && placeIndex < 4 ? 20 - 5 * placeIndex : 0;
}

Table Sorted(Table entries) {
    // Sorting upwards stably and then reversing flips entries on equal points: three opponents and
    // YOU all on 30 come out with YOU first. A stable downward sort would leave the player, listed
    // last, below them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.points < b.points; });
    std::reverse(entries.begin(), entries.end());
    return entries;
}

Table StoredTable(int leagueIndex) {
    Table table;
    for (int truck : OpponentTrucks(leagueIndex)) {
        const std::string& name = TruckNames()[static_cast<std::size_t>(truck)];
        table.push_back({name, Prefs::GetInt(LeaguePointsKey(name), 0)});
    }
    table.push_back({kPlayerName, Prefs::GetInt(keys::kPlayerPoints, 0)});
    return table;
}

void RecordRace(const std::vector<std::string>& finishingOrder) {
    // The index advances past an empty name too, so {"", "YOU"} gives the player 15, not 20.
    // Points are added to the stored sum, so calling this twice for one race counts it twice.
    for (std::size_t i = 0; i < finishingOrder.size() && i < 4; ++i) {
        if (finishingOrder[i].empty()) continue;  // a truck lost on the way scores nothing
        const std::string key = LeaguePointsKey(finishingOrder[i]);
        Prefs::SetInt(key, Prefs::GetInt(key, 0) + PointsForPlace(static_cast<int>(i)));
    }
}

void ResetRecordedScores() {
    for (const std::string& name : TruckNames()) Prefs::SetInt(LeaguePointsKey(name), 0);
    Prefs::SetInt(keys::kPlayerPoints, 0);
}

Shown ShownFor(int level, bool isNewLeague) {
    Shown shown;
    // Level 5 with the flag set is shown as the end of the league before it: the letter of level
    // 4, race 4 and table 0. With the flag cleared, the same level 5 shows table 1.
    if (isNewLeague && ClosesLeague(level)) {
        // The league just ended, at its last race.
        shown.letter = Letter(level - 1);
        shown.race = 4;
        shown.tableLeague = LeagueIndex(level - 1);
        shown.isFinal = true;
        return shown;
    }
    shown.letter = Letter(level);
    shown.race = RaceNumber(level);
    shown.tableLeague = std::min(LeagueIndex(level), 2);
    return shown;
}

Marker MarkerFor(int level, bool isNewLeague) {
    if (level < 5 || (isNewLeague && level == 5)) return Marker::Silver;
    if (level < 9 || (isNewLeague && level == 9)) return Marker::Bronze;
    return Marker::Gold;
}

Marker CupAfterLeague(int level) {
    if (level <= 5) return Marker::Silver;
    if (level <= 9) return Marker::Bronze;
    return Marker::Gold;
}

// Level 5 gives bronze here but silver in CupAfterLeague: a race at 5 belongs to the second
// league, while a league closed at 5 is the first.
Marker CupForRace(int level) {
    if (level <= 4) return Marker::Silver;
    if (level <= 8) return Marker::Bronze;
    return Marker::Gold;
}

Outcome OutcomeOf(int level, bool isChampion) {
    if (!isChampion) return Outcome::Lost;
    return level >= kLastLevel ? Outcome::RestartAll : Outcome::Promoted;
}

// Promotion leaves the level alone, because 5 or 9 is already the next league's first race, while
// a loss at 9 goes back to 5. Every outcome ends by clearing the points, or the next table would
// start with old ones.
void CloseLeague(DATA& data, Outcome outcome) {
    switch (outcome) {
        case Outcome::RestartAll:
            // The flag stays set, so the welcome screen of league C follows.
            data.SetLeagueLevel(kFirstLevel);
            break;
        case Outcome::Promoted:
            data.SetIsNewLeagueFalse();
            data.SetIncreaseOrDecreaseMoney(kChampionBonus);
            break;
        case Outcome::Lost:
            // Back to the first race of the league just lost.
            data.SetLeagueLevel(std::max(kFirstLevel, data.GetLeagueLevel() - 4));
            data.SetIsNewLeagueFalse();
            break;
    }
    ResetRecordedScores();
}

Prizes PrizesFor(int level, int playerPlace) {
    Prizes prizes;
    // Winning at level 3 pays 700 + 500 = 1200; any other place pays 700.
    prizes.finish = 100 * level + 400;
    prizes.first = playerPlace == 1 ? 100 * level + 200 : 0;
    prizes.total = prizes.finish + prizes.first;
    return prizes;
}

}  // namespace game::league
