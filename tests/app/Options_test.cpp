/*
 * Feeds command lines to app::ParseOptions in process and checks the ParsedOptions that comes
 * back, without starting the program. Parse turns a list of strings into the argc and argv pair
 * that a real main would receive. The tests then follow the three outcomes told apart by exitCode:
 * -1 when the options can be used, 0 for help and kUsageExitCode for a refused line. Accepted
 * values are read from the options field, while help and refusals are read from the message text.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/PrefsFixture.h"

using app::AdsFill;
using app::AppOptions;
using app::GameTypeOption;
using app::ParsedOptions;

namespace {

// Takes the list by value because the program name has to go in front as argv[0]. The pointers are
// collected after that insert, since inserting moves the strings and would leave earlier c_str()
// results dangling. They point into args, so they last only until this function returns.
ParsedOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "mudline");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return app::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(OptionsTest, NoFlagsMeansTheWindowedMenuWithDefaults) {
    ParsedOptions p = Parse({});
    // An exit code of -1 means the line was accepted. This is an assert because the defaults below
    // mean nothing if parsing stopped early, and the message then says why.
    ASSERT_EQ(p.exitCode, -1) << p.message;
    const AppOptions& o = p.options;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.scene, "MainMenu");
    // For frames and quality, -1 stands for "not given". Zero could not serve, because --frames 0
    // and --quality 0 are both accepted values, as the next test shows.
    EXPECT_EQ(o.frames, -1);
    EXPECT_EQ(o.quality, -1);
    EXPECT_EQ(o.speed, 1.0);
    EXPECT_FALSE(o.ads.has_value());  // the network picks: fill in a window, nofill headless
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.gameType.has_value());
    EXPECT_TRUE(o.dataDir.empty() && o.lang.empty() && o.reportPath.empty() && o.scriptPath.empty());
}

TEST(OptionsTest, EveryFlagLandsInItsField) {
    testing_support::ScratchDir dir;
    const std::string script = dir / "s.txt";
    // The script has to exist before parsing: a --script path that names no file is refused on the
    // command line, as the table of bad lines below shows.
    testing_support::WriteFile(script, "wait 1\n");
    struct Case {
        std::vector<std::string> args;
        // A predicate instead of an expected value, because the fields have different types. The
        // generic lambdas in the table take their parameter type from this signature, and those
        // that capture do so by reference to dir and script, which outlive the table.
        std::function<bool(const AppOptions&)> holds;
    };
    // Number rows sit on the edges of the accepted ranges: 4294967295 is the largest seed and
    // 1000000000000 the largest frame count, and one more of either appears among the refused
    // lines. The --seed=0 row covers the joined spelling, and the last row checks that several
    // flags in one line do not disturb each other.
    const Case cases[] = {
        {{"--headless"}, [](auto& o) { return o.headless; }},
        {{"--data-dir", "/tmp/x y"}, [](auto& o) { return o.dataDir == "/tmp/x y"; }},
        {{"--lang", "pt_BR.UTF-8"}, [](auto& o) { return o.lang == "pt_BR.UTF-8"; }},
        {{"--seed", "4294967295"}, [](auto& o) { return o.seed == 4294967295ull; }},
        {{"--frames", "1000000000000"}, [](auto& o) { return o.frames == 1000000000000LL; }},
        {{"--seed=0"}, [](auto& o) { return o.seed == 0u; }},
        {{"--frames", "0"}, [](auto& o) { return o.frames == 0; }},
        {{"--frames", "600"}, [](auto& o) { return o.frames == 600; }},
        {{"--report", dir / "r.json"}, [&](auto& o) { return o.reportPath == dir / "r.json"; }},
        {{"--report", "relative.json"}, [](auto& o) { return o.reportPath == "relative.json"; }},
        {{"--quality", "0"}, [](auto& o) { return o.quality == 0; }},
        {{"--quality", "2"}, [](auto& o) { return o.quality == 2; }},
        {{"--speed", "2.5"}, [](auto& o) { return o.speed == 2.5; }},
        {{"--speed", "100"}, [](auto& o) { return o.speed == 100.0; }},
        {{"--scene", "Level2_3"}, [](auto& o) { return o.scene == "Level2_3"; }},
        {{"--script", script}, [&](auto& o) { return o.scriptPath == script; }},
        {{"--screenshot", dir / "shot.png"}, [&](auto& o) { return o.screenshotPath == dir / "shot.png"; }},
        {{"--ads", "nofill"}, [](auto& o) { return o.ads == AdsFill::NoFill; }},
        {{"--ads", "offline"}, [](auto& o) { return o.ads == AdsFill::Offline; }},
        {{"--game-type", "league"}, [](auto& o) { return o.gameType == GameTypeOption::League; }},
        {{"--game-type", "endless"}, [](auto& o) { return o.gameType == GameTypeOption::Endless; }},
        {{"--headless", "--frames", "3", "--lang", "tr", "--quality", "1"},
         [](auto& o) { return o.headless && o.frames == 3 && o.lang == "tr" && o.quality == 1; }},
    };
    for (const Case& c : cases) {
        ParsedOptions p = Parse(c.args);
        std::string line;
        // Rebuilds the command line as text, so a failure names the row it came from.
        for (const auto& a : c.args) line += a + " ";
        ASSERT_EQ(p.exitCode, -1) << line << "\n" << p.message;
        EXPECT_TRUE(c.holds(p.options)) << line;
    }
}

TEST(OptionsTest, ABadCommandLineGivesOneReasonLineThenUsageAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        // Text that must occur in the first line of the message: the flag, the rejected value or a
        // word of the explanation.
        const char* reasonMentions;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--frames"}, "--frames"},
        {{"--frames", "-1"}, "-1"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames", "2.5"}, "2.5"},
        {{"--seed", "-1"}, "-1"},
        {{"--seed", "0x10"}, "0x10"},
        // Out of range: refused rather than capped or wrapped.
        {{"--seed", "4294967296"}, "4294967296"},
        {{"--seed", "18446744073709551616"}, "18446744073709551616"},
        {{"--frames", "1000000000001"}, "1000000000001"},
        {{"--frames", "99999999999999999999"}, "99999999999999999999"},
        {{"--quality", "3"}, "--quality"},
        {{"--quality", "-1"}, "--quality"},
        {{"--quality", "high"}, "high"},
        {{"--speed", "0"}, "--speed"},
        {{"--speed", "-2"}, "--speed"},
        {{"--speed", "inf"}, "--speed"},
        {{"--speed", "nan"}, "--speed"},
        {{"--speed", "500"}, "--speed"},
        {{"--ads", "sometimes"}, "sometimes"},
        {{"--game-type", "arcade"}, "arcade"},
        {{"--lang", ""}, "--lang"},
        {{"--lang", "tr;rm -rf"}, "--lang"},
        {{"--scene", ""}, "--scene"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--script", "/no/such/script.txt"}, "/no/such/script.txt"},
        {{"--report", "/no/such/folder/r.json"}, "/no/such/folder"},
        {{"--report", "/tmp"}, "folder"},
        {{"--screenshot", "/no/such/folder/s.png"}, "/no/such/folder"},
        {{"--headless=maybe"}, "--headless"},
    };
    for (const Case& c : cases) {
        ParsedOptions p = Parse(c.args);
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(p.exitCode, app::kUsageExitCode);
        // The message is split at its first newline. For --bogus the part before it must start
        // with "mudline: " and contain "--bogus", and the part after it must equal Usage()
        // exactly, so an extra blank line or a second reason would fail the row.
        std::string reason = p.message.substr(0, p.message.find('\n'));
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(reason.rfind("mudline: ", 0), 0u) << reason;
        EXPECT_NE(reason.find(c.reasonMentions), std::string::npos) << reason;
        EXPECT_EQ(p.message.substr(reason.size() + 1), app::Usage());
    }
}

TEST(OptionsTest, HelpListsEveryFlagAndExitsCleanly) {
    for (const char* flag : {"--help", "-h"}) {
        ParsedOptions p = Parse({flag});
        EXPECT_EQ(p.exitCode, 0);
        // A flag added to the program has to be added to this list by hand, or its absence from
        // the help text goes unnoticed.
        for (const char* name :
             {"--headless", "--data-dir", "--lang", "--seed", "--frames", "--report", "--quality", "--speed",
              "--scene", "--script", "--screenshot", "--ads", "--game-type"})
            EXPECT_NE(p.message.find(name), std::string::npos) << name;
    }
}
