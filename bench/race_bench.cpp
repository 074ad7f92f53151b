// Every race scene from the release to the finish line (or a minute of racing): how fast it
// simulates headless (game seconds per wall second, start-up excluded); how long the program
// takes to reach its first frame headless; and the frame time with rendering at 1280x720
// (median and 99th percentile) at each quality level. The rendered runs open a window when a
// display is reachable (run them under `xvfb-run -a -s '-screen 0 1280x720x24'`), else draw
// off-screen.
//
//   build/default/bench/race_bench --benchmark_filter=Headless
//   build/default/bench/race_bench --benchmark_filter=StartUp
//   xvfb-run -a -s '-screen 0 1280x720x24' build/default/bench/race_bench --benchmark_filter=Rendered
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "content/scenes/RaceScenes.h"
#include "drivers/CentreLineDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "race/GameManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;
constexpr double kLongestRace = 60;  // game seconds measured per run at most

// Loads a race scene as `mudline --scene NAME` would and runs it to the release.
void StartRace(const std::string& scene) {
    content::RegisterRaceScenes(7);
    std::string error;
    content::PrepareDirectRaceStart(scene, "", error);
    engine::SceneManager::LoadScene(scene);
    engine::Engine& engine = engine::Engine::Get();
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    while (!game::GameManager::I()->isRace) engine.Frame(kFrame);
    game::CentreLineDriver::Engage(true);
}

void RaceHeadless(benchmark::State& state, const std::string& scene) {
    engine::Log::SetEcho(false);
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::EngineConfig config;
        config.headless = true;
        auto engine = std::make_unique<engine::Engine>(config);
        StartRace(scene);
        const double released = engine::Time::time();
        state.ResumeTiming();
        const auto start = Clock::now();
        while (!game::GameManager::I()->isFinish && engine::Time::time() - released < kLongestRace)
            engine->Frame(kFrame);
        wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        gameSeconds += engine::Time::time() - released;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["race_game_s"] = gameSeconds / static_cast<double>(state.iterations());
}

// The whole program up to and including its first frame: `mudline --headless --frames 1`.
void StartUp(benchmark::State& state, const std::string& scene) {
    engine::Log::SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / "mudline_startup_bench";
    std::filesystem::remove_all(dir);
    app::AppOptions options;
    options.headless = true;
    options.frames = 1;
    options.dataDir = dir.string();
    if (!scene.empty()) options.scene = scene;
    std::vector<double> runs;
    for (auto _ : state) {
        const auto start = Clock::now();
        app::RunApp(options);
        runs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    state.counters["ms_median"] = runs[runs.size() / 2];
    std::filesystem::remove_all(dir);
}

// Twenty seconds of racing drawn at 1280x720 at a fixed 60 frames a second of game time.
void RaceRendered(benchmark::State& state, const std::string& scene) {
    engine::Log::SetEcho(false);
    const int quality = static_cast<int>(state.range(0));
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Device::SetQualityOverride(quality);
        engine::EngineConfig config;
        config.headless = false;
        auto engine = std::make_unique<engine::Engine>(config);
        engine->System<engine::Renderer>().SetOffscreenSize(1280, 720);
        StartRace(scene);
        state.ResumeTiming();
        for (int i = 0; i < 20 * 60; ++i) {
            const auto start = Clock::now();
            engine->Frame(kFrame);
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        state.PauseTiming();
        engine.reset();
        engine::Device::SetQualityOverride(-1);
        state.ResumeTiming();
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frame_ms_median"] = frames[frames.size() / 2];
    state.counters["frame_ms_p99"] = frames[frames.size() * 99 / 100];
}

const bool kRegistered = [] {
    for (const std::string& scene : content::RaceSceneNames())
        benchmark::RegisterBenchmark(("Headless/" + scene).c_str(), RaceHeadless, scene)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StartUp/MainMenu", StartUp, std::string())
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StartUp/Level1", StartUp, std::string("Level1"))
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    for (const char* scene : {"Level1", "Level2_1", "Level3", "EndlessTraffic"})
        benchmark::RegisterBenchmark((std::string("Rendered/") + scene).c_str(), RaceRendered,
                                     std::string(scene))
            ->ArgName("quality")
            ->DenseRange(0, 2)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
