#pragma once
// A straight three-lane road along +z on flat ground, a running race (or not yet), and the real
// traffic cars placed on it the way the traffic pool places them.
#include <string>

#include "content/Layers.h"
#include "content/traffic/TrafficPrefab.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "race/TrafficCar.h"
#include "support/RaceFixture.h"

namespace testing_support {

class TrafficTest : public RaceTest {
  protected:
    void SetUp() override {
        RaceTest::SetUp();
        engine::Log::SetEcho(false);
        content::InterActiveLayer();
        MakeData(static_cast<game::DATA::Types>(9));  // no start routine of its own
        manager = MakeManager();
        road = MakeStraightRoad(12, 2);
        road->Build();
        manager->roadGenerator = road;
        auto* ground = engine::GameObject::Create("Ground")->AddComponent<engine::MeshCollider>();
        const float w = 60, back = -100, front = 1200;
        ground->SetMesh({{-w, 0, back}, {w, 0, back}, {w, 0, front}, {-w, 0, front}}, {0, 2, 1, 0, 3, 2});
    }

    // Traffic car `index` switched on in `lane` (metres right of the centre line) at `z`, as the
    // pool does: placed and given its lane while switched off.
    game::TrafficCar* Spawn(int index, float lane, float z, float height = 0.5f) {
        engine::GameObject* go =
            engine::Instantiate([index] { return content::BuildTrafficCar(index); }, nullptr);
        go->SetActive(false);
        go->transform().SetPosition(engine::Vec3(lane, height, z));
        auto* car = go->GetComponent<game::TrafficCar>();
        car->lateralOffset = lane;
        go->SetActive(true);
        return car;
    }

    // Something on the sensors' layer: another car, a block, a truck…
    engine::GameObject* Obstacle(const std::string& tag, float x, float z) {
        engine::GameObject* go = engine::GameObject::Create(tag + "Obstacle");
        go->tag = tag;
        go->layer = content::InterActiveLayer();
        go->transform().SetPosition(engine::Vec3(x, 0.8f, z));
        go->AddComponent<engine::BoxCollider>()->size = engine::Vec3(1.8f, 1.6f, 4.0f);
        return go;
    }

    static float ForwardKmH(const game::TrafficCar& car) {
        return car.transform().InverseTransformDirection(car.rb->velocity()).z * 3.6f;
    }

    game::GameManager* manager = nullptr;
    engine::LevelGenerator* road = nullptr;
};

}  // namespace testing_support
