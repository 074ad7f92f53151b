/*
 * Turns the packed name text into a list indexed by truck, and a name into its points key.
 */
#include "data/TruckNames.h"

#include <cctype>

namespace game {

std::vector<std::string> SplitNames(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::string current;
    for (char c : text) {
        if (c == separator) {
            if (!current.empty()) out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last entry has no separator after it, so without this push "Ranger" would be missing.
    if (!current.empty()) out.push_back(current);
    return out;
}

const std::vector<std::string>& TruckNames() {
    // Split once, on the first call; later calls return the same list.
    static const std::vector<std::string> names = SplitNames(kTruckNamesText);
    return names;
}

std::string LeaguePointsKey(const std::string& displayName) {
    std::string key = displayName;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace game
