#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace content {

// The asset key of truck `index`: "Monster0" ... "Monster9".
std::string MonsterKey(int index);

// Builds truck `index` (0-9): its body, wheels, markers, effects, drive model and race record.
// The race picks the driver, the tag and the name.
engine::GameObject* BuildMonster(int index);

// Registers "Monster0" ... "Monster9" with the asset-loading service.
void RegisterTruckPrefabs();

}  // namespace content
