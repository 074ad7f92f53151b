#pragma once
#include "platform/render/Mesh.h"

namespace content {

struct TrafficDesign;

// The car's body in one flat-shaded, vertex-coloured mesh: the body, the glasshouse, lights,
// bumpers and what sets its kind apart (the taxi's sign, the pickup's bed, the minibus's windows…).
engine::MeshPtr MakeTrafficBody(const TrafficDesign& design);
engine::MeshPtr MakeTrafficTyre(const TrafficDesign& design);
// The tyre without tread, drawn while a metre shows fewer than kTrafficPlainTyreBelowPixelsPerMetre
// pixels (the tyre then about 40 px across).
engine::MeshPtr MakeTrafficPlainTyre(const TrafficDesign& design);
inline constexpr float kTrafficPlainTyreBelowPixelsPerMetre = 42.0f;
// Below this many pixels a metre the body is drawn simplified to cubes of kTrafficFarBodyCell, each
// then about a pixel and a half.
inline constexpr float kTrafficFarBodyBelowPixelsPerMetre = 6.0f;
inline constexpr float kTrafficFarBodyCell = 0.25f;

}  // namespace content
