#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ads/TestAdNetwork.h"

namespace app {

// How the offline advertising network answers requests.
using AdsFill = engine::ads::Fill;
// A game type to start in directly (with --scene), as the menu would set it.
enum class GameTypeOption { Career, League, Endless };

// Everything the command line can set. Values not given keep these defaults.
struct AppOptions {
    bool headless = false;
    std::string dataDir;  // "" = the default data folder
    std::string lang;     // "" = the environment's locale
    std::optional<std::uint64_t> seed;
    long long frames = -1;  // quit after this many frames; -1 = run until asked to quit
    std::string reportPath;
    int quality = -1;  // -1 = the game chooses
    double speed = 1.0;
    std::string scene = "MainMenu";
    std::string scriptPath;
    std::string screenshotPath;
    // Not given: fill in a window, nofill headless (the test network's own default).
    std::optional<AdsFill> ads;
    std::optional<GameTypeOption> gameType;
    // Writes the desktop icons (the first truck at the usual sizes) into this folder and quits.
    std::string renderIconDir;
};

struct ParsedOptions {
    AppOptions options;
    // -1: go on and run; otherwise exit at once with this status after printing `message`
    // (0 after --help, 2 for a bad command line).
    int exitCode = -1;
    std::string message;
};

inline constexpr int kUsageExitCode = 2;

ParsedOptions ParseOptions(int argc, const char* const* argv);
std::string Usage();

}  // namespace app
