/*
 * Answers for the machine and the user's settings: language, system name, quality level, software
 * rendering and the opening of web addresses. What it remembers sits in one static state created
 * on first use. The quality setters note the level in effect, make their change and let
 * ApplyQuality tell the listeners only if that level moved. The language comes from the override
 * or else the environment, both read by the same parser.
 */
#include "platform/device/Device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/device/UrlLauncher.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

struct LanguageName {
    const char* code;
    Language language;
};

// Searched in both directions, code to language and back. The codes are lower case because the
// parser lowers its input before comparing.
constexpr LanguageName kLanguages[] = {
    {"en", Language::English},    {"fr", Language::French},     {"de", Language::German},
    {"id", Language::Indonesian}, {"pt", Language::Portuguese}, {"ru", Language::Russian},
    {"es", Language::Spanish},    {"tr", Language::Turkish},    {"ar", Language::Arabic},
    {"ja", Language::Japanese},   {"ko", Language::Korean},     {"zh", Language::ChineseSimplified},
};

struct DeviceState {
    std::string languageOverride;
    std::string lastOpenedURL;
    int quality = 2;
    // -1 means no override; 0 to 2 take the place of `quality` without erasing it.
    int qualityOverride = -1;
    int nextListenerId = 1;
    std::map<int, std::function<void(int)>> qualityListeners;
    bool softwareRendering = false;
    std::map<int, std::function<void(bool)>> renderingListeners;

    int EffectiveQuality() const { return qualityOverride >= 0 ? qualityOverride : quality; }
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, which a plain char above 0x7f may
    // be, hence the unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

int ClampQuality(int level, const char* what) {
    int clamped = std::clamp(level, 0, 2);
    if (clamped != level)
        Log::Warning(std::string(what) + " " + std::to_string(level) + " is out of range; using " +
                     std::to_string(clamped));
    return clamped;
}

// Listeners of every kind share one run of ids.
template <typename Listener>
int AddListener(std::map<int, Listener>& listeners, Listener listener) {
    // Ids count up from 1, so an id already removed does not come back for a later listener.
    int id = State().nextListenerId++;
    listeners.emplace(id, std::move(listener));
    return id;
}

// Tells the listeners when the level in effect has changed.
void ApplyQuality(int before) {
    DeviceState& s = State();
    int now = s.EffectiveQuality();
    // With an override of 0 in force, changing the quality from 2 to 1 leaves 0 in effect, so
    // nobody is told.
    if (now == before) return;
    Log::Info("Quality level " + std::to_string(now));
    auto listeners = s.qualityListeners;  // a listener may add or remove listeners
    // A listener removed by another during this round is still called, since the copy holds it.
    for (auto& [id, listener] : listeners) listener(now);
}

}  // namespace

Language Device::LanguageFromCode(const std::string& code) {
    // "pt_BR.UTF-8@euro" → language "pt", region "br"; "zh-Hant" → "zh", "hant".
    std::string s = code.substr(0, code.find_first_of(".@"));
    s.erase(0, s.find_first_not_of(" \t"));
    // A blank code is already empty here: npos + 1 wraps to 0, and erase(0) is valid on an empty
    // string.
    s.erase(s.find_last_not_of(" \t") + 1);
    std::size_t cut = s.find_first_of("_-");
    std::string language = Lower(s.substr(0, cut));
    std::string region = cut == std::string::npos ? "" : Lower(s.substr(cut + 1));
    if (language == "in") language = "id";  // the old code for Indonesian, still sent by some systems
    if (language == "zh") {
        // Only the simplified script is shown; the traditional regions read English.
        std::string script = region.substr(0, region.find_first_of("_-"));
        // Only the first part after the language decides: "zh-Hans-TW" gives "hans" and so
        // simplified Chinese, while "zh_TW" gives "tw" and so English.
        bool traditional = script == "tw" || script == "hk" || script == "mo" || script == "hant";
        return traditional ? Language::English : Language::ChineseSimplified;
    }
    for (const LanguageName& name : kLanguages)
        if (language == name.code) return name.language;
    return Language::English;  // includes "C" and "POSIX"
}

