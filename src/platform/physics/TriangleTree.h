#pragma once
#include <cstdint>
#include <memory>

#include <LinearMath/btScalar.h>
#include <LinearMath/btVector3.h>

class btOptimizedBvh;

namespace engine::bullet {

// The quantized tree Bullet's triangle-mesh shape builds over its triangles (`xyz` holds x, y, z
// per vertex, `indices` three per triangle), node for node and bit for bit the same, built with
// far less work: each triangle's box, centre and rounded box are worked out once instead of at
// every level of the tree. `boundsMin`/`boundsMax` are the mesh's bounds, as the shape has them.
std::unique_ptr<btOptimizedBvh> BuildTriangleTree(const btScalar* xyz, const std::uint32_t* indices,
                                                  int triangleCount, const btVector3& boundsMin,
                                                  const btVector3& boundsMax);

}  // namespace engine::bullet
