// Cost of one projection of a point onto the road: the generated road with ten current segments
// and the 1.5 km circuit, through the cached samples and straight from the curve.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "content/roads/Circuits.h"
#include "content/roads/GeneratorSetups.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/roads/LevelGenerator.h"
#include "platform/roads/Segment.h"
#include "platform/roads/SplinePath.h"

namespace {

constexpr int kPoints = 1024;

std::unique_ptr<engine::Engine> Headless() {
    engine::Log::SetEcho(false);
    engine::EngineConfig config;
    config.headless = true;
    return std::make_unique<engine::Engine>(config);
}

// Points where trucks and trackers are: anywhere across the road, a little above it.
template <class Evaluate>
std::vector<engine::Vec3> RoadPoints(Evaluate evaluate) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> along(0.0f, 1.0f), across(-12.0f, 12.0f), up(0.0f, 2.5f);
    std::vector<engine::Vec3> points;
    for (int i = 0; i < kPoints; ++i) {
        engine::RoadSample s = evaluate(along(rng));
        points.push_back(s.position + s.right * across(rng) + s.up * up(rng));
    }
    return points;
}

void BM_ProjectGeneratedRoad(benchmark::State& state) {
    auto engine = Headless();
    const bool cached = state.range(0) != 0;
    engine::LevelGenerator::SetRaceSwitch(true);
    engine::LevelGenerator* road = content::BuildGeneratorRoad("EndlessOffroad", 7);
    engine->StepFrames(1);
    road->Enter(road->segments()[4]);
    if (road->segments().size() != 10) state.SkipWithError("expected ten segments");
    auto points = RoadPoints([&](float f) {
        engine::RoadSample s;
        road->Evaluate(f, s);
        return s;
    });
    engine::RoadSample out;
    int i = 0;
    for (auto _ : state) {
        road->Project(points[i++ & (kPoints - 1)], out, cached, 4);
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel(cached ? "cached" : "uncached");
    engine::LevelGenerator::SetRaceSwitch(false);
}
BENCHMARK(BM_ProjectGeneratedRoad)->Arg(1)->Arg(0)->Unit(benchmark::kNanosecond);

void BM_ProjectCircuit(benchmark::State& state) {
    auto engine = Headless();
    const bool cached = state.range(0) != 0;
    engine::SplinePath* circuit = content::BuildCircuit(3);  // the 1.5 km one
    engine->StepFrames(1);
    auto points = RoadPoints([&](float f) { return circuit->Evaluate(f); });
    engine::RoadSample out;
    int i = 0;
    for (auto _ : state) {
        circuit->Project(points[i++ & (kPoints - 1)], out, 0.0f, 1.0f, cached, 4);
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel(std::string(cached ? "cached" : "uncached") + ", " +
                   std::to_string(static_cast<int>(circuit->length())) + " m");
}
BENCHMARK(BM_ProjectCircuit)->Arg(1)->Arg(0)->Unit(benchmark::kNanosecond);

}  // namespace

namespace {

// Building one more segment when the race enters the next one: path, meshes, colliders, props.
void BM_BuildOneSegment(benchmark::State& state) {
    auto engine = Headless();
    engine::LevelGenerator::SetRaceSwitch(false);
    engine::LevelGenerator* road = content::BuildGeneratorRoad("EndlessTraffic", 7);
    engine->StepFrames(1);
    for (auto _ : state) {
        // The race moves on one segment: one more is built ahead and the oldest dropped.
        road->Enter(road->lastEntered()->next.get());
        state.PauseTiming();
        engine->StepFrames(1);  // the dropped one is destroyed at the end of the frame
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildOneSegment)->Unit(benchmark::kMicrosecond);

}  // namespace
