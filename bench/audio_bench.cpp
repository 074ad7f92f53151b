// Making every synthesised sound, one by one and all together; and the audio device's share of a
// frame with many playing sources.
#include <benchmark/benchmark.h>

#include <string>

#include "content/audio/SoundLibrary.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace {

// Times sound synthesis and the audio device's per-frame pass. The build benchmarks empty the
// sound library inside the timed loop, so each pass synthesises afresh and the cost of clearing is
// counted too. The frame benchmark instead prepares a scene of looping sources once, then times a
// single device call on it, with a silent or a loopback backend. The per-sound benchmarks are
// registered from the library's own entries during static initialisation, before main runs.
void BM_BuildAllSounds(benchmark::State& state) {
    engine::Log::SetEcho(false);
    for (auto _ : state) {
        content::SoundLibrary::Clear();
        content::SoundLibrary::BuildAll();
    }
    content::SoundLibrary::Clear();
}
BENCHMARK(BM_BuildAllSounds)->Unit(benchmark::kMillisecond);

void BM_BuildOneSound(benchmark::State& state, std::string name) {
    for (auto _ : state) {
        content::SoundLibrary::Clear();
        benchmark::DoNotOptimize(content::SoundLibrary::Get(name));
    }
    content::SoundLibrary::Clear();
}

// A frame's audio work: the listener and every source placed, silent voices advanced.
void BM_AudioFrame(benchmark::State& state, engine::AudioDevice::Backend backend) {
    engine::Log::SetEcho(false);
    engine::EngineConfig config;
    config.headless = true;
    engine::Engine engine(config);
    engine.AddSystem(std::make_unique<engine::AudioDevice>(backend));
    // One clip is fetched before the loop and shared by all the sources, so no synthesis falls
    // inside the timing.
    auto clip = content::SoundLibrary::Get("EngineLowAccel");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* go = engine::GameObject::Create("s" + std::to_string(i));
        // Spreads the sources out: source 9 stands at (9, 0, 2).
        go->transform().SetPosition({float(i), 0, float(i % 7)});
        auto* s = go->AddComponent<engine::AudioSource>();
        s->SetClip(clip);
        s->SetLoop(true);
        s->SetSpatialBlend(1.0f);
        s->Play();
    }
    auto& device = engine.System<engine::AudioDevice>();
    // Two whole frames run untimed first; after that only the device's own hook is timed, not the
    // rest of the frame.
    engine.StepFrames(2);
    for (auto _ : state) device.AfterLateUpdate();
}
BENCHMARK_CAPTURE(BM_AudioFrame, silent, engine::AudioDevice::Backend::Silent)
    ->Arg(64)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AudioFrame, openal_loopback, engine::AudioDevice::Backend::Loopback)
    ->Arg(64)
    ->Unit(benchmark::kMicrosecond);

// The lambda runs for its side effect, and the value it returns carries no information.
const int kRegistered = [] {
    for (const auto& e : content::SoundLibrary::Entries())
        benchmark::RegisterBenchmark(("BM_BuildOneSound/" + std::string(e.name)).c_str(), BM_BuildOneSound,
                                     std::string(e.name))
            ->Unit(benchmark::kMillisecond);
    return 0;
}();

}  // namespace
