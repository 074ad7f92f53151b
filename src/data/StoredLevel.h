#pragma once
#include <climits>
#include <string>

namespace game {

// Reads a stored level held to its valid range: a hand-edited or damaged value outside it is
// used as the nearest valid level, with a warning naming the key. The store itself is left as it
// is, so nothing saved is rewritten behind the player's back.
int ReadStoredLevel(const std::string& key, int fallback, int lowest, int highest = INT_MAX);
// The same for a stored decimal setting.
float ReadStoredFloat(const std::string& key, float fallback, float lowest, float highest);

// Ability levels of a truck run from 1 to 10.
inline constexpr int kLowestAbilityLevel = 1;
inline constexpr int kHighestAbilityLevel = 10;
// The career has no end, but a level past a million is a damaged value, and holding it there
// keeps every sum on it (the next level, the catalogue's cycles) far from overflowing.
inline constexpr int kHighestCareerLevel = 1'000'000;
// Twelve league races; one past the last marks a finished final until the league screen settles it.
inline constexpr int kHighestLeagueLevel = 13;

}  // namespace game
