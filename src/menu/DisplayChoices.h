#pragma once
#include <string>
#include <vector>

#include "platform/device/Device.h"

// The language and graphics quality the player picks in the settings screen. Each is stored as a
// choice, 0 for automatic (the device language; the quality the menu picks by the system's
// version), and applied at once. A language or quality given on the command line wins at start.
namespace game::display {

// The languages offered after "automatic", in the order the settings screen steps through them.
const std::vector<engine::Language>& OfferedLanguages();

// Stored choices, held to their ranges (an out-of-range value reads as automatic, with a log line).
int LanguageChoice();  // 0 automatic, else 1 + index into OfferedLanguages()
int QualityChoice();   // 0 automatic, else 1 + the quality level 0..2
constexpr int kLanguageChoices = 13;
constexpr int kQualityChoices = 4;

// Stores a choice and applies it at once.
void ChooseLanguage(int choice);
void ChooseQuality(int choice);

// At start-up: applies the stored choices the command line did not override.
void ApplyStoredChoices(bool languageGivenOnCommandLine, bool qualityGivenOnCommandLine);

// What the settings screen shows for a choice: the language's own name, or the quality's name in
// the current language.
std::string LanguageChoiceName(int choice, engine::Language shownIn);
std::string QualityChoiceName(int choice, engine::Language shownIn);

}  // namespace game::display
