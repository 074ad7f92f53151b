/*
 * Fills a pool of traffic cars once and then puts waves of them on the road ahead of the player.
 * SetPool waits for the player's truck, loads the cars one by one and only then opens the gate
 * that Update checks. From there Update launches a wave when the travelled distance reaches the
 * next mark. Cars come back by being switched off, which is the one sign of a free car.
 */
#include "race/TrafficCarPooler.h"

#include "drivers/PlayerController.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/roads/LevelGenerator.h"
#include "race/GameManager.h"
#include "race/TrafficCar.h"

namespace game {

using engine::Vec3;

std::string TrafficCarPooler::TrafficKey(int index) {
    return "Traffic" + std::to_string(index);
}

void TrafficCarPooler::Start() {
    rng_.seed(seed);
    spawnAheadDistance = 20;  // the first wave stands just ahead of the grid
    StartCoroutine(SetPool());
}

engine::Routine TrafficCarPooler::SetPool() {
    // Filled once the start sequence has begun: the player's truck exists by then.
    for (;;) {
        const GameManager* gm = GameManager::I();
        if (gm && gm->canShowNowScene) break;
        co_await engine::Wait::Frame{};
    }
    const GameManager* gm = GameManager::I();
    if (gm && gm->playerCar) playerController = gm->playerCar->GetComponent<PlayerController>();
    if (!playerController) {
        engine::Log::Error("TrafficCarPooler: no player controller to spawn traffic ahead of");
        co_return;
    }
    playerTracker = playerController->tracker;
    for (int i = 0; i < poolSize; ++i) {
        const std::string key = TrafficKey(i);
        engine::AssetHandle load = engine::Assets::InstantiateAsync(key, &transform());
        while (!load->isDone()) co_await engine::Wait::Frame{};
        engine::GameObject* car = load->result.get();
        if (load->status == engine::AssetOperation::Status::Succeeded && car) {
            trafficCars.emplace_back(car);
            car->SetActive(false);
        } else {
            // A failed load only makes the pool smaller; the remaining cars are still tried.
            engine::Log::Error("TrafficCarPooler: traffic car \"" + key + "\" could not be loaded");
        }
    }
    canSpawn = true;
}

void TrafficCarPooler::Update() {
    if (!canSpawn || !playerController || playerController->travelledDist < nextSpawnDist) return;
    SpawnTrafficCars();
    spawnAheadDistance = 210;
    // Counted from the last mark, not from the distance travelled, so a late frame does not shift
    // the waves that follow.
    nextSpawnDist += spawnInterval;
}

void TrafficCarPooler::SpawnTrafficCars() {
    const GameManager* gm = GameManager::I();
    if (!playerTracker || !gm || !gm->roadGenerator) return;
    const int n = std::uniform_int_distribution<int>(2, 3)(rng_);
    std::vector<int> lanes{-1, 0, 1};
    // Each car takes its own entry of the shuffled list, so no two of a wave share a lane.
    ShuffleList(lanes);
    const engine::Transform& from = playerTracker->transform();
    for (int k = 0; k < n; ++k) {
        const float b = static_cast<float>(lanes[k]);
        const float d = spawnAheadDistance + interCarDistance * static_cast<float>(k);
        if (!gm->roadGenerator->Project(from.position() + from.forward() * d, sample, false)) continue;
        engine::GameObject* car = GetPooledCar();
        if (!car) continue;  // all on the road: the wave comes out short
        const Vec3 at = sample.position + sample.right * (lateralOffsetValue * b) + Vec3(0, 0.5f, 0);
        // Placed before it is switched on, because TrafficCar sets its tracker from the car's
        // position in Start and OnEnable.
        car->transform().SetPositionAndRotation(at, sample.rotation);
        if (TrafficCar* traffic = car->GetComponent<TrafficCar>())
            traffic->lateralOffset = lateralOffsetValue * b;
        car->SetActive(true);
    }
}

void TrafficCarPooler::ShuffleList(std::vector<int>& list) {
    // Walks from the back and swaps each entry with one at or before it, which makes every order
    // equally likely. An empty or single-entry list is left alone.
    for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
        const int j = std::uniform_int_distribution<int>(0, i)(rng_);
        std::swap(list[i], list[j]);
    }
}

engine::GameObject* TrafficCarPooler::GetPooledCar() {
    for (const auto& ref : trafficCars)
        if (engine::GameObject* car = ref.get(); car && !car->activeSelf()) return car;
    return nullptr;
}

}  // namespace game
