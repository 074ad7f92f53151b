#pragma once
#include <vector>

#include "content/roads/RoadStyle.h"
#include "platform/roads/RoadSample.h"

namespace engine {
class GameObject;
class SplinePath;
class Transform;
}  // namespace engine

namespace content {

// Frames of a path every `step` metres from `fromM` to `toM` (path-local space).
std::vector<engine::RoadSample> RoadFrames(const engine::SplinePath& path, float fromM, float toM,
                                           float step = 2.0f);

// Builds the road between two distances along `path` under `parent`, which must share the path's
// frame: the drivable surface with the grass beside it (static mesh collider, default layer), the
// barriers ("InterActive" layer, untagged) and the "OutOfPist" trigger volumes.
void BuildRoadStretch(engine::Transform& parent, const engine::SplinePath& path, float fromM, float toM,
                      const RoadStyle& style);

// A local placement on the road: `along` metres from the start, `lateral` metres right of the
// centre line, `height` above the surface.
engine::RoadSample PlaceOnRoad(const engine::SplinePath& path, float along, float lateral, float height = 0);

}  // namespace content
