#pragma once
#include <functional>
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

    // Graphics quality 0 (lowest) to 2 (the start value).
    static int QualityLevel();
    static void SetQualityLevel(int level);  // clamped; listeners (the renderer) apply it at once
    // A level forced from the command line wins over SetQualityLevel until cleared with -1.
    static void SetQualityOverride(int level);
    // Called with the new level whenever the level in effect changes. Returns an id for removal.
    static int AddQualityListener(std::function<void(int)> listener);
    static void RemoveQualityListener(int id);

    // Whether the screen is drawn by a rasteriser that runs on the processor (llvmpipe,
    // SwiftShader...). Known once the renderer has made its context (false before); listeners
    // hear each change, so a quality picked before the first frame can follow it.
    static bool SoftwareRendering();
    static void SetSoftwareRendering(bool software);  // the renderer, with each new context
    static int AddRenderingListener(std::function<void(bool software)> listener);
    static void RemoveRenderingListener(int id);

    // Opens an http or https address in the browser, without a shell. Other schemes are refused
    // with a log line. Returns whether a browser was started.
    // In headless runs, or with no display to show a browser on, an accepted address is only
    // logged (and false is returned).
    static bool OpenURL(const std::string& url);
    // Whether OpenURL would accept the address: http or https, a host, no spaces or control characters.
    static bool IsOpenableURL(const std::string& url);
    // The last address OpenURL accepted (launched or only logged), for scripts and tests.
    static std::string LastOpenedURL();
};

}  // namespace engine
