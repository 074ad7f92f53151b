#pragma once
// Whether a box and a triangle overlap, by the separating axes of the pair (the box's three face
// normals, the triangle's normal and the nine edge-edge crosses).
#include <LinearMath/btVector3.h>

namespace engine::bullet {

// `half` is the box's half extents; the triangle's corners are in the box's own frame (centre at
// the origin, axes along the box). Touching counts as overlapping.
bool BoxOverlapsTriangle(const btVector3& half, const btVector3& a, const btVector3& b, const btVector3& c);

}  // namespace engine::bullet
