#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/roads/RoadShape.h"
#include "platform/math/Math.h"

namespace engine {
class SplinePath;
}

namespace content {

inline constexpr int kCircuitCount = 4;

// One closed circuit: the pieces of half a lap (turning 180° and climbing 0 in all), driven twice.
struct CircuitLayout {
    std::string scene;  // "Level2_1" ... "Level2_4"
    std::string character;
    std::vector<RoadPiece> half;
    float lampSpacing = 60.0f;
};

// Circuit n (1..4); null outside.
const CircuitLayout* FindCircuit(int n);

// The start grid behind the line (player first, then the three opponents), world positions.
const std::vector<engine::Vec3>& CircuitStartGrid();
// Circuit roads are wider than the generated ones: at speed on the tighter bends the opponents
// cut well inside their racing line and need the room before the inner barrier.
inline constexpr float kCircuitHalfWidth = 15.0f;
inline constexpr float kCircuitBarrierOffset = kCircuitHalfWidth + 0.5f;
// The "PreFinish" trigger stands this far before the line.
inline constexpr float kCircuitPreFinishBefore = 60.0f;

// Builds circuit n in the current scene: an object "Circuit" at the origin with the closed path
// (passing the origin heading +z), the road, barriers, lamps, the gantry with the "Lap" trigger
// across the line at z = 0, the "PreFinish" trigger before it and the ground. Null (with a log
// line) for a number outside 1..4.
engine::SplinePath* BuildCircuit(int n);

}  // namespace content
