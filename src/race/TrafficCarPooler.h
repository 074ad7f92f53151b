#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/roads/RoadSample.h"
#include "platform/routine/Routine.h"

namespace game {

class PlayerController;

// The traffic of a traffic scene: nine cars made once through the asset service and switched
// off, then placed in waves of two or three on distinct lanes ahead of the player every time the
// player has covered a further stretch of road. A car comes back by switching itself off.
class TrafficCarPooler : public engine::Component {
  public:
    static constexpr int poolSize = 9;

    engine::Ref<engine::GameObject> playerTracker;  // origin and direction of spawning
    float spawnInterval = 180;                      // metres of the player's travel between waves
    float spawnAheadDistance = 210;                 // first car of a wave ahead of the tracker (20 at first)
    float interCarDistance = 80;
    float lateralOffsetValue = 7;  // lane width
    std::vector<engine::Ref<engine::GameObject>> trafficCars;
    float nextSpawnDist = 0;
    engine::RoadSample sample;
    engine::Ref<PlayerController> playerController;
    bool canSpawn = false;
    std::uint32_t seed = 1;  // of the wave sizes and lanes

    static std::string TrafficKey(int index);  // "Traffic0" ... "Traffic8"

    engine::Routine SetPool();
    void SpawnTrafficCars();
    void ShuffleList(std::vector<int>& list);
    // The first car, in creation order, that is switched off; null when all are on the road.
    engine::GameObject* GetPooledCar();

  protected:
    void Start() override;
    void Update() override;

  private:
    std::mt19937 rng_;
};

}  // namespace game
