#pragma once
#include <string>

namespace engine {

// The languages the game knows how to show; anything else reads as English.
enum class Language {
    English,
    French,
    German,
    Indonesian,
    Portuguese,
    Russian,
    Spanish,
    Turkish,
    Arabic,
    Japanese,
    Korean,
    ChineseSimplified
};

class Device {
  public:
    // The device language: the override when set, else the environment's locale
    // (LC_ALL, LC_MESSAGES, LANG), else English.
    static Language GetLanguage();
    static void SetLanguageOverride(const std::string& code);   // "fr", "tr", "pt_BR"...; "" clears
    static Language LanguageFromCode(const std::string& code);  // English when unknown
    static std::string LanguageCode(Language language);         // "en", "fr", ...

    static std::string OperatingSystem();  // e.g. "Linux 6.1.0 x86_64"

    // Graphics quality 0 (lowest) to 2.
    static int QualityLevel();
    static void SetQualityLevel(int level);  // clamped; listeners (the renderer) apply it at once

    // Opens an http or https address in the browser, without a shell. Other schemes are refused
    // with a log line. Returns whether a browser was started.
    static bool OpenURL(const std::string& url);
};

}  // namespace engine
