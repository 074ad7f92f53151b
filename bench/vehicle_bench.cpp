// The drive model's own work for one truck: one physics-step part and one frame part, without
// the physics engine's step (the body is stepped by nobody; forces only accumulate).
#include <benchmark/benchmark.h>

#include <vector>

#include "content/trucks/MonsterPrefab.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "race/GameManager.h"
#include "vehicle/CarAudio.h"
#include "vehicle/DriveNew.h"
#include "vehicle/WheelEffects.h"

namespace {

// A race flag that says the race runs, and a static box of ground `size` metres square.
void RunningRaceOnFlatGround(float size) {
    engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>()->isRace = true;
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform().SetPosition(engine::Vec3(0, -0.5f, 0));
    ground->AddComponent<engine::BoxCollider>()->size = engine::Vec3(size, 1, size);
}

void BM_DriveStepAndFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::EngineConfig config;
    config.headless = true;
    engine::Engine engine(config);
    RunningRaceOnFlatGround(100);
    engine::GameObject* truck = engine::Instantiate([] { return content::BuildMonster(0); },
                                                    engine::Vec3(0, 0.5f, 0), engine::Quat(1, 0, 0, 0));
    auto* drive = truck->GetComponent<game::DriveNew>();
    drive->ArabaOzellikleriAta();
    drive->vertical = 1;
    drive->horizontal = 0.5f;
    engine.StepFrames(60);  // settled on the ground (a static box below it)
    truck->GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vec3(1, 0, 120 / 3.6f));
    for (auto _ : state) {
        drive->DriveStep();
        drive->DriveFrame();
        benchmark::DoNotOptimize(drive->Revs);
    }
}
BENCHMARK(BM_DriveStepAndFrame)->Unit(benchmark::kNanosecond);

// Four trucks skidding sideways on the flat, near the camera: every wheel smokes and lays a mark,
// the player's truck squeals, each truck's four engine loops play. One whole frame (with its
// physics steps), with the effects on and with them switched off; the difference is their cost.
// Counters: live particles, skid marks and playing sound sources once they are all going.
void BM_FourSkiddingTrucks(benchmark::State& state) {
    const bool effects = state.range(0) == 1;
    engine::Log::SetEcho(false);
    engine::EngineConfig config;
    config.headless = true;
    engine::Engine engine(config);
    RunningRaceOnFlatGround(4000);
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<engine::AudioListener>();
    std::vector<game::DriveNew*> trucks;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* go =
            engine::Instantiate([i] { return content::BuildMonster(i); }, engine::Vec3(i * 12.0f, 0.6f, 0),
                                engine::Quat(1, 0, 0, 0));
        auto* drive = go->GetComponent<game::DriveNew>();
        drive->isPlayer = i == 0;
        drive->ArabaOzellikleriAta();
        drive->vertical = 1;
        if (!effects) {
            for (auto* c : go->GetComponentsInChildren<game::WheelEffects>(true)) c->SetEnabled(false);
            for (auto* c : go->GetComponentsInChildren<game::CarAudio>(true)) c->SetEnabled(false);
            drive->m_WheelEffects = {};
        }
        trucks.push_back(drive);
    }
    auto slide = [&] {
        for (game::DriveNew* d : trucks) {
            const engine::Transform& t = d->transform();
            d->rb->SetVelocity(t.right() * 9.0f + t.forward() * 20.0f);
        }
        camera->transform().SetPosition(trucks[1]->transform().position() + engine::Vec3(0, 5, -12));
        engine.Frame(1.0 / 60);
    };
    // Back to the start now and then, so the trucks never run off the ground.
    auto restart = [&] {
        for (std::size_t i = 0; i < trucks.size(); ++i) {
            trucks[i]->transform().SetPositionAndRotation(engine::Vec3(i * 12.0f, 0.6f, -1500),
                                                          engine::Quat(1, 0, 0, 0));
            trucks[i]->rb->SetAngularVelocity(engine::Vec3(0.0f));
        }
    };
    restart();
    for (int i = 0; i < 120; ++i) slide();  // settled, smoking and squealing
    int particles = 0, trails = 0, sources = 0;
    for (game::DriveNew* d : trucks) {
        for (auto* e : d->gameObject().GetComponentsInChildren<engine::ParticleEmitter>(true))
            particles += e->particleCount();
        for (auto* s : d->gameObject().GetComponentsInChildren<engine::AudioSource>(true))
            sources += s->isPlaying();
        for (auto* w : d->gameObject().GetComponentsInChildren<game::WheelEffects>(true))
            trails += w->m_SkidTrail ? 1 : 0;
    }
    if (engine::GameObject* detached = engine::GameObject::Find(game::WheelEffects::kDetachedParentName))
        trails += static_cast<int>(detached->transform().children().size());
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 3000 == 0) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        slide();
    }
    state.counters["particles"] = particles;
    state.counters["trails"] = trails;
    state.counters["sources"] = sources;
}
BENCHMARK(BM_FourSkiddingTrucks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
