#include "data/StoredLevel.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace game {

int ReadStoredLevel(const std::string& key, int fallback, int lowest, int highest) {
    const int stored = engine::Prefs::GetInt(key, fallback);
    const int held = std::clamp(stored, lowest, highest);
    // Only a stored value is worth a warning; a missing key's default is the game's own.
    if (held != stored && engine::Prefs::HasKey(key))
        engine::Log::Warning("Stored \"" + key + "\" = " + std::to_string(stored) +
                             " is out of range, using " + std::to_string(held));
    return held;
}

float ReadStoredFloat(const std::string& key, float fallback, float lowest, float highest) {
    const float stored = engine::Prefs::GetFloat(key, fallback);
    const float held = std::clamp(stored, lowest, highest);
    if (held != stored && engine::Prefs::HasKey(key))
        engine::Log::Warning("Stored \"" + key + "\" = " + std::to_string(stored) +
                             " is out of range, using " + std::to_string(held));
    return held;
}

}  // namespace game