std::string Device::LanguageCode(Language language) {
    for (const LanguageName& name : kLanguages)
        if (name.language == language) return name.code;
    return "en";
}

void Device::SetLanguageOverride(const std::string& code) {
    State().languageOverride = code;
}

Language Device::GetLanguage() {
    const std::string& forced = State().languageOverride;
    // An override wins even when its code is unknown: "xx" gives English without a look at the
    // environment.
    if (!forced.empty()) return LanguageFromCode(forced);
    // The POSIX order: LC_ALL wins over LC_MESSAGES, which wins over LANG.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && value[0]) return LanguageFromCode(value);
    // Reached when all three variables are unset or empty; one holding an unknown code has already
    // answered English.
    return Language::English;
}

std::string Device::OperatingSystem() {
    utsname name{};
    if (::uname(&name) != 0) return "Unknown OS";
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

int Device::QualityLevel() {
    return State().EffectiveQuality();
}

void Device::SetQualityLevel(int level) {
    DeviceState& s = State();
    int before = s.EffectiveQuality();
    s.quality = ClampQuality(level, "Quality level");
    ApplyQuality(before);
}

void Device::SetQualityOverride(int level) {
    DeviceState& s = State();
    int before = s.EffectiveQuality();
    // Any negative level lifts the override, and the level kept in `quality` counts again.
    s.qualityOverride = level < 0 ? -1 : ClampQuality(level, "Forced quality level");
    ApplyQuality(before);
}

int Device::AddQualityListener(std::function<void(int)> listener) {
    return AddListener(State().qualityListeners, std::move(listener));
}

void Device::RemoveQualityListener(int id) {
    State().qualityListeners.erase(id);
}

bool Device::SoftwareRendering() {
    return State().softwareRendering;
}

void Device::SetSoftwareRendering(bool software) {
    DeviceState& s = State();
    // Setting the same value again returns here, so listeners hear only real changes.
    if (s.softwareRendering == software) return;
    s.softwareRendering = software;
    auto listeners = s.renderingListeners;  // a listener may add or remove listeners
    for (auto& [id, listener] : listeners) listener(software);
}

int Device::AddRenderingListener(std::function<void(bool)> listener) {
    return AddListener(State().renderingListeners, std::move(listener));
}

void Device::RemoveRenderingListener(int id) {
    State().renderingListeners.erase(id);
}

bool Device::IsOpenableURL(const std::string& url) {
    return UrlLauncher::IsOpenable(url);
}

std::string Device::LastOpenedURL() {
    return State().lastOpenedURL;
}

bool Device::OpenURL(const std::string& url) {
    if (!UrlLauncher::IsOpenable(url)) {
        // Shown escaped: the address may hold control characters meant to forge log lines.
        std::string shown;
        // Shows at most 200 bytes. The unsigned char keeps bytes above 0x7f positive, so both
        // digit lookups below stay within the 16 digits.
        for (unsigned char c : url.substr(0, 200)) {
            if (c >= 0x20 && c < 0x7f) {
                shown += static_cast<char>(c);
            } else {
                static const char kHex[] = "0123456789abcdef";
                // A newline, 0x0a, becomes \x0a: the high half is 0 and the low half 10, the digit
                // "a".
                shown += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
            }
        }
        Log::Warning("Refused to open \"" + shown + "\": only http and https addresses are opened");
        return false;
    }
    // Recorded before the launch is tried, so LastOpenedURL also reports an accepted address that
    // no browser was started for.
    State().lastOpenedURL = url;
    const Engine* engine = Engine::TryGet();
    // Without an engine only the display check decides; a headless engine stops the launch even
    // where a display exists.
    if ((engine && engine->headless()) || !UrlLauncher::HasDisplay()) {
        Log::Info("Open URL (no browser in this run): " + url);
        return false;
    }
    std::string error;
    if (!UrlLauncher::Launch(url, error)) {
        Log::Warning("Could not open " + url + " (" + error + ")");
        return false;
    }
    Log::Info("Opened " + url);
    return true;
}

}  // namespace engine
