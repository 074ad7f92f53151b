#pragma once
#include <cstdint>

namespace engine {
class GameObject;
}
namespace game {
class TrafficCarPooler;
}

namespace content {

// Builds traffic car `index` (0-8): body, wheels, sensor and force points, its drive and its
// lane point, tagged "TrafficCar" on the "InterActive" layer.
engine::GameObject* BuildTrafficCar(int index);

// Registers "Traffic0" ... "Traffic8" with the asset-loading service.
void RegisterTrafficPrefabs();

// The traffic pool of a traffic scene; `seed` fixes its waves.
game::TrafficCarPooler* AddTrafficPool(std::uint32_t seed);

}  // namespace content
