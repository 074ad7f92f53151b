/*
 * Describes the traffic pool as JSON for the report. The section is registered as a callback, so
 * the pool is looked up when the report calls it, not when the section is added.
 */
#include "app/TrafficReport.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "race/TrafficCar.h"
#include "race/TrafficCarPooler.h"

namespace app {
namespace {

nlohmann::json TrafficJson() {
    // Without an engine or a pool the section is JSON null, which differs from a pool holding no
    // cars.
    if (!engine::Engine::TryGet()) return nullptr;
    auto* pool = engine::GameObject::FindObjectOfType<game::TrafficCarPooler>();
    if (!pool) return nullptr;
    nlohmann::json cars = nlohmann::json::array();
    int onRoad = 0;
    for (const auto& ref : pool->trafficCars) {
        engine::GameObject* go = ref.get();
        // Empty references are skipped but still count in "pooled", so that number can exceed the
        // length of "cars".
        if (!go) continue;
        const auto* car = go->GetComponent<game::TrafficCar>();
        onRoad += go->activeSelf();
        cars.push_back({{"name", go->name},
                        {"onRoad", go->activeSelf()},
                        {"lane", car ? car->lateralOffset : 0.0f},
                        {"speedKmH", car ? car->speedKmH : 0.0f}});
    }
    return {{"pooled", pool->trafficCars.size()},
            {"onRoad", onRoad},
            {"filled", pool->canSpawn},
            {"nextSpawnDist", pool->nextSpawnDist},
            {"cars", cars}};
}

}  // namespace

void AddTrafficSection(Report& report) {
    report.Add("traffic", [] { return TrafficJson(); });
}

}  // namespace app
