#pragma once
#include <map>

#include "platform/device/Device.h"

namespace game {

// Picks the row of texts of a screen for a language: the translated row when the screen has one,
// else the English row (every language a screen does not translate reads English).
template <class Row>
const Row& ByLanguage(const std::map<engine::Language, Row>& translations, const Row& english,
                      engine::Language language) {
    auto it = translations.find(language);
    return it == translations.end() ? english : it->second;
}

}  // namespace game
