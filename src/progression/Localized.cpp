/*
 * Picks a text's translation by mapping the language to a column, with English as the fallback.
 */
#include "progression/Localized.h"

namespace game {

using engine::Language;

// The numbers must follow the order of the strings in every Localized table; swapping two would
// show the wrong language without any error.
int TranslationIndex(Language language) {
    switch (language) {
        case Language::French:
            return 0;
        case Language::German:
            return 1;
        case Language::Indonesian:
            return 2;
        case Language::Portuguese:
            return 3;
        case Language::Russian:
            return 4;
        case Language::Spanish:
            return 5;
        case Language::Turkish:
            return 6;
        default:
            return -1;
    }
}

std::string Localized::In(Language language) const {
    // The negative index is tested before the array is touched.
    const int i = TranslationIndex(language);
    return i < 0 ? english : translated[static_cast<std::size_t>(i)];
}

}  // namespace game
