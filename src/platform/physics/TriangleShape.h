#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"

class btCollisionShape;

namespace engine::bullet {

// A static triangle-mesh shape of scaled vertices; null without triangles. Shapes of the same
// vertices, indices and scale share their triangles and tree (built once).
std::unique_ptr<btCollisionShape> StaticTriangles(const std::vector<Vec3>& vertices,
                                                  const std::vector<std::uint32_t>& indices,
                                                  const Vec3& scale);

}  // namespace engine::bullet
