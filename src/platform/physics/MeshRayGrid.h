#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class btOptimizedBvh;
class btStridingMeshInterface;
class btTriangleCallback;
class btVector3;

namespace engine::bullet {

// Rays against a static triangle mesh without walking its tree. The tree's leaves are listed by
// the cells of a grid over the mesh's X and Z that their boxes reach, built on the first ray. A
// ray looks only at the leaves of the cells its box reaches and tests each exactly as Bullet's tree
// walk does; a leaf that passes has every node above it pass too (a node's box holds its
// children's), so the triangles reported are the walk's own, in the walk's (leaf) order.
class MeshRayGrid {
  public:
    MeshRayGrid(btOptimizedBvh& tree, const btStridingMeshInterface& mesh) : tree_(tree), mesh_(mesh) {}
    MeshRayGrid(const MeshRayGrid&) = delete;
    MeshRayGrid& operator=(const MeshRayGrid&) = delete;

    // What btBvhTriangleMeshShape::performRaycast does for a ray in the mesh's space. False, with
    // nothing done, where the grid does not serve (a ray reaching many cells, an unusual mesh).
    bool Raycast(btTriangleCallback& callback, const btVector3& from, const btVector3& to) const;

  private:
    // The ray's box, quantized as the tree's walk quantizes it, and the cells it reaches.
    struct Reach {
        unsigned short queryMin[3], queryMax[3];
        int x0, x1, z0, z1;
    };

    bool Ready() const;
    // False when the box reaches more cells than the grid serves.
    bool ReachOf(const btVector3& from, const btVector3& to, Reach& reach) const;
    void Build();

    btOptimizedBvh& tree_;
    const btStridingMeshInterface& mesh_;
    // Built on the first ray (a checked flag: std::call_once costs more than the ray's own setup).
    mutable std::atomic<bool> built_{false};
    mutable std::mutex building_;
    bool usable_ = false;
    float scaling_[3] = {1, 1, 1};  // the mesh's scaling the corners were read with
    int shiftX_ = 0, shiftZ_ = 0;   // a cell spans 2^shift quantized units
    int cellsX_ = 0, cellsZ_ = 0;
    // A tree leaf with its box both quantized and as the walk unquantizes it, and its triangle's
    // corners as the walk reads them (scaled by the mesh's scaling).
    struct Leaf {
        unsigned short quantizedMin[3], quantizedMax[3];
        float min[3], max[3];
        int part, triangle;
        float corners[9];
    };
    std::vector<Leaf> leaves_;              // in the tree's order
    std::vector<std::uint32_t> cellStart_;  // cell c's leaves are inCell_[cellStart_[c], cellStart_[c + 1])
    std::vector<std::uint32_t> inCell_;     // indices into leaves_, ascending within a cell
};

}  // namespace engine::bullet
