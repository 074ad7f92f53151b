// The engine sound as the player hears it: a truck's four loops crossfaded through a rev sweep
// on the throttle (revs 0 -> 1 in 6 s), a hold, then off the throttle (1 -> 0 in 4 s), mixed by
// the audio device's loopback and written to engine_sweep.wav (or $ENGINE_SWEEP_WAV) for
// listening and measuring, e.g. `sox engine_sweep.wav -n highpass 9000 stat`, with the four loops
// beside it (engine_sweep_EngineLowAccel.wav ...). The benchmark time
// is one whole frame of this one-truck scene (mostly the crossfade and its four sources).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/audio/SoundLibrary.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "race/CarInfo.h"
#include "vehicle/CarAudio.h"
#include "vehicle/DriveNew.h"

namespace {

void BM_EngineSweep(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::EngineConfig config;
    config.headless = true;
    engine::Engine engine(config);
    engine.AddSystem(std::make_unique<engine::AudioDevice>(engine::AudioDevice::Backend::Loopback));
    auto& device = engine.System<engine::AudioDevice>();
    // No race in the scene: the drive model leaves the revs to this sweep.
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<engine::AudioListener>();
    camera->transform().SetPosition(engine::Vec3(0, 4, -9));  // where the chase camera sits
    game::DriveNew* drive = nullptr;
    {
        engine::ConstructionScope scope;
        engine::GameObject* truck = engine::GameObject::Create("Truck");
        truck->AddComponent<game::CarInfo>()->car = truck;
        drive = truck->AddComponent<game::DriveNew>();
        auto* audio = truck->AddComponent<game::CarAudio>();
        audio->lowAccelClip = content::SoundLibrary::Get("EngineLowAccel");
        audio->lowDecelClip = content::SoundLibrary::Get("EngineLowDecel");
        audio->highAccelClip = content::SoundLibrary::Get("EngineHighAccel");
        audio->highDecelClip = content::SoundLibrary::Get("EngineHighDecel");
    }
    constexpr int kFps = 60;
    const int perFrame = device.loopbackRate() / kFps;
    std::vector<float> mono;
    auto frame = [&](float revs, float throttle) {
        drive->Revs = revs;
        drive->vertical = throttle;
        engine.Frame(1.0 / kFps);
        const std::vector<float> stereo = device.RenderLoopback(perFrame);
        for (std::size_t i = 0; i + 1 < stereo.size(); i += 2)
            mono.push_back(0.5f * (stereo[i] + stereo[i + 1]));
    };
    for (int i = 0; i < kFps / 2; ++i) frame(0, 1);
    for (int i = 0; i <= 6 * kFps; ++i) frame(static_cast<float>(i) / (6 * kFps), 1);
    for (int i = 0; i < kFps; ++i) frame(1, 1);
    for (int i = 0; i <= 4 * kFps; ++i) frame(1.0f - static_cast<float>(i) / (4 * kFps), 0);
    for (int i = 0; i < kFps; ++i) frame(0, 0);
    const char* path = std::getenv("ENGINE_SWEEP_WAV");
    const std::string out = path && *path ? path : "engine_sweep.wav";
    if (!engine::WavFile::Save(*engine::AudioClip::FromFloat("sweep", mono, device.loopbackRate()), out))
        state.SkipWithError("could not write the sweep");
    // The four loops on their own beside it, for comparison.
    for (const char* loop : {"EngineLowAccel", "EngineLowDecel", "EngineHighAccel", "EngineHighDecel"})
        engine::WavFile::Save(*content::SoundLibrary::Get(loop),
                              out.substr(0, out.rfind('.')) + "_" + loop + ".wav");
    state.counters["seconds"] = static_cast<double>(mono.size()) / device.loopbackRate();

    float revs = 0;
    for (auto _ : state) {
        revs = revs > 1 ? 0 : revs + 0.01f;
        drive->Revs = revs;
        engine.Frame(1.0 / kFps);
    }
}
BENCHMARK(BM_EngineSweep)->Unit(benchmark::kMicrosecond);

}  // namespace
