/*
 * Turns the player's stored language and quality choices into device overrides, and gives the
 * names shown for them. In a choice 0 means automatic, so the real entries are shifted up by one
 * and shifted back on the way to the device. ChooseLanguage and ChooseQuality check the range,
 * store, then apply; at start-up ApplyStoredChoices reads the same keys back through StoredChoice,
 * which turns a bad value into 0.
 */
#include "menu/DisplayChoices.h"

#include <array>
#include <map>

#include "data/Localized.h"
#include "data/PrefKeys.h"
#include "menu/MenuController.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace game::display {

namespace {

using engine::Device;
using engine::Language;

// With a count of 4, a stored 4 or -1 is logged and read as 0. The stored value itself is not
// corrected, so the next read warns again.
int StoredChoice(const char* key, int count) {
    const int choice = engine::Prefs::GetInt(key, 0);
    if (choice >= 0 && choice < count) return choice;
    engine::Log::Warning(std::string("Stored ") + key + " choice " + std::to_string(choice) +
                         " is out of range; automatic is used");
    return 0;
}

// Expects a choice already held to its range, since the index is not checked here: 1 takes entry
// 0, English, and 12 takes entry 11, simplified Chinese.
void ApplyLanguage(int choice) {
    Device::SetLanguageOverride(choice == 0 ? std::string()
                                            : Device::LanguageCode(OfferedLanguages()[choice - 1]));
}

void ApplyQuality(int choice) {
    if (choice == 0) {
        // Automatic has no fixed level to hand over, so the level is worked out anew from the
        // device. Choices 1 to 3 become override levels 0 to 2 below.
        Device::SetQualityOverride(-1);
        Device::SetQualityLevel(MenuController::AutomaticQuality());
    } else {
        Device::SetQualityOverride(choice - 1);
    }
}

struct ChoiceTexts {
    const char *automatic, *low, *medium, *high;
};
const ChoiceTexts kEnglish{"AUTOMATIC", "LOW", "MEDIUM", "HIGH"};
// English has no row because its texts go to ByLanguage as a separate argument. Arabic, Japanese,
// Korean and simplified Chinese are offered as languages but have no row either.
const std::map<Language, ChoiceTexts> kTranslations{
    {Language::French, {"AUTOMATIQUE", "BASSE", "MOYENNE", "HAUTE"}},
    {Language::German, {"AUTOMATISCH", "NIEDRIG", "MITTEL", "HOCH"}},
    {Language::Indonesian, {"OTOMATIS", "RENDAH", "SEDANG", "TINGGI"}},
    {Language::Portuguese, {"AUTOMÁTICO", "BAIXA", "MÉDIA", "ALTA"}},
    {Language::Russian, {"АВТО", "НИЗКОЕ", "СРЕДНЕЕ", "ВЫСОКОЕ"}},
    {Language::Spanish, {"AUTOMÁTICO", "BAJA", "MEDIA", "ALTA"}},
    {Language::Turkish, {"OTOMATİK", "DÜŞÜK", "ORTA", "YÜKSEK"}},
};

}  // namespace

const std::vector<Language>& OfferedLanguages() {
    // The position is what gets stored, so reordering or inserting entries changes the meaning of
    // choices already saved. A new language goes at the end, together with its name in kOwnNames
    // and a higher kLanguageChoices.
    static const std::vector<Language> languages{
        Language::English,    Language::French,   Language::German,  Language::Indonesian,
        Language::Portuguese, Language::Russian,  Language::Spanish, Language::Turkish,
        Language::Arabic,     Language::Japanese, Language::Korean,  Language::ChineseSimplified};
    return languages;
}

int LanguageChoice() {
    return StoredChoice(keys::kLanguageChoice, kLanguageChoices);
}
int QualityChoice() {
    return StoredChoice(keys::kQualityChoice, kQualityChoices);
}

// An out-of-range choice is ignored: nothing is stored and the current language stays.
void ChooseLanguage(int choice) {
    if (choice < 0 || choice >= kLanguageChoices) return;
    engine::Prefs::SetInt(keys::kLanguageChoice, choice);
    ApplyLanguage(choice);
}

void ChooseQuality(int choice) {
    if (choice < 0 || choice >= kQualityChoices) return;
    engine::Prefs::SetInt(keys::kQualityChoice, choice);
    ApplyQuality(choice);
}

void ApplyStoredChoices(bool languageGivenOnCommandLine, bool qualityGivenOnCommandLine) {
    // A stored 0 applies nothing here, so the device keeps the language or quality it started
    // with.
    if (!languageGivenOnCommandLine)
        if (int choice = LanguageChoice(); choice != 0) ApplyLanguage(choice);
    if (!qualityGivenOnCommandLine)
        if (int choice = QualityChoice(); choice != 0) ApplyQuality(choice);
}

std::string LanguageChoiceName(int choice, Language shownIn) {
    // Runs parallel to OfferedLanguages: choice 8 reads entry 7, "Türkçe", in both lists.
    static constexpr std::array<const char*, 12> kOwnNames{
        "English", "Français", "Deutsch", "Bahasa Indonesia", "Português", "Русский",
        "Español", "Türkçe",   "العربية", "日本語",           "한국어",    "简体中文"};
    if (choice <= 0 || choice >= kLanguageChoices)
        return ByLanguage(kTranslations, kEnglish, shownIn).automatic;
    return kOwnNames[static_cast<std::size_t>(choice - 1)];
}

std::string QualityChoiceName(int choice, Language shownIn) {
    const ChoiceTexts& t = ByLanguage(kTranslations, kEnglish, shownIn);
    switch (choice) {
        case 1:
            return t.low;
        case 2:
            return t.medium;
        case 3:
            return t.high;
        // Takes 0 and also values outside 0..3.
        default:
            return t.automatic;
    }
}

}  // namespace game::display
