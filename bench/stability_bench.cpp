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
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/roads/SplinePath.h"
#include "race/GameManager.h"
#include "vehicle/DriveNew.h"

namespace {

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
        for (const std::string& key : {game::keys::MaxSpeedLevel(truck), game::keys::AccelLevel(truck),
                                       game::keys::StabilLevel(truck), game::keys::NosLevel(truck)})
            engine::Prefs::SetInt(key, level);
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
        for (const std::string& key : {game::keys::MaxSpeedLevel(truck), game::keys::AccelLevel(truck),
                                       game::keys::StabilLevel(truck), game::keys::NosLevel(truck)})
            engine::Prefs::SetInt(key, level);
        content::RegisterRaceScenes(7);
        const bool circuit = state.range(0) == 2;
        game::DATA* data =
            content::EnsureGameData(circuit ? game::DATA::Types::LEAGUE : game::DATA::Types::CAREER);
        data->hangiCar = truck;
        if (!circuit) data->SetCareerLevel(state.range(0) == 0 ? 1 : 3);
        engine::SceneManager::LoadScene(scene);
        for (int i = 0; i < 60 * 30 && !(game::GameManager::I() && game::GameManager::I()->isRace); ++i)
            engine.StepFrames(1);
        game::GameManager* gm = game::GameManager::I();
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

}  // namespace
