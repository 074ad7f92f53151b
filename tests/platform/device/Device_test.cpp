/*
 * Exercises the Device functions and UrlLauncher: language choice, system name, quality level, and
 * which web addresses are opened and how. Device keeps its overrides, quality level and last
 * address in state shared by the whole process, so the fixtures put back what a test changes, and
 * environment edits go through a guard that restores them. Most tests walk a table of cases in
 * order, and the quality steps build on one another. The launch tests place a script named
 * xdg-open on PATH and read back the arguments it wrote, which shows what a real handler would
 * receive.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/utsname.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/device/UrlLauncher.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"
#include "support/PrefsFixture.h"

using engine::Device;
using engine::Language;
using engine::Log;

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class EnvironmentGuard {
  public:
    // An empty optional unsets the variable, while an optional holding an empty string sets it to
    // nothing. The two are different inputs to the code under test, so callers must pick the one
    // they mean.
    void Set(const char* name, const std::optional<std::string>& value) {
        // Only the first Set of a name saves the old value. A second save would record the test's
        // own setting, and the destructor would then restore that instead of what the process
        // started with.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    // Variables that did not exist before are unset again rather than left behind empty.
    ~EnvironmentGuard() {
        for (auto& [name, value] : saved_)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class DeviceTest : public ::testing::Test {
  protected:
    // These settings outlive the test object, so a forced language or quality would leak into the
    // next test. The quality test depends on this, as it expects to start at level 2.
    void TearDown() override {
        Device::SetLanguageOverride("");
        Device::SetQualityOverride(-1);
        Device::SetQualityLevel(2);
    }
    EnvironmentGuard env_;
};

}  // namespace

// The region or script matters only for Chinese: zh alone, CN, SG and Hans give the simplified
// form, while TW, HK and Hant fall back to English. Encoding and modifier suffixes such as .UTF-8
// and @euro are ignored, and so is case. The codes "french" and "f" must not match French, so a
// bare prefix comparison would fail here.
TEST_F(DeviceTest, LocaleCodesMapToTheGamesLanguages) {
    struct Case {
        const char* code;
        Language expected;
    };
    const Case cases[] = {
        {"en", Language::English},
        {"en_US.UTF-8", Language::English},
        {"fr_FR.UTF-8", Language::French},
        {"fr_CA", Language::French},
        {"de_DE@euro", Language::German},
        {"de-AT", Language::German},
        {"id_ID", Language::Indonesian},
        {"in_ID", Language::Indonesian},
        {"pt_BR.UTF-8", Language::Portuguese},
        {"pt_PT", Language::Portuguese},
        {"ru_RU.KOI8-R", Language::Russian},
        {"es_MX", Language::Spanish},
        {"tr_TR.UTF-8", Language::Turkish},
        {"TR", Language::Turkish},
        {"ar_EG", Language::Arabic},
        {"ja_JP.eucJP", Language::Japanese},
        {"ko_KR", Language::Korean},
        {"zh_CN", Language::ChineseSimplified},
        {"zh_CN.UTF-8", Language::ChineseSimplified},
        {"zh_SG", Language::ChineseSimplified},
        {"zh-Hans-CN", Language::ChineseSimplified},
        {"zh", Language::ChineseSimplified},
        {"zh_TW", Language::English},
        {"zh-Hant", Language::English},
        {"zh_HK.UTF-8", Language::English},
        {"C", Language::English},
        {"POSIX", Language::English},
        {"C.UTF-8", Language::English},
        {"", Language::English},
        {"it_IT", Language::English},
        {"nl", Language::English},
        {"french", Language::English},
        {"f", Language::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Device::LanguageFromCode(c.code), c.expected) << "'" << c.code << "'";
}

TEST_F(DeviceTest, EveryLanguageCodeReadsBackAsItsLanguage) {
    // The loop relies on the languages being numbered without gaps from 0 up to ChineseSimplified.
    // A language added after that one is not covered until this bound moves.
    for (int i = 0; i <= static_cast<int>(Language::ChineseSimplified); ++i) {
        auto language = static_cast<Language>(i);
        std::string code = Device::LanguageCode(language);
        EXPECT_EQ(code.size(), 2u);
        EXPECT_EQ(Device::LanguageFromCode(code), language) << code;
    }
}

// Each case sets all three variables and the override, so nothing carries over from the case
// before. The first variable that is set and not empty decides, even when it names no language:
// LC_ALL "C" gives English although LANG says fr_FR. An unknown override behaves likewise, so "xx"
// gives English and does not fall through to LANG.
TEST_F(DeviceTest, TheOverrideBeatsTheEnvironmentWhichFollowsThePosixOrder) {
    struct Case {
        const char* name;
        std::optional<std::string> lcAll, lcMessages, lang;
        const char* override_;
        Language expected;
    };
    const Case cases[] = {
        {"nothing set", std::nullopt, std::nullopt, std::nullopt, "", Language::English},
        {"LANG alone", std::nullopt, std::nullopt, "tr_TR.UTF-8", "", Language::Turkish},
        {"LC_MESSAGES over LANG", std::nullopt, "de_DE", "tr_TR", "", Language::German},
        {"LC_ALL over both", "ja_JP", "de_DE", "tr_TR", "", Language::Japanese},
        {"empty LC_ALL is skipped", "", "ru_RU", "tr_TR", "", Language::Russian},
        {"C locale is English", "C", std::nullopt, "fr_FR", "", Language::English},
        {"override first", "ja_JP", "de_DE", "tr_TR", "pt_BR", Language::Portuguese},
        {"unknown override is English", std::nullopt, std::nullopt, "fr_FR", "xx", Language::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env_.Set("LC_ALL", c.lcAll);
        env_.Set("LC_MESSAGES", c.lcMessages);
        env_.Set("LANG", c.lang);
        Device::SetLanguageOverride(c.override_);
        EXPECT_EQ(Device::GetLanguage(), c.expected);
    }
}

// The expected text is built from uname at run time, so the test holds on whichever kernel and
// machine it runs.
TEST_F(DeviceTest, OperatingSystemNamesKernelReleaseAndMachine) {
    utsname name{};
    ASSERT_EQ(::uname(&name), 0);
    EXPECT_EQ(Device::OperatingSystem(), std::string(name.sysname) + " " + name.release + " " + name.machine);
}

// Two values are at work: the level that was set and an optional forced one that hides it.
// Listeners are told when the resulting level changes, not when a setter is called, and adding a
// listener reports nothing by itself.
TEST_F(DeviceTest, QualityIsClampedAndListenersHearOnlyChangesInEffect) {
    std::vector<int> heard;
    int id = Device::AddQualityListener([&](int level) { heard.push_back(level); });
    EXPECT_EQ(Device::QualityLevel(), 2);

    struct Step {
        const char* what;
        std::function<void()> act;
        int level;
        std::vector<int> heardAfter;
    };
    // The steps are cumulative, so their order matters. Setting 1 while 0 is forced leaves 0 in
    // effect and tells nobody, but the 1 is remembered: clearing the force brings it back and
    // reports it. Out-of-range values are clamped to 0 to 2, so -5 becomes 0, and 9 or a forced 7
    // becomes 2.
    const Step steps[] = {
        {"set 1", [] { Device::SetQualityLevel(1); }, 1, {1}},
        {"same again", [] { Device::SetQualityLevel(1); }, 1, {1}},
        {"below range", [] { Device::SetQualityLevel(-5); }, 0, {1, 0}},
        {"above range", [] { Device::SetQualityLevel(9); }, 2, {1, 0, 2}},
        {"forced 0", [] { Device::SetQualityOverride(0); }, 0, {1, 0, 2, 0}},
        {"set while forced", [] { Device::SetQualityLevel(1); }, 0, {1, 0, 2, 0}},
        {"force cleared: the set level", [] { Device::SetQualityOverride(-1); }, 1, {1, 0, 2, 0, 1}},
        {"forced above range", [] { Device::SetQualityOverride(7); }, 2, {1, 0, 2, 0, 1, 2}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(Device::QualityLevel(), s.level);
        EXPECT_EQ(heard, s.heardAfter);
    }
    // The listener writes to a local vector, so it must be gone before the test returns. The next
    // two calls move the level from 2 to 1 and then to 0, yet the vector must stay at six entries.
    Device::RemoveQualityListener(id);
    Device::SetQualityOverride(-1);
    Device::SetQualityLevel(0);
    EXPECT_EQ(heard.size(), steps[std::size(steps) - 1].heardAfter.size());
}

TEST_F(DeviceTest, OnlyWellFormedWebAddressesAreOpenable) {
    struct Case {
        // This is a std::string and not a C string because one case holds a NUL byte. Its explicit
        // length of 22 covers the 20 characters of the address, the NUL and the x; without it the
        // text would stop at the slash and be openable.
        std::string url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com", true},
        {"http://example.com/path?q=1&r=2#frag", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"https://user@example.com:8443/x", true},
        {"https://play.google.com/store/apps/details?id=com.example.game", true},
        {"https://example.com/a%20b", true},
        {"", false},
        {"example.com", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:80/", false},
        {"https:example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n[warning] forged", false},
        {"https://example.com/\t", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
        {"https://exämple.com", false},
        {"https://example.com/" + std::string(9000, 'a'), false},
        {"-https://example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::IsOpenableURL(c.url), c.openable) << "'" << c.url << "'";
}

class DeviceEngineTest : public testing_support::EngineTest {};

// In a headless run OpenURL returns false even for a good address, but still remembers and logs
// it. A refused address leaves LastOpenedURL alone, and its newline is logged as the four
// characters \x0a so that one refusal cannot look like two log lines.
TEST_F(DeviceEngineTest, HeadlessRunsOnlyLogTheAddressAndRefusalsAreLoggedEscaped) {
    Log::Clear();
    EXPECT_FALSE(Device::OpenURL("https://example.com/store"));
    EXPECT_EQ(Device::LastOpenedURL(), "https://example.com/store");
    EXPECT_TRUE(Log::Contains("https://example.com/store"));

    EXPECT_FALSE(Device::OpenURL("file:///etc/passwd\n[error] forged line"));
    EXPECT_EQ(Device::LastOpenedURL(), "https://example.com/store");
    auto lines = Log::Lines();
    ASSERT_FALSE(lines.empty());
    const auto& refusal = lines.back();
    EXPECT_EQ(refusal.level, Log::Level::Warning);
    EXPECT_NE(refusal.text.find("file:///etc/passwd\\x0a[error]"), std::string::npos) << refusal.text;
    EXPECT_EQ(refusal.text.find('\n'), std::string::npos);
}

// A stand-in for the desktop's URL handler that records its arguments in a file.
class FakeHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string script = dir_ / "xdg-open";
        // The script writes the argument count and the first argument to a temporary name and then
        // renames it, so a reader that sees args.txt sees it complete. It calls mv by its full
        // path because PATH will hold only the scratch folder.
        testing_support::WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + Out() +
                                               ".tmp\"\n/bin/mv \"" + Out() + ".tmp\" \"" + Out() + "\"\n");
        ::chmod(script.c_str(), 0755);
        env_.Set("PATH", dir_.path());
    }
    std::string Out() const { return dir_ / "args.txt"; }
    // What the handler was given, once it has run ("" if it did not run within the wait).
    std::string HandlerArgs(int waitMs) {
        // Looks every 10 ms, so 5000 allows 500 tries and 200 allows 20. Removing the file
        // afterwards keeps one case's arguments from being taken for the next one's.
        for (int i = 0; i < waitMs / 10 && !std::filesystem::exists(Out()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::string args = testing_support::ReadFile(Out());
        std::filesystem::remove(Out());
        return args;
    }
    // Members are destroyed in reverse order, so env_ restores PATH before the folder it points to
    // goes away.
    testing_support::ScratchDir dir_;
    EnvironmentGuard env_;
};

// The handler gets the address as one argument, untouched: no shell sees it.
TEST_F(FakeHandlerTest, TheAddressReachesTheHandlerAsOneUninterpretedArgument) {
    // A shell would expand or split on the $( ), backticks, &, ; and | in this address. The
    // handler must report a count of 1 and the same text back.
    const std::string url = "https://example.com/?a=1&b=$(touch " + dir_.path() + "/pwned);`id`|x>y";
    std::string error;
    ASSERT_TRUE(engine::UrlLauncher::Launch(url, error)) << error;
    EXPECT_EQ(HandlerArgs(5000), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));

    // With no handler to be found, Launch itself must return false and name the program in the
    // error.
    env_.Set("PATH", dir_ / "nowhere");
    EXPECT_FALSE(engine::UrlLauncher::Launch(url, error));
    EXPECT_NE(error.find("xdg-open"), std::string::npos);
}

// A launch needs DISPLAY or WAYLAND_DISPLAY to be non-empty, an openable address and no headless
// engine. The engine lives only for its own case, so the other cases also show that OpenURL works
// with no engine at all.
TEST_F(FakeHandlerTest, ABrowserIsStartedOnlyForAGoodAddressOnADesktopOutsideHeadlessRuns) {
    struct Case {
        const char* name;
        std::optional<std::string> display, wayland;
        bool headlessEngine;
        std::string url;
        bool launched;
    };
    const Case cases[] = {
        {"X11 desktop", ":99", std::nullopt, false, "https://example.com/a", true},
        {"Wayland desktop", std::nullopt, "wayland-0", false, "http://example.com/b", true},
        {"no desktop", std::nullopt, std::nullopt, false, "https://example.com/c", false},
        {"empty display", "", "", false, "https://example.com/d", false},
        {"headless run", ":99", std::nullopt, true, "https://example.com/e", false},
        {"refused address", ":99", std::nullopt, false, "file:///etc/passwd", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env_.Set("DISPLAY", c.display);
        env_.Set("WAYLAND_DISPLAY", c.wayland);
        std::unique_ptr<engine::Engine> engine;
        if (c.headlessEngine) {
            engine::EngineConfig config;
            config.headless = true;
            engine = std::make_unique<engine::Engine>(config);
        }
        EXPECT_EQ(Device::OpenURL(c.url), c.launched);
        // Proving that nothing was started means waiting out the full time, so the negative cases
        // use a short 200 ms.
        EXPECT_EQ(HandlerArgs(c.launched ? 5000 : 200), c.launched ? "1\n" + c.url + "\n" : "");
    }
}
