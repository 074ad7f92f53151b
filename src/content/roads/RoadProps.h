#pragma once
#include "platform/roads/RoadSample.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Things a road can carry. Each is placed under `parent` at a local road placement (position and
// rotation of a RoadSample in the parent's frame) and returns its root object.

// A street lamp beside the road: tag "StreetLamb", a kinematic body (made dynamic when a truck
// hits it, so it falls), a solid pole and a slightly larger trigger around its foot.
engine::GameObject* MakeStreetLamp(engine::Transform& parent, const engine::RoadSample& at);
// A breakable block: tag "Block" on the "InterActive" layer with its box collider and the two
// looks "blockFull" (shown) and "blockExploded" (hidden).
engine::GameObject* MakeBlock(engine::Transform& parent, const engine::RoadSample& at);
// Pickups: trigger volumes tagged "GasCan" (fuel) and "Nos" (nitro).
engine::GameObject* MakeGasCan(engine::Transform& parent, const engine::RoadSample& at);
engine::GameObject* MakeNos(engine::Transform& parent, const engine::RoadSample& at);
// A trigger across the whole road (tag "Lap" or "PreFinish") of the given half width.
engine::GameObject* MakeRoadTrigger(engine::Transform& parent, const engine::RoadSample& at, const char* tag,
                                    float roadHalfWidth = 12.0f);
// The finish gantry over the road with its chequered line and the "Lap" trigger on it; its posts
// stand just beyond the road's edge.
engine::GameObject* MakeFinishGantry(engine::Transform& parent, const engine::RoadSample& at,
                                     float roadHalfWidth = 12.0f);

}  // namespace content
