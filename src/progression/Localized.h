#pragma once
#include <array>
#include <string>

#include "platform/device/Device.h"

namespace game {

// A text in English and the seven languages the screens translate (French, German, Indonesian,
// Portuguese, Russian, Spanish, Turkish, in that order); every other language reads English.
struct Localized {
    const char* english;
    std::array<const char*, 7> translated;

    std::string In(engine::Language language) const;
};

// Column of a language in `Localized::translated`, or -1 for English and untranslated languages.
int TranslationIndex(engine::Language language);

}  // namespace game
