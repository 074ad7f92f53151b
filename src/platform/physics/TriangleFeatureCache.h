#pragma once
// The polyhedral features (faces, edges and inner box) of single triangles, as the separating-axis
// contact test needs them for a convex shape against a triangle mesh.
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine::bullet {

// Builds a triangle's features exactly as Bullet's convex-convex algorithm does for every test,
// and keeps them: the inner box search costs up to a few thousand plane tests per triangle, and
// the trucks meet the same road triangles step after step. The features depend on the three
// vertices alone, so they are kept by the vertices' exact bits and a hit is always the same
// answer. Past `capacity` triangles the cache starts again empty.
class TriangleFeatureCache {
  public:
    explicit TriangleFeatureCache(std::size_t capacity = 8192) : capacity_(capacity) {}

    const btConvexPolyhedron& FeaturesOf(const btVector3& a, const btVector3& b, const btVector3& c);

    // Bullet's own construction, with no cache.
    static btConvexPolyhedron Build(const btVector3& a, const btVector3& b, const btVector3& c);

    // Which of the triangle's corners (a, b, c) each vertex of its features is.
    static constexpr int kVertexCorners[3] = {2, 0, 1};

    std::size_t size() const { return features_.size(); }
    std::size_t built() const { return built_; }

  private:
    using Key = std::array<std::uint32_t, 9>;
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    std::size_t capacity_;
    std::size_t built_ = 0;
    std::unordered_map<Key, std::unique_ptr<btConvexPolyhedron>, KeyHash> features_;
};

}  // namespace engine::bullet
