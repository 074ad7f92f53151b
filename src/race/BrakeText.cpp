/*
 * Sets the brake button's label once, at Start, so a language change while the scene runs does not
 * reach it.
 */
#include "race/BrakeText.h"

#include "race/HudLinks.h"

namespace game {

std::string BrakeText::LabelFor(engine::Language language) {
    using engine::Language;
    switch (language) {
        case Language::French:
            return "FREIN";
        case Language::German:
            return "BREMSE";
        case Language::Indonesian:
            return "REM";
        case Language::Portuguese:
            return "FREIO";
        case Language::Russian:
            return "ТОРМОЗ";
        case Language::Spanish:
            return "FRENO";
        case Language::Turkish:
            return "FREN";
        // A language without its own case gets the English word, so the label is never empty.
        default:
            return "BRAKE";
    }
}

void BrakeText::Start() {
    hud::SetText(brakeText, LabelFor(engine::Device::GetLanguage()));
}

}  // namespace game
