/*
 * Passes money, race progress and high scores straight to and from the preferences, under one
 * component that outlives scene changes. Level getters read through a range check, while the
 * setters store what they are given. League progress spans two values, the level and a new-league
 * flag, which SetOneUpLeagueLevel moves together. The flag then stays up until SetIsNewLeagueFalse
 * lowers it.
 */
#include "data/DATA.h"

#include <algorithm>
#include <limits>

#include "data/PrefKeys.h"
#include "data/StoredLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/prefs/Prefs.h"

namespace game {

using engine::Prefs;

void DATA::Awake() {
    // A copy brought by a later scene removes itself; the first one stays for the whole run.
    if (!Claim(this)) return;
    // The root object is the one kept, so the whole hierarchy around this component survives with
    // it.
    engine::SceneManager::DontDestroyOnLoad(&transform().root()->gameObject());
}

int DATA::GetAllMoney() const {
    return Prefs::GetInt(keys::kMoney, 0);
}

// A negative amount spends. Only the int range bounds the result, so a balance below zero is
// stored as it is.
void DATA::SetIncreaseOrDecreaseMoney(int incrementOrDecrement) {
    // Summed wide and held within int, so a hand-edited balance near the limit cannot wrap round.
    const long long sum = static_cast<long long>(GetAllMoney()) + incrementOrDecrement;
    Prefs::SetInt(keys::kMoney, static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                                       std::numeric_limits<int>::max())));
}

int DATA::GetCareerLevel() const {
    return ReadStoredLevel(keys::kCareerLevel, 1, 1, kHighestCareerLevel);
}
void DATA::SetCareerLevel(int newLevel) {
    Prefs::SetInt(keys::kCareerLevel, newLevel);
}
int DATA::GetTimeObjective() const {
    return TimeObjectiveForLevel(GetCareerLevel());
}

int DATA::TimeObjectiveForLevel(int level) {
    if (level <= 4) return 75;
    if (level >= 33) return 45;
    static constexpr int kByBand[] = {70, 65, 60, 57, 55, 53, 50};  // four levels per band from 5
    // Levels 5 to 8 give index 0 (70 s), level 12 gives 7 / 4 = 1 (65 s) and level 32 gives 6 (50
    // s). The early return for 33 and up keeps the index inside the table.
    return kByBand[(level - 5) / 4];
}

int DATA::GetLeagueLevel() const {
    return ReadStoredLevel(keys::kLeagueLevel, 1, 1, kHighestLeagueLevel);
}
void DATA::SetLeagueLevel(int newLevel) {
    Prefs::SetInt(keys::kLeagueLevel, newLevel);
}

void DATA::SetOneUpLeagueLevel() {
    const int level = GetLeagueLevel();
    // These are the last races of their groups of four. From level 4 the flag goes up and 5 is
    // stored, which turns the letter from C to B.
    if (level == 4 || level == 8 || level == 12) SetNewLeague();
    Prefs::SetInt(keys::kLeagueLevel, level + 1);
}

std::string DATA::GetLeagueNamePrefix() const {
    return LeagueLetterForLevel(GetLeagueLevel());
}

std::string DATA::LeagueLetterForLevel(int level) {
    if (level <= 4) return "C";
    if (level <= 8) return "B";
    return "A";
}

bool DATA::GetIsNewLeague() const {
    // The stored value is inverted: 0 means new. A store without the key therefore reports a new
    // league too.
    return Prefs::GetInt(keys::kLeagueFirstStart, 0) == 0;
}
void DATA::SetIsNewLeagueFalse() {
    Prefs::SetInt(keys::kLeagueFirstStart, 1);
}
void DATA::SetNewLeague() {
    Prefs::SetInt(keys::kLeagueFirstStart, 0);
}

int DATA::GetOffroadHighScores() const {
    return Prefs::GetInt(keys::kOffroad, 0);
}
void DATA::SetOffroadHighScores(int score) {
    // Overwrites without comparing, so the caller decides whether the score is a record.
    Prefs::SetInt(keys::kOffroad, score);
}
int DATA::GetTrafficHighScores() const {
    return Prefs::GetInt(keys::kTraffic, 0);
}
void DATA::SetTrafficHighScores(int score) {
    Prefs::SetInt(keys::kTraffic, score);
}

}  // namespace game
