// How upright each truck stays in a full-lock turn at its top speed on flat ground: the player's
// truck at all ability levels 1 and at all levels 10 drives up to its top speed, then holds full
// throttle and full right lock for 10 s. Two ways of steering: "drive" gives the drive model full
// right steering itself (a circle), "player" holds the right key through the player's controller on
// a straight road (the look-ahead point swings to the road edge and the truck follows it).
// Counters: min_up (the lowest world-up component of the truck's up axis over the turn; 1 is level,
// below about 0.9 two wheels have left the ground), top_kmh (the speed the turn started at) and
// yaw_deg (how far the truck turned), max_x (how far it got from the straight road's centre line).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/scenes/RaceScenes.h"
#include "content/trucks/MonsterPrefab.h"
#include "content/trucks/TruckDesign.h"
#include "data/DATA.h"
#include "data/PrefKeys.h"
#include "drivers/AllControl.h"
#include "drivers/CentreLineDriver.h"
#include "drivers/PlayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/roads/SplinePath.h"
#include "race/GameManager.h"
#include "vehicle/DriveNew.h"

namespace {

void SetAllLevels(int truck, int level) {
    for (const std::string& key : {game::keys::MaxSpeedLevel(truck), game::keys::AccelLevel(truck),
                                   game::keys::StabilLevel(truck), game::keys::NosLevel(truck)})
        engine::Prefs::SetInt(key, level);
}

// Loads a race scene with the player in `truck` and runs it up to the release; the race's
// orchestrator once the race runs, else null. Circuits ("Level2_…") are league races, "Endless…"
// endless runs, the rest career level `careerLevel`.
game::GameManager* StartRace(engine::Engine& engine, const std::string& scene, int truck, int careerLevel) {
    content::RegisterRaceScenes(7);
    const bool circuit = scene.rfind("Level2_", 0) == 0, endless = scene.rfind("Endless", 0) == 0;
    game::DATA* data = content::EnsureGameData(circuit   ? game::DATA::Types::LEAGUE
                                               : endless ? game::DATA::Types::ENDLESS
                                                         : game::DATA::Types::CAREER);
    data->hangiCar = truck;
    data->SetCareerLevel(careerLevel);
    engine::SceneManager::LoadScene(scene);
    for (int i = 0; i < 60 * 30 && !(game::GameManager::I() && game::GameManager::I()->isRace); ++i)
        engine.StepFrames(1);
    game::GameManager* gm = game::GameManager::I();
    return gm && gm->isRace ? gm : nullptr;
}

void BM_FullLockAtTopSpeed(benchmark::State& state) {
    const int truck = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    const bool viaPlayer = state.range(2) == 1;
    engine::Log::SetEcho(false);
    float lowestUp = 1, startKmh = 0, yaw = 0, widest = 0;
    for (auto _ : state) {
        engine::EngineConfig config;
        config.headless = true;
        engine::Engine engine(config);
        SetAllLevels(truck, level);
        engine::GameObject::Create("DATA")->AddComponent<game::DATA>()->hangiCar = truck;
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->transform().SetPosition(engine::Vec3(0, -0.5f, 1900));
        ground->AddComponent<engine::BoxCollider>()->size = engine::Vec3(4000, 1, 4000);

        game::AllControl* control = nullptr;
        if (viaPlayer) {
            // A straight road along +z for the player's look-ahead point.
            auto* road = engine::GameObject::Create("Road")->AddComponent<engine::SplinePath>();
            road->SetPoints({{engine::Vec3(0, 0, -100)}, {engine::Vec3(0, 0, 3900)}}, false);
            manager->circuitPath = road;
            control = engine::GameObject::Create("AllControl")->AddComponent<game::AllControl>();
        }
        engine::GameObject* go = engine::Instantiate([truck] { return content::BuildMonster(truck); },
                                                     engine::Vec3(0, 2, 0), engine::Quat(1, 0, 0, 0));
        auto* drive = go->GetComponent<game::DriveNew>();
        drive->isPlayer = true;
        drive->ArabaOzellikleriAta();
        if (viaPlayer) {
            auto* pc = go->AddComponent<game::PlayerController>();
            pc->tracker = &go->transform().Find("tracker")->gameObject();
            pc->PlayerStart();
        }
        engine.StepFrames(90);  // settles on its wheels before the start
        manager->isRace = true;
        drive->vertical = 1;  // the player's controller gives full throttle by itself
        for (int i = 0; i < 60 * 30 && drive->speedKmH < drive->maxSpeed - 1; ++i) engine.StepFrames(1);
        startKmh = drive->speedKmH;
        const float heading0 = go->transform().eulerAngles().y;
        if (control)
            control->RightDown();
        else
            drive->horizontal = 1;
        lowestUp = 1;
        float turned = 0, lastHeading = heading0;
        for (int i = 0; i < 60 * 10; ++i) {
            engine.StepFrames(1);
            lowestUp = std::min(lowestUp, go->transform().up().y);
            widest = std::max(widest, std::fabs(go->transform().position().x));
            const float h = go->transform().eulerAngles().y;
            turned += engine::math::DeltaAngle(lastHeading, h);
            lastHeading = h;
        }
        yaw = turned;
        engine::Prefs::Close();
    }
    state.counters["min_up"] = lowestUp;
    state.counters["top_kmh"] = startKmh;
    state.counters["yaw_deg"] = yaw;
    state.counters["max_x"] = widest;
    state.SetLabel(content::GetTruckDesign(truck).name + " level " + std::to_string(level) +
                   (viaPlayer ? " player" : " drive"));
}
BENCHMARK(BM_FullLockAtTopSpeed)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 9, 1), {1, 10}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same full-lock run in a real race scene, on its own road with its bends, banks and (on
// "Level3") traffic: the centre-line driver takes the player's truck up to its top speed, then the
// right key is held for 10 s. Scenes: 0 "Level1" (offroad), 1 "Level3" (asphalt with traffic),
// 2 "Level2_1" (circuit).
void BM_FullLockInRace(benchmark::State& state) {
    static const char* kScenes[] = {"Level1", "Level3", "Level2_1"};
    const char* scene = kScenes[state.range(0)];
    const int truck = static_cast<int>(state.range(1));
    const int level = static_cast<int>(state.range(2));
    engine::Log::SetEcho(false);
    float lowestUp = 1, startKmh = 0;
    for (auto _ : state) {
        engine::EngineConfig config;
        config.headless = true;
        engine::Engine engine(config);
        SetAllLevels(truck, level);
        game::GameManager* gm = StartRace(engine, scene, truck, state.range(0) == 0 ? 1 : 3);
        game::DriveNew* drive = gm ? gm->playerDrive.get() : nullptr;
        if (!drive) {
            state.SkipWithError("no player's truck");
            break;
        }
        game::CentreLineDriver::Engage(true);
        for (int i = 0; i < 60 * 30 && drive->speedKmH < drive->maxSpeed - 3; ++i) engine.StepFrames(1);
        game::CentreLineDriver::Engage(false);
        startKmh = drive->speedKmH;
        game::AllControl::I()->RightDown();
        lowestUp = 1;
        for (int i = 0; i < 60 * 10 && !gm->isFinish; ++i) {
            engine.StepFrames(1);
            lowestUp = std::min(lowestUp, drive->transform().up().y);
        }
        engine::Prefs::Close();
    }
    state.counters["min_up"] = lowestUp;
    state.counters["top_kmh"] = startKmh;
    state.counters["recovered"] = engine::Log::Contains("Araç kurtarılıyor") ? 1 : 0;
    state.SetLabel(std::string(scene) + " " + content::GetTruckDesign(truck).name + " level " +
                   std::to_string(level));
}
BENCHMARK(BM_FullLockInRace)
    ->ArgsProduct({{0, 1, 2}, benchmark::CreateDenseRange(0, 9, 1), {1, 10}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Over the jumps and crests of the offroad roads: the centre-line driver drives the player's
// truck (all levels 10) for 60 s of "Level1" or "EndlessOffroad". Counters: min_up (lowest
// world-up component of the truck's up axis; the road's own slopes and a nose-up take-off bring
// it to about 0.9, a flip below 0) and landed (1 when it ended the run on its wheels).
void BM_OffroadJumps(benchmark::State& state) {
    const char* scene = state.range(0) == 0 ? "Level1" : "EndlessOffroad";
    const int truck = static_cast<int>(state.range(1));
    engine::Log::SetEcho(false);
    float lowestUp = 1;
    bool landed = false;
    for (auto _ : state) {
        engine::EngineConfig config;
        config.headless = true;
        engine::Engine engine(config);
        SetAllLevels(truck, 10);
        game::GameManager* gm = StartRace(engine, scene, truck, 1);
        game::DriveNew* drive = gm ? gm->playerDrive.get() : nullptr;
        if (!drive) {
            state.SkipWithError("no player's truck");
            break;
        }
        game::CentreLineDriver::Engage(true);
        for (int i = 0; i < 60 * 60 && !gm->isFinish; ++i) {
            engine.StepFrames(1);
            lowestUp = std::min(lowestUp, drive->transform().up().y);
        }
        landed = drive->transform().up().y > 0.8f;
        engine::Prefs::Close();
    }
    state.counters["min_up"] = lowestUp;
    state.counters["landed"] = landed ? 1 : 0;
    state.SetLabel(std::string(scene) + " " + content::GetTruckDesign(truck).name);
}
BENCHMARK(BM_OffroadJumps)
    ->ArgsProduct({{0, 1}, benchmark::CreateDenseRange(0, 9, 1)})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The busiest moment of a whole race for the effects: a race driven by the centre-line driver
// with the right key held for a second every few seconds (skids, barrier and traffic contacts),
// sampled every frame. Counters: the most playing sound sources and the most live particles at
// any one frame. Scenes as above.
void BM_RaceEffectsPeak(benchmark::State& state) {
    static const char* kScenes[] = {"Level1", "Level3", "Level2_1"};
    const char* scene = kScenes[state.range(0)];
    engine::Log::SetEcho(false);
    int mostSources = 0, mostParticles = 0;
    for (auto _ : state) {
        engine::EngineConfig config;
        config.headless = true;
        engine::Engine engine(config);
        game::GameManager* gm = StartRace(engine, scene, 0, state.range(0) == 0 ? 1 : 3);
        if (!gm) {
            state.SkipWithError("the race did not start");
            break;
        }
        game::CentreLineDriver::Engage(true);
        for (int frame = 0; frame < 60 * 60 && !gm->isFinish; ++frame) {
            // A hard swerve for a second every five.
            if (frame % 300 == 120) {
                game::CentreLineDriver::Engage(false);
                game::AllControl::I()->RightDown();
            } else if (frame % 300 == 180) {
                game::AllControl::I()->RightUp();
                game::CentreLineDriver::Engage(true);
            }
            engine.StepFrames(1);
            int sources = 0, particles = 0;
            for (engine::GameObject* root : engine::SceneManager::ActiveScene()->RootObjects()) {
                for (auto* s : root->GetComponentsInChildren<engine::AudioSource>())
                    sources += s->isPlaying();
                for (auto* e : root->GetComponentsInChildren<engine::ParticleEmitter>())
                    particles += e->particleCount();
            }
            mostSources = std::max(mostSources, sources);
            mostParticles = std::max(mostParticles, particles);
        }
        engine::Prefs::Close();
    }
    state.counters["most_sources"] = mostSources;
    state.counters["most_particles"] = mostParticles;
    state.SetLabel(scene);
}
BENCHMARK(BM_RaceEffectsPeak)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
