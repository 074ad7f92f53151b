#pragma once
// A text in the languages the screens translate. English stands for every language a text has
// no translation for.
#include <array>
#include <map>
#include <string>

#include "platform/device/Device.h"

namespace game {

// Column of a language in the translation tables: fr, de, id, pt, ru, es, tr, then ar, ja, ko,
// zh for the few texts that have those; -1 for English and untranslated languages.
inline int TranslationIndex(engine::Language language) {
    switch (language) {
        case engine::Language::French:
            return 0;
        case engine::Language::German:
            return 1;
        case engine::Language::Indonesian:
            return 2;
        case engine::Language::Portuguese:
            return 3;
        case engine::Language::Russian:
            return 4;
        case engine::Language::Spanish:
            return 5;
        case engine::Language::Turkish:
            return 6;
        case engine::Language::Arabic:
            return 7;
        case engine::Language::Japanese:
            return 8;
        case engine::Language::Korean:
            return 9;
        case engine::Language::ChineseSimplified:
            return 10;
        default:
            return -1;
    }
}

// English and the seven languages every translating screen handles (fr, de, id, pt, ru, es, tr).
struct Localized {
    const char* english;
    std::array<const char*, 7> translated;

    std::string In(engine::Language language) const {
        const int i = TranslationIndex(language);
        return i < 0 || i >= 7 ? english : translated[static_cast<std::size_t>(i)];
    }
    std::string Now() const { return In(engine::Device::GetLanguage()); }
};

// The same with Arabic, Japanese, Korean and Chinese (simplified) as well.
struct Localized11 {
    const char* english;
    std::array<const char*, 11> translated;

    std::string In(engine::Language language) const {
        const int i = TranslationIndex(language);
        return i < 0 ? english : translated[static_cast<std::size_t>(i)];
    }
    std::string Now() const { return In(engine::Device::GetLanguage()); }
};

// For screens whose texts come as one row per language: the translated row when the screen has
// one, else the English row.
template <class Row>
const Row& ByLanguage(const std::map<engine::Language, Row>& translations, const Row& english,
                      engine::Language language) {
    auto it = translations.find(language);
    return it == translations.end() ? english : it->second;
}

}  // namespace game
