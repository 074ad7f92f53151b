// Frame loop overhead: 2,000 objects, each with a component that has a frame and a fixed-step hook;
// and a scene like a race, where most components (meshes, colliders, lights) have no frame hook.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
    void FixedUpdate() override { angle -= 0.5f; }
};

// A quiet headless engine, as the races run.
engine::EngineConfig QuietHeadless() {
    engine::Log::SetEcho(false);
    engine::EngineConfig config;
    config.headless = true;
    return config;
}

void BM_FrameLoop(benchmark::State& state) {
    engine::Engine engine(QuietHeadless());
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
    engine.StepFrames(2);
    for (auto _ : state) engine.Frame(0.02);  // one frame with exactly one fixed step
    // Seconds per object and frame (printed in ns).
    state.counters["ns_per_object_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(2000)->Unit(benchmark::kMicrosecond);

struct Scenery : engine::Component {
    float value = 0;  // data only: no hook runs per frame
};

// One object in ten has a busy component; the frame's cost should follow those, not the total.
void BM_FrameLoopMostlyIdle(benchmark::State& state) {
    engine::Engine engine(QuietHeadless());
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        engine::GameObject* go = engine::GameObject::Create("o");
        go->AddComponent<Scenery>();
        go->AddComponent<Scenery>();
        if (i % 10 == 0) go->AddComponent<Spinner>();
    }
    engine.StepFrames(2);
    for (auto _ : state) engine.Frame(0.02);
}
BENCHMARK(BM_FrameLoopMostlyIdle)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
