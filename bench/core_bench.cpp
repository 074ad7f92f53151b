// Frame loop overhead: 2,000 objects, each with a component that has a frame and a fixed-step hook.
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

void BM_FrameLoop(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::EngineConfig config;
    config.headless = true;
    engine::Engine engine(config);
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

}  // namespace
