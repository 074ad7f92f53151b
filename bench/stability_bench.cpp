// How upright each truck stays in a full-lock turn at its top speed on flat ground: the player's
// truck at all ability levels 1 and at all levels 10 drives up to its top speed, then holds full
// throttle and full right lock for 10 s. Counters: min_up (the lowest world-up component of the
// truck's up axis over the turn; 1 is level, below about 0.9 two wheels have left the ground),
// top_kmh (the speed the turn started at) and yaw_deg (how far the truck turned).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "content/trucks/MonsterPrefab.h"
#include "content/trucks/TruckDesign.h"
#include "data/DATA.h"
#include "data/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "race/GameManager.h"
#include "vehicle/DriveNew.h"

namespace {

void BM_FullLockAtTopSpeed(benchmark::State& state) {
    const int truck = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    engine::Log::SetEcho(false);
    float lowestUp = 1, startKmh = 0, yaw = 0;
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

        engine::GameObject* go = engine::Instantiate([truck] { return content::BuildMonster(truck); },
                                                     engine::Vec3(0, 2, 0), engine::Quat(1, 0, 0, 0));
        auto* drive = go->GetComponent<game::DriveNew>();
        drive->isPlayer = true;
        drive->ArabaOzellikleriAta();
        engine.StepFrames(90);  // settles on its wheels before the start
        manager->isRace = true;
        drive->vertical = 1;
        for (int i = 0; i < 60 * 30 && drive->speedKmH < drive->maxSpeed - 1; ++i) engine.StepFrames(1);
        startKmh = drive->speedKmH;
        const float heading0 = go->transform().eulerAngles().y;
        drive->horizontal = 1;
        lowestUp = 1;
        float turned = 0, lastHeading = heading0;
        for (int i = 0; i < 60 * 10; ++i) {
            engine.StepFrames(1);
            lowestUp = std::min(lowestUp, go->transform().up().y);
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
    state.SetLabel(content::GetTruckDesign(truck).name + " level " + std::to_string(level));
}
BENCHMARK(BM_FullLockAtTopSpeed)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 9, 1), {1, 10}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
