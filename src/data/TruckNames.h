#pragma once
#include <string>
#include <vector>

namespace game {

// The ten truck display names, in truck-index order, as one text split at "<".
inline constexpr const char* kTruckNamesText =
    "Bull Frog<Dino<Mac FLY<Drift King<Chicken<Storm<Martin<Lightning<Thunderbolt<Ranger";

// Splits a text at every separator, dropping empty entries.
std::vector<std::string> SplitNames(const std::string& text, char separator = '<');

// The display names indexed by truck index.
const std::vector<std::string>& TruckNames();

// A truck's league-points key: its display name in upper case ("MAC FLY").
std::string LeaguePointsKey(const std::string& displayName);

}  // namespace game
