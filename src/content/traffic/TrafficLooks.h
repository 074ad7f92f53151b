#pragma once
#include "platform/render/Mesh.h"

namespace content {

struct TrafficDesign;

// The car's body in one flat-shaded, vertex-coloured mesh: the body, the glasshouse, lights,
// bumpers and what sets its kind apart (the taxi's sign, the pickup's bed, the minibus's windows…).
engine::MeshPtr MakeTrafficBody(const TrafficDesign& design);
engine::MeshPtr MakeTrafficTyre(const TrafficDesign& design);
// The tyre without tread, drawn while the tyre shows fewer than kTrafficPlainTyreBelowPixels across.
engine::MeshPtr MakeTrafficPlainTyre(const TrafficDesign& design);
inline constexpr float kTrafficPlainTyreBelowPixels = 40.0f;
// Below this many pixels across the body is drawn simplified to cubes of kTrafficFarBodyCell.
inline constexpr float kTrafficFarBodyBelowPixels = 30.0f;
inline constexpr float kTrafficFarBodyCell = 0.25f;

}  // namespace content
