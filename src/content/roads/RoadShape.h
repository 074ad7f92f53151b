#pragma once
#include <vector>

#include "platform/roads/SplinePath.h"

namespace content {

// One stretch of a road's layout, as a driver would describe it: how long, how far it turns
// (degrees, positive to the right), how much it climbs (metres) and how far it leans into the
// bend at its middle (degrees, positive lowers the right side). Turns, climbs and banking ease in
// and out, so pieces join smoothly whatever follows.
struct RoadPiece {
    float length = 80.0f;
    float turn = 0.0f;
    float rise = 0.0f;
    float bank = 0.0f;
};

// Control points for the pieces, starting at the origin heading +z, one every `spacing` metres,
// each with its heading as tangent and its banked up direction.
std::vector<engine::SplinePath::ControlPoint> TraceRoad(const std::vector<RoadPiece>& pieces,
                                                        float spacing = 5.0f);

// The same pieces twice in a row: when they turn by exactly 180° in all and climb by 0 in all, the
// second copy ends where the first began, so the result is a closed circuit without a gap.
std::vector<RoadPiece> Twice(const std::vector<RoadPiece>& half);

float TotalLength(const std::vector<RoadPiece>& pieces);

}  // namespace content
