#include "platform/physics/TriangleFeatureCache.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "platform/physics/PolyhedronMeasures.h"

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

// One inner-box corner's test against one face, as btConvexPolyhedron::testContainment makes it:
// true when the corner lies outside the face's plane.
bool Outside(const btConvexPolyhedron& p, const btScalar (&extents)[3], int corner, int face) {
    const btVector3 offset(corner & 4 ? -extents[0] : extents[0], corner & 2 ? -extents[1] : extents[1],
                           corner & 1 ? -extents[2] : extents[2]);
    const btVector3 point = p.m_localCenter + offset;
    const btFace& f = p.m_faces[face];
    const btVector3 normal(f.m_plane[0], f.m_plane[1], f.m_plane[2]);
    return point.dot(normal) + f.m_plane[3] > 0.0f;
}

// Bullet's btConvexPolyhedron::initialize2(): the centre, radius, bounds and inner box, found by
// the same operations. Bullet shrinks the inner box's longest side step by step until the box
// fits (for a triangle it never does, so all 1024 steps are tried, each testing 8 corners against
// the faces). Here the steps' sizes are the same running differences, but the first that fits is
// worked out per corner and face: only that one side changes, so a corner's distance past a face
// is built from it by additions and one product, each of which keeps its order, and the corner
// is outside for a first run of steps or a last run of steps, found by halving. The box fits at
// the first step after every first run and before every last one. The growth that follows is
// Bullet's own loop.
void InitializeFeatures(btConvexPolyhedron& p) {
    MeasurePolyhedron(p);

    constexpr int kSteps = 1024;
    const btScalar r = p.m_radius / sqrtf(3.0f);
    const int largest = p.mE.maxAxis();
    const btScalar step = (p.mE[largest] * 0.5f - r) / 1024.0f;
    std::array<btScalar, kSteps> sizes;  // the longest side at each step
    sizes[0] = p.mE[largest] * 0.5f;
    if (!std::isfinite(sizes[0]) || !std::isfinite(step)) {
        p.initialize2();  // coordinates past float range: Bullet's own steps
        return;
    }
    for (int j = 1; j < kSteps; ++j) sizes[j] = sizes[j - 1] - step;

    int fitsFrom = 0, fitsUntil = kSteps;  // the box fits at the steps in [fitsFrom, fitsUntil)
    btScalar extents[3] = {r, r, r};
    auto outsideAt = [&](int j, int corner, int face) {
        extents[largest] = sizes[j];
        return Outside(p, extents, corner, face);
    };
    for (int corner = 0; corner < 8 && fitsFrom < fitsUntil; ++corner)
        for (int face = 0; face < p.m_faces.size() && fitsFrom < fitsUntil; ++face) {
            const bool first = outsideAt(0, corner, face), last = outsideAt(kSteps - 1, corner, face);
            if (first && last) {
                fitsFrom = kSteps;  // outside at every step
            } else if (first != last) {
                int in = first ? kSteps - 1 : 0, out = first ? 0 : kSteps - 1;  // the boundary lies between
                while (in - out > 1 || out - in > 1) {
                    const int mid = (in + out) / 2;
                    (outsideAt(mid, corner, face) ? out : in) = mid;
                }
                if (first)
                    fitsFrom = std::max(fitsFrom, out + 1);
                else
                    fitsUntil = std::min(fitsUntil, out);
            }
        }
    p.m_extents[0] = p.m_extents[1] = p.m_extents[2] = r;
    if (fitsFrom >= fitsUntil) return;  // no step fits: the box stays a cube of side r
    p.m_extents[largest] = sizes[fitsFrom];

    const btScalar grow = (p.m_radius - r) / 1024.0f;
    const int e0 = (1 << largest) & 3;
    const int e1 = (1 << e0) & 3;
    // A growth too small to change either side (a flat triangle's is nothing) tests the same box
    // every step and leaves it as it is.
    const btScalar grown0 = p.m_extents[e0] + grow, grown1 = p.m_extents[e1] + grow;
    if (std::memcmp(&grown0, &p.m_extents[e0], sizeof grown0) == 0 &&
        std::memcmp(&grown1, &p.m_extents[e1], sizeof grown1) == 0)
        return;
    for (int j = 0; j < kSteps; j++) {
        const btScalar saved0 = p.m_extents[e0];
        const btScalar saved1 = p.m_extents[e1];
        p.m_extents[e0] += grow;
        p.m_extents[e1] += grow;
        if (!p.testContainment()) {
            p.m_extents[e0] = saved0;
            p.m_extents[e1] = saved1;
            break;
        }
    }
}

}  // namespace

// The same operations in the same order as btConvexConvexAlgorithm's triangle branch, so every
// float comes out the same.
btConvexPolyhedron TriangleFeatureCache::Build(const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 v[3] = {a, b, c};
    btVector3 edges[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    for (btVector3& e : edges) e.normalize();

    btConvexPolyhedron polyhedron;
    for (int corner : kVertexCorners) polyhedron.m_vertices.push_back(v[corner]);
    btVector3 front = edges[0].cross(edges[1]);
    front.normalize();
    btVector3 back = -edges[0].cross(edges[1]);
    back.normalize();
    polyhedron.m_faces.push_back(Face(v, {0, 1, 2}, front));
    polyhedron.m_faces.push_back(Face(v, {0, 2, 1}, back));
    for (const btVector3& e : edges) polyhedron.m_uniqueEdges.push_back(e);
    InitializeFeatures(polyhedron);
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
