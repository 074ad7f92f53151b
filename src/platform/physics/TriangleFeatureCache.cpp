#include "platform/physics/TriangleFeatureCache.h"

#include <cstring>

namespace engine::bullet {

static_assert(sizeof(btScalar) == sizeof(std::uint32_t), "the cache keys single-precision vertices");

namespace {

// One face of the triangle: its corner order and the plane through it facing `normal`. The plane
// offset is taken over the triangle's corners in that order, as Bullet takes it.
btFace Face(const btVector3 (&v)[3], std::array<int, 3> order, const btVector3& normal) {
    btFace face;
    btScalar planeEq = 1e30f;
    for (int i : order) {
        face.m_indices.push_back(i);
        btScalar eq = v[i].dot(normal);
        if (planeEq > eq) planeEq = eq;
    }
    face.m_plane[0] = normal[0];
    face.m_plane[1] = normal[1];
    face.m_plane[2] = normal[2];
    face.m_plane[3] = -planeEq;
    return face;
}

}  // namespace

// The same operations in the same order as btConvexConvexAlgorithm's triangle branch, so every
// float comes out the same.
btConvexPolyhedron TriangleFeatureCache::Build(const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 v[3] = {a, b, c};
    btVector3 edges[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    for (btVector3& e : edges) e.normalize();

    btConvexPolyhedron polyhedron;
    polyhedron.m_vertices.push_back(v[2]);
    polyhedron.m_vertices.push_back(v[0]);
    polyhedron.m_vertices.push_back(v[1]);
    btVector3 front = edges[0].cross(edges[1]);
    front.normalize();
    btVector3 back = -edges[0].cross(edges[1]);
    back.normalize();
    polyhedron.m_faces.push_back(Face(v, {0, 1, 2}, front));
    polyhedron.m_faces.push_back(Face(v, {0, 2, 1}, back));
    for (const btVector3& e : edges) polyhedron.m_uniqueEdges.push_back(e);
    polyhedron.initialize2();
    return polyhedron;
}

std::size_t TriangleFeatureCache::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the words
    for (std::uint32_t w : k) h = (h ^ w) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

const btConvexPolyhedron& TriangleFeatureCache::FeaturesOf(const btVector3& a, const btVector3& b,
                                                           const btVector3& c) {
    Key key;
    std::memcpy(&key[0], a.m_floats, 3 * sizeof(float));
    std::memcpy(&key[3], b.m_floats, 3 * sizeof(float));
    std::memcpy(&key[6], c.m_floats, 3 * sizeof(float));
    auto it = features_.find(key);
    if (it != features_.end()) return *it->second;
    if (features_.size() >= capacity_) features_.clear();
    ++built_;
    auto& slot = features_[key];
    slot = std::make_unique<btConvexPolyhedron>(Build(a, b, c));
    return *slot;
}

}  // namespace engine::bullet
