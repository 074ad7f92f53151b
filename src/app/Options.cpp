/*
 * Turns the command line into an AppOptions, or into an exit status with a message to print.
 * Parser declares the options and binds them to the caller's AppOptions, so parsing writes values
 * straight into it, after the validators have accepted the text. ParseOptions then checks the
 * speed and converts the two word options, which are first held as strings in Parser. Usage builds
 * the same Parser on throwaway options, so the help text cannot drift from what is accepted.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <sstream>

namespace app {
namespace {

// Inclusive: 100 is accepted, and ParseOptions repeats this limit in its message text, so the two
// must change together.
constexpr double kMaxSpeed = 100.0;
// Seeds feed 32-bit generators; a frame count beyond a billion would outlast any run.
constexpr std::uint64_t kMaxSeed = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kMaxFrames = 1'000'000'000'000ULL;

// A file the program will write: its folder must exist.
const CLI::Validator kWritablePath(
    [](std::string& path) -> std::string {
        // A validator returns an empty string to accept the value and an error text to refuse it.
        if (path.empty()) return "empty file name";
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        std::error_code ec;
        // A bare name such as out.json has no parent path and is meant for the current folder, so
        // the folder test is skipped for it.
        if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
            return "folder " + parent.string() + " does not exist";
        if (std::filesystem::is_directory(path, ec)) return path + " is a folder";
        return "";
    },
    "");

const CLI::Validator kLanguageCode(
    [](std::string& code) -> std::string {
        if (code.empty() || code.size() > 32) return "a language code such as en, tr or pt_BR";
        // The bytes are taken as unsigned because isalnum is undefined for negative values, which
        // a plain char can hold for non-ASCII text.
        for (unsigned char c : code)
            if (!std::isalnum(c) && c != '_' && c != '-' && c != '.' && c != '@')
                return "a language code such as en, tr or pt_BR, not '" + code + "'";
        return "";
    },
    "");

const CLI::Validator kNonEmpty(
    [](std::string& s) -> std::string { return s.empty() ? "must not be empty" : ""; }, "");

// Whole numbers without a sign (the unsigned conversion would take "-1" as the largest number)
// and no larger than `max` (the conversion would otherwise cap or wrap them without a word).
CLI::Validator WholeNumberUpTo(std::uint64_t max) {
    return CLI::Validator(
        [max](std::string& s) -> std::string {
            std::uint64_t value = 0;
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
            // Looks at the characters before the parse result, so "-1", "+5" and "12x" are all
            // refused as not being whole numbers.
            if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos)
                return "expected a whole number of 0 or more, not '" + s + "'";
            // Digits alone can still be too large. For a seed, 4294967296 parses but exceeds the
            // maximum by one, while a number beyond 64 bits makes from_chars report an error.
            if (ec != std::errc() || end != s.data() + s.size() || value > max)
                return "expected a whole number from 0 to " + std::to_string(max) + ", not " + s;
            return "";
        },
        "");
}

// Hides a library validator's description from the help text (the type name says it).
CLI::Validator Quiet(CLI::Validator v) {
    v.description("");
    return v;
}

// The options keep references to the AppOptions given here and to the two strings below, so both
// the Parser and that AppOptions must stay alive until parsing is over.
struct Parser {
    CLI::App cli{"Mudline: monster-truck racing.", "mudline"};
    // Holds the raw word; it stays empty when the option is not given, which ParseOptions uses to
    // leave the optional unset.
    std::string ads;
    std::string gameType;

    explicit Parser(AppOptions& o) {
        cli.add_flag("--headless", o.headless,
                     "No window and no sound; fixed frame time, as fast as possible");
        cli.add_option("--data-dir", o.dataDir,
                       "Folder of the preferences database (default under $XDG_DATA_HOME)")
            ->type_name("DIR")
            ->check(kNonEmpty);
        cli.add_option("--lang", o.lang, "Device language: en, fr, de, id, pt, ru, es, tr, ar, ja, ko, zh...")
            ->type_name("CODE")
            ->check(kLanguageCode);
        cli.add_option("--seed", o.seed, "Seed of every random choice")
            ->type_name("N")
            ->check(WholeNumberUpTo(kMaxSeed));
        cli.add_option("--frames", o.frames, "Quit after N frames")
            ->type_name("N")
            ->check(WholeNumberUpTo(kMaxFrames));
        cli.add_option("--report", o.reportPath, "Write a JSON report at exit")
            ->type_name("FILE")
            ->check(kWritablePath);
        cli.add_option("--quality", o.quality, "Graphics quality level")
            ->type_name("0|1|2")
            ->check(CLI::Range(0, 2));
        // No validator here: the range is checked in ParseOptions once the number has been read.
        cli.add_option("--speed", o.speed, "Game speed factor for windowed runs")->type_name("X");
        cli.add_option("--scene", o.scene, "Scene to start in (default MainMenu)")
            ->type_name("NAME")
            ->check(kNonEmpty);
        cli.add_option("--script", o.scriptPath, "Run an automation script")
            ->type_name("FILE")
            ->check(Quiet(CLI::ExistingFile));
        cli.add_option("--render-icon", o.renderIconDir,
                       "Write the desktop icons (mudline-SIZE.png) into DIR and quit")
            ->type_name("DIR");
        cli.add_option("--screenshot", o.screenshotPath, "Write what the camera shows at exit (PNG)")
            ->type_name("FILE")
            ->check(kWritablePath);
        cli.add_option("--ads", ads, "Advertising network answer (default fill, headless nofill)")
            ->type_name("fill|nofill|offline")
            ->check(Quiet(CLI::IsMember({"fill", "nofill", "offline"})));
        cli.add_option("--game-type", gameType, "Game type for a race scene started directly")
            ->type_name("career|league|endless")
            ->check(Quiet(CLI::IsMember({"career", "league", "endless"})));
    }
};

}  // namespace

std::string Usage() {
    AppOptions ignored;
    return Parser(ignored).cli.help();
}

// Leaves exitCode at -1 when the program should go on. Options parsed before an error may already
// be filled in, so a caller must look at exitCode before using them.
ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions result;
    AppOptions& o = result.options;
    Parser parser(o);
    // Returns a copy of the result, so each failing path can end with a single return statement.
    auto fail = [&](const std::string& reason) {
        result.exitCode = kUsageExitCode;
        result.message = "mudline: " + reason + "\n" + parser.cli.help();
        return result;
    };
    try {
        // CallForHelp derives from ParseError, so its handler must come first; otherwise --help
        // would end as a bad command line.
        parser.cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.exitCode = 0;
        result.message = parser.cli.help();
        return result;
    } catch (const CLI::ParseError& e) {
        return fail(e.what());
    }
    // NaN would pass both comparisons, since any comparison with it is false, so finiteness is
    // tested separately.
    if (!std::isfinite(o.speed) || o.speed <= 0 || o.speed > kMaxSpeed)
        return fail("--speed: expected a number above 0 and at most 100, not " +
                    (std::ostringstream() << o.speed).str());
    static const std::map<std::string, GameTypeOption> kGameTypes = {{"career", GameTypeOption::Career},
                                                                     {"league", GameTypeOption::League},
                                                                     {"endless", GameTypeOption::Endless}};
    if (!parser.ads.empty()) o.ads = engine::ads::ParseFill(parser.ads);
    // The lookup cannot miss, because the option's validator admits only the three words that are
    // keys of this map. A new game type needs adding in both places.
    if (!parser.gameType.empty()) o.gameType = kGameTypes.at(parser.gameType);
    return result;
}

}  // namespace app
