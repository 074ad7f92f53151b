// Computer opponents: the cost of one opponent's frame of driving decisions (five rays, the
// look-ahead point on the circuit, the bend test, the steering), and how fast a career circuit
// race with three opponents simulates headless from the release to the last finisher (game
// seconds per wall second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/RaceScenes.h"
#include "drivers/AiController.h"
#include "drivers/CentreLineDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "race/GameUI.h"

namespace {

using Clock = std::chrono::steady_clock;

// A career level (or a league level) in a scene, run to the release with the test driver on
// truck 0.
std::unique_ptr<engine::Engine> StartCareerRace(int level, const std::string& scene, bool league = false) {
    engine::Log::SetEcho(false);
    engine::EngineConfig config;
    config.headless = true;
    auto engine = std::make_unique<engine::Engine>(config);
    content::RegisterRaceScenes(7);
    game::DATA* data =
        content::EnsureGameData(league ? game::DATA::Types::LEAGUE : game::DATA::Types::CAREER);
    data->SetCareerLevel(level);
    data->SetLeagueLevel(level);
    engine::SceneManager::LoadScene(scene);
    engine->Frame(1.0 / 60);
    engine->Frame(1.0 / 60);
    while (!game::GameManager::I()->isRace) engine->Frame(1.0 / 60);
    game::CentreLineDriver::Engage(true);
    return engine;
}

std::unique_ptr<engine::Engine> StartCircuitRace() {
    return StartCareerRace(2, "Level2_1");
}

// The result screen stops the race once the player has finished; these measurements keep it
// running so every opponent's own finish is seen.
void KeepRacingAfterThePlayer() {
    game::GameManager* gm = game::GameManager::I();
    if (gm && gm->isFinish) gm->isRace = true;
}

std::vector<game::AiController*> Opponents() {
    std::vector<game::AiController*> out;
    game::GameManager* gm = game::GameManager::I();
    for (const auto& racer : {gm->racer1, gm->racer2, gm->racer3})
        if (racer) out.push_back(racer->GetComponent<game::AiController>());
    return out;
}

// One opponent's decisions ten seconds into the race, repeated on the same scene state.
void BM_OpponentFrame(benchmark::State& state) {
    auto engine = StartCircuitRace();
    for (int i = 0; i < 600; ++i) engine->Frame(1.0 / 60);
    game::AiController* ai = Opponents().front();
    for (auto _ : state) {
        ai->DriveFrame(1.0f / 60);
        benchmark::DoNotOptimize(ai->lateralOffset);
    }
}
BENCHMARK(BM_OpponentFrame)->Unit(benchmark::kNanosecond);

void BM_CareerCircuitRaceHeadless(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = StartCircuitRace();
        const auto opponents = Opponents();
        const double released = engine::Time::time();
        state.ResumeTiming();
        const auto start = Clock::now();
        auto anyRacing = [&] {
            for (const game::AiController* ai : opponents)
                if (!ai->_isAiFinished) return true;
            return false;
        };
        while (anyRacing() && engine::Time::time() - released < 300) {
            engine->Frame(1.0 / 60);
            KeepRacingAfterThePlayer();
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
BENCHMARK(BM_CareerCircuitRaceHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every opponent on circuit n (1-4) in a career circuit race (level 2) or a league race (league
// level 1): whether it finished, its recoveries before the finish and the most on any one lap.
void BM_CircuitOpponents(benchmark::State& state) {
    const int circuit = static_cast<int>(state.range(0));
    const bool league = state.range(1) != 0;
    for (auto _ : state) {
        auto engine = StartCareerRace(league ? 1 : 2, "Level2_" + std::to_string(circuit), league);
        const auto opponents = Opponents();
        std::vector<int> seen(opponents.size(), 0), total(opponents.size(), 0), worstLap(opponents.size(), 0);
        std::vector<std::vector<int>> perLap(opponents.size(), std::vector<int>(8, 0));
        const double released = engine::Time::time();
        bool racing = true;
        while (racing && engine::Time::time() - released < 300) {
            engine->Frame(1.0 / 60);
            KeepRacingAfterThePlayer();
            racing = false;
            for (std::size_t i = 0; i < opponents.size(); ++i) {
                game::AiController* ai = opponents[i];
                if (ai->recoveryCount != seen[i] && !ai->_isAiFinished) {
                    const int lap = std::min(ai->GetComponent<game::CarInfo>()->lap, 7);
                    worstLap[i] = std::max(worstLap[i], ++perLap[i][static_cast<std::size_t>(lap)]);
                    ++total[i];
                }
                seen[i] = ai->recoveryCount;
                racing = racing || !ai->_isAiFinished;
            }
        }
        for (std::size_t i = 0; i < opponents.size(); ++i) {
            const std::string n = "opp" + std::to_string(i + 1);
            state.counters[n + "_s"] = opponents[i]->GetComponent<game::CarInfo>()->finishTime;
            state.counters[n + "_recoveries"] = total[i];
            state.counters[n + "_worst_lap"] = worstLap[i];
        }
        engine.reset();
    }
}
BENCHMARK(BM_CircuitOpponents)
    ->ArgsProduct({{1, 2, 3, 4}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The balance table: truck 0 with every ability at level 1 and the test driver at the wheel
// against the career's rivals. Counters: the player's finish position by finish times (0 when
// the clock ran out first), its time, and each opponent's finishing time (-1: not finished within
// 200 s of racing) and recoveries.
void BM_CareerBalance(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mudline_balance_prefs";
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Prefs::Open(dir.string());
        for (const char* key : {"maxSpeed0", "accel0", "stabil0", "nos0"}) engine::Prefs::SetInt(key, 1);
        const std::string scene = level % 4 == 2 ? "Level2_" + std::to_string((level / 4) % 4 + 1) : "Level4";
        auto engine = StartCareerRace(level, scene);
        game::GameManager* gm = game::GameManager::I();
        const auto opponents = Opponents();
        game::CarInfo* player = gm->playerCar->GetComponent<game::CarInfo>();
        const double released = engine::Time::time();
        auto racing = [&] {
            if (player->finishTime < 0 && !gm->isTimeFailed) return true;
            for (const game::AiController* ai : opponents)
                if (!ai->_isAiFinished) return true;
            return false;
        };
        while (racing() && engine::Time::time() - released < 200) {
            engine->Frame(1.0 / 60);
            KeepRacingAfterThePlayer();
        }
        int position = player->finishTime >= 0 ? 1 : 0;
        for (std::size_t i = 0; i < opponents.size(); ++i) {
            const float t = opponents[i]->GetComponent<game::CarInfo>()->finishTime;
            if (position > 0 && t >= 0 && t < player->finishTime) ++position;
            state.counters["opp" + std::to_string(i + 1) + "_s"] = t;
            state.counters["opp" + std::to_string(i + 1) + "_recoveries"] = opponents[i]->recoveryCount;
        }
        state.counters["player_position"] = position;
        state.counters["player_s"] = player->finishTime;
        state.counters["time_failed"] = gm->isTimeFailed;
        engine.reset();
        engine::Prefs::Close();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CareerBalance)->Arg(2)->Arg(4)->Arg(6)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
