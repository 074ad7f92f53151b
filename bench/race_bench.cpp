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
//   (LP_NUM_THREADS=0 before it keeps the software rasteriser on the main thread, for the
//   processor-time counters)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/RaceScenes.h"
#include "data/DATA.h"
#include "drivers/CentreLineDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "race/GameManager.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;
constexpr double kLongestRace = 60;  // game seconds measured per run at most
// Seconds of racing each rendered run draws; MUDLINE_BENCH_SECONDS shortens it for a slow
// rasteriser.
int RenderedSeconds() {
    const char* text = std::getenv("MUDLINE_BENCH_SECONDS");
    const int seconds = text ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 10;
}

// The first career level played on a scene, so each scene runs its own race: a time trial on
// Level1, opponents on the circuits, rivals in traffic on Level3, a rival on Level4.
int CareerLevelFor(const std::string& scene) {
    if (scene.rfind("Level2_", 0) == 0) return 2;
    if (scene == "Level3") return 3;
    if (scene == "Level4") return 4;
    return 1;
}

// Loads a race scene as `mudline --scene NAME` would, at the career level that plays it, and runs
// it to the release.
void StartRace(const std::string& scene) {
    content::RegisterRaceScenes(7);
    std::string error;
    content::PrepareDirectRaceStart(scene, "", error);
    if (game::DATA* data = content::EnsureGameData(
            scene.rfind("Endless", 0) == 0 ? game::DATA::Types::ENDLESS : game::DATA::Types::CAREER))
        data->SetCareerLevel(CareerLevelFor(scene));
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

// The whole program, as a process, up to and including its first frame and its exit:
// `mudline --headless --frames 1` (what a script runner pays for every run).
void StartUp(benchmark::State& state, const std::string& scene) {
    const auto dir = std::filesystem::temp_directory_path() / "mudline_startup_bench";
    std::filesystem::remove_all(dir);
    std::vector<std::string> args = {MUDLINE_BINARY, "--headless", "--frames", "1",
                                     "--data-dir",   dir.string()};
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    std::vector<double> runs;
    for (auto _ : state) {
        const auto start = Clock::now();
        pid_t pid = 0;
        int status = -1;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
        runs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (status != 0) state.SkipWithError("mudline did not exit cleanly");
    }
    posix_spawn_file_actions_destroy(&quiet);
    std::sort(runs.begin(), runs.end());
    state.counters["ms_median"] = runs[runs.size() / 2];
    std::filesystem::remove_all(dir);
}

// Processor time of the whole process (every thread): on a loaded machine, with the software
// rasteriser on the main thread (LP_NUM_THREADS=0), the steadier measure of a frame's work.
double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
double ProcessCpuMs() {
    return CpuMs(CLOCK_PROCESS_CPUTIME_ID);
}
// The calling thread's alone: the game, the draw submission and, on a software rasteriser,
// vertex shading and binning (its fragment threads work in parallel).
double ThreadCpuMs() {
    return CpuMs(CLOCK_THREAD_CPUTIME_ID);
}

// Ten seconds (or MUDLINE_BENCH_SECONDS) of racing drawn at 1280x720 at a fixed 60 frames a second of game
// time.
void RaceRendered(benchmark::State& state, const std::string& scene) {
    engine::Log::SetEcho(false);
    const int quality = static_cast<int>(state.range(0));
    std::vector<double> frames, cpu, mainCpu, draws, triangles;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Device::SetQualityOverride(quality);
        engine::EngineConfig config;
        config.headless = false;
        auto engine = std::make_unique<engine::Engine>(config);
        engine->System<engine::Renderer>().SetOffscreenSize(1280, 720);
        StartRace(scene);
        state.ResumeTiming();
        for (int i = 0, n = RenderedSeconds() * 60; i < n; ++i) {
            const auto start = Clock::now();
            const double cpuStart = ProcessCpuMs(), mainStart = ThreadCpuMs();
            engine->Frame(kFrame);
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            cpu.push_back(ProcessCpuMs() - cpuStart);
            mainCpu.push_back(ThreadCpuMs() - mainStart);
            const engine::Renderer& renderer = engine->System<engine::Renderer>();
            draws.push_back(renderer.drawCalls());
            triangles.push_back(static_cast<double>(renderer.trianglesDrawn()));
        }
        state.PauseTiming();
        engine.reset();
        engine::Device::SetQualityOverride(-1);
        state.ResumeTiming();
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frame_ms_median"] = frames[frames.size() / 2];
    state.counters["frame_ms_p99"] = frames[frames.size() * 99 / 100];
    std::sort(cpu.begin(), cpu.end());
    state.counters["frame_cpu_ms_median"] = cpu[cpu.size() / 2];
    state.counters["frame_cpu_ms_p99"] = cpu[cpu.size() * 99 / 100];
    std::sort(mainCpu.begin(), mainCpu.end());
    state.counters["frame_main_cpu_ms_median"] = mainCpu[mainCpu.size() / 2];
    // What the frames sent, a measure that does not move with the machine's load.
    std::sort(draws.begin(), draws.end());
    state.counters["draws_median"] = draws[draws.size() / 2];
    std::sort(triangles.begin(), triangles.end());
    state.counters["triangles_median"] = triangles[triangles.size() / 2];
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
