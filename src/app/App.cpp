#include "app/App.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/AdsReport.h"
#include "app/LeagueReport.h"
#include "app/MenuReport.h"
#include "app/QuitOnSignal.h"
#include "app/RaceReport.h"
#include "app/RenderIcons.h"
#include "app/Report.h"
#include "app/ReportSections.h"
#include "app/ResultReport.h"
#include "app/SaveNotice.h"
#include "app/StartScenes.h"
#include "app/TrafficReport.h"
#include "app/automation/GameScriptActions.h"
#include "app/automation/Script.h"
#include "app/automation/ScriptRunner.h"
#include "content/league/LeagueScreens.h"
#include "content/menu/MenuScene.h"
#include "content/scenes/RaceScenes.h"
#include "garage/UpgradeMenu.h"
#include "menu/DisplayChoices.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UI.h"

namespace app {
namespace {

constexpr std::uintmax_t kMaxScriptBytes = 1024 * 1024;

int UsageError(const std::string& reason) {
    std::cerr << "mudline: " << reason << "\n" << Usage();
    return kUsageExitCode;
}

// Reads and parses the script; prints every malformed line and returns nothing when any is.
std::optional<Script> LoadScript(const std::string& path) {
    // Only a plain file of sane size: a device such as /dev/zero would never end.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::is_regular_file(status)) {
        std::cerr << "mudline: script " << path << " is not a regular file\n";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxScriptBytes) {
        std::cerr << "mudline: script " << path << " is larger than " << kMaxScriptBytes / (1024 * 1024)
                  << " MiB\n";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string source(kMaxScriptBytes + 1, '\0');
    in.read(source.data(), static_cast<std::streamsize>(source.size()));
    if (in.bad() || (!in && !in.eof())) {
        std::cerr << "mudline: cannot read script " << path << "\n";
        return std::nullopt;
    }
    source.resize(static_cast<std::size_t>(in.gcount()));
    if (source.size() > kMaxScriptBytes) {  // it grew while being read
        std::cerr << "mudline: script " << path << " is larger than " << kMaxScriptBytes / (1024 * 1024)
                  << " MiB\n";
        return std::nullopt;
    }
    ParseResult parsed = ParseScript(source);
    if (!parsed.errors.empty()) {
        for (const ScriptError& e : parsed.errors)
            std::cerr << path << ":" << e.line << ": " << e.message << "\n";
        return std::nullopt;
    }
    return std::move(parsed.script);
}

// After the run: 1 when the script had failures or did not get to its end.
int ScriptStatus(const ScriptRunner& runner, const std::string& path) {
    if (!runner.finished()) {
        std::cerr << "mudline: script " << path << " stopped before its last step (frame limit or quit)\n";
        return 1;
    }
    if (!runner.failures().empty()) {
        std::cerr << "mudline: script " << path << ": " << runner.failures().size() << " step(s) failed\n";
        return 1;
    }
    return 0;
}

// A window needs a display server, or a video driver the user chose.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

const char* GameTypeText(const std::optional<GameTypeOption>& type) {
    if (!type) return "";
    switch (*type) {
        case GameTypeOption::Career:
            return "career";
        case GameTypeOption::League:
            return "league";
        case GameTypeOption::Endless:
            return "endless";
    }
    return "";
}

}  // namespace

int Main(int argc, const char* const* argv) {
    ParsedOptions parsed = ParseOptions(argc, argv);
    if (parsed.exitCode >= 0) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    return RunApp(parsed.options);
}

int RunApp(const AppOptions& options) {
    if (!options.renderIconDir.empty()) return RenderIcons(options.renderIconDir);
    content::RegisterRaceScenes(static_cast<std::uint32_t>(options.seed.value_or(1)));
    content::RegisterLeagueScreens();
    content::RegisterMenuScene();
    game::UpgradeMenu::SeedOffers(static_cast<std::uint32_t>(options.seed.value_or(1)));  // repeatable offers
    RegisterStartScenes();
    if (!engine::SceneManager::IsRegistered(options.scene))
        return UsageError("--scene: there is no scene named '" + options.scene + "'");
    const auto& races = content::RaceSceneNames();
    if (options.gameType && std::find(races.begin(), races.end(), options.scene) == races.end())
        return UsageError("--game-type applies to race scenes only, not '" + options.scene + "'");
    std::optional<Script> script;
    if (!options.scriptPath.empty()) {
        script = LoadScript(options.scriptPath);
        if (!script) return kUsageExitCode;
    }

    bool headless = options.headless;
    if (!headless && !HasDisplay()) {
        // A run that ends by itself can go on without a window; a game to play cannot.
        if (options.frames < 0 && options.scriptPath.empty()) {
            std::cerr << "mudline: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                         "run with --headless, or set DISPLAY\n";
            return 1;
        }
        engine::Log::Warning("No display: running headless");
        headless = true;
    }

    if (!options.lang.empty()) engine::Device::SetLanguageOverride(options.lang);
    if (options.quality >= 0) engine::Device::SetQualityOverride(options.quality);
    engine::Log::Info("Mudline on " + engine::Device::OperatingSystem() + ", language " +
                      engine::Device::LanguageCode(engine::Device::GetLanguage()) +
                      (options.seed ? ", seed " + std::to_string(*options.seed) : std::string()));
    // A second game on the same folder would overwrite the first one's progress; a bounded
    // headless run (a test or a tool) may still read it.
    const bool boundedHeadless = headless && (options.frames >= 0 || !options.scriptPath.empty());
    engine::Prefs::Open(options.dataDir, boundedHeadless);
    if (engine::Prefs::IsBusy()) {
        std::cerr << "mudline: the game is already running on this data folder ("
                  << (options.dataDir.empty() ? engine::DataDirectory::Default() : options.dataDir) << ")\n";
        return 1;
    }
    // The language and quality picked in the settings, unless the command line chose for this run.
    game::display::ApplyStoredChoices(!options.lang.empty(), options.quality >= 0);

    int status = 0;
    {
        engine::EngineConfig config;
        config.headless = headless;
        engine::Engine engine(config);
        engine.System<QuitOnSignal>();
        // Every system exists before the first frame, so none is added while the frame walks them.
        engine.System<engine::Input>();
        engine.System<engine::ui::UI>();
        // The window opens on the first rendered frame; headless runs make a context only for pictures.
        engine::Renderer& renderer = engine.System<engine::Renderer>();
        engine.System<engine::AudioDevice>();
        auto& adNetwork = engine.System<engine::ads::TestAdNetwork>();
        if (options.ads) adNetwork.SetFill(*options.ads);
        // A race scene started directly gets the game data the menu would have made first.
        if (std::string error;
            !content::PrepareDirectRaceStart(options.scene, GameTypeText(options.gameType), error))
            engine::Log::Error(error);
        // The system may end an app in the background at any moment: leave the save whole.
        const int flushOnBackground = engine::Lifecycle::Subscribe([](engine::AppEvent event) {
            if (event == engine::AppEvent::WillEnterBackground) engine::Prefs::Flush();
        });
        engine::SceneManager::LoadScene(options.scene);
        ShowSaveNoticeIfNeeded(options.scene);
        if (script) engine.System<ScriptRunner>().Begin(std::move(*script), MakeScriptActions());

        engine.Run(options.frames, options.speed);
        engine::Lifecycle::Unsubscribe(flushOnBackground);

        if (auto* runner = engine.FindSystem<ScriptRunner>())
            status = ScriptStatus(*runner, options.scriptPath);
        if (!options.screenshotPath.empty() && !renderer.Screenshot(options.screenshotPath)) {
            std::cerr << "mudline: screenshot " << options.screenshotPath << " not written\n";
            status = 1;
        }
        if (!options.reportPath.empty()) {
            Report report;
            AddStandardSections(report);
            AddRaceSection(report);
            AddResultSections(report);
            AddTrafficSection(report);
            AddMenuSection(report);
            AddAdsSection(report);
            AddLeagueSection(report);
            if (std::string error; !report.Write(options.reportPath, error)) {
                std::cerr << "mudline: report not written: " << error << "\n";
                status = 1;
            }
        }
    }
    engine::Prefs::Close();
    return status;
}

}  // namespace app
