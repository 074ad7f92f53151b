#include "data/StoredLevel.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace game {

namespace {

template <class T>
T Held(const std::string& key, T stored, T lowest, T highest) {
    const T held = std::clamp(stored, lowest, highest);
    // Only a stored value is worth a warning; a missing key's default is the game's own.
    if (held != stored && engine::Prefs::HasKey(key))
        engine::Log::Warning("Stored \"" + key + "\" = " + std::to_string(stored) +
                             " is out of range, using " + std::to_string(held));
    return held;
}

}  // namespace

int ReadStoredLevel(const std::string& key, int fallback, int lowest, int highest) {
    return Held(key, engine::Prefs::GetInt(key, fallback), lowest, highest);
}

float ReadStoredFloat(const std::string& key, float fallback, float lowest, float highest) {
    return Held(key, engine::Prefs::GetFloat(key, fallback), lowest, highest);
}

}  // namespace game
