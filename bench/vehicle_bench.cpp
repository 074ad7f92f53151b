// The drive model's own work for one truck: one physics-step part and one frame part, without
// the physics engine's step (the body is stepped by nobody; forces only accumulate).
#include <benchmark/benchmark.h>

#include "content/trucks/MonsterPrefab.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "race/GameManager.h"
#include "vehicle/DriveNew.h"

namespace {

void BM_DriveStepAndFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::EngineConfig config;
    config.headless = true;
    engine::Engine engine(config);
    engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>()->isRace = true;
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform().SetPosition(engine::Vec3(0, -0.5f, 0));
    ground->AddComponent<engine::BoxCollider>()->size = engine::Vec3(100, 1, 100);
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

}  // namespace
