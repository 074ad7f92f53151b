// Career level 1 from the countdown to the finish line: how fast the race simulates headless
// (game seconds per wall second), and the frame time with rendering at 1280x720 (median and 99th
// percentile). The rendered run opens a window when a display is reachable, else draws off-screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "content/scenes/RaceScenes.h"
#include "drivers/CentreLineDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "race/GameUI.h"

namespace {

using Clock = std::chrono::steady_clock;

// Loads career level 1 and runs it to the release.
void StartLevelOne(engine::Engine& engine) {
    content::RegisterRaceScenes(7);
    content::EnsureGameData(game::DATA::Types::CAREER)->SetCareerLevel(1);
    engine::SceneManager::LoadScene("Level1");
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    while (!game::GameManager::I()->isRace) engine.Frame(1.0 / 60);
    game::CentreLineDriver::Engage(true);
}

void BM_CareerLevelOneHeadless(benchmark::State& state) {
    engine::Log::SetEcho(false);
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::EngineConfig config;
        config.headless = true;
        auto engine = std::make_unique<engine::Engine>(config);
        StartLevelOne(*engine);
        const double released = engine::Time::time();
        state.ResumeTiming();
        const auto start = Clock::now();
        while (!game::GameManager::I()->isFinish && engine::Time::time() - released < 90) {
            engine->Frame(1.0 / 60);
        }
        wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        gameSeconds += engine::Time::time() - released;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["race_game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CareerLevelOneHeadless)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_CareerLevelOneRendered(benchmark::State& state) {
    engine::Log::SetEcho(false);
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        engine::EngineConfig config;
        config.headless = false;
        auto engine = std::make_unique<engine::Engine>(config);
        engine->System<engine::Renderer>().SetOffscreenSize(1280, 720);
        StartLevelOne(*engine);
        state.ResumeTiming();
        // Twenty seconds of racing at a fixed 60 frames a second of game time.
        for (int i = 0; i < 20 * 60; ++i) {
            const auto start = Clock::now();
            engine->Frame(1.0 / 60);
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frame_ms_median"] = frames[frames.size() / 2];
    state.counters["frame_ms_p99"] = frames[frames.size() * 99 / 100];
}
BENCHMARK(BM_CareerLevelOneRendered)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
