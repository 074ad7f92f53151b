/*
 * Tries the candidate axes in turn, stopping at the first that separates the pair; overlap is
 * reported only once all have failed.
 */
#include "platform/physics/BoxTriangleOverlap.h"

#include <algorithm>

namespace engine::bullet {

namespace {

// The triangle's corners projected on `axis` lie wholly beyond the box's reach along it.
bool Separates(const btVector3& axis, const btVector3& half, const btVector3& a, const btVector3& b,
               const btVector3& c) {
    const btScalar pa = axis.dot(a), pb = axis.dot(b), pc = axis.dot(c);
    // The axis need not be unit length, since reach and projections scale alike: half (1, 2, 3) on
    // axis (1, 1, 0) reaches 3.
    const btScalar reach =
        half.x() * btFabs(axis.x()) + half.y() * btFabs(axis.y()) + half.z() * btFabs(axis.z());
    // Strict comparisons make touching an overlap, and a zero axis from parallel edges never
    // separates.
    return std::min({pa, pb, pc}) > reach || std::max({pa, pb, pc}) < -reach;
}

}  // namespace

bool BoxOverlapsTriangle(const btVector3& half, const btVector3& a, const btVector3& b, const btVector3& c) {
    // On the box's own axes the projections are plain coordinates.
    for (int i = 0; i < 3; ++i)
        if (std::min({a[i], b[i], c[i]}) > half[i] || std::max({a[i], b[i], c[i]}) < -half[i]) return false;
    const btVector3 edges[3] = {b - a, c - b, a - c};
    if (Separates(edges[0].cross(edges[1]), half, a, b, c)) return false;
    const btVector3 boxAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const btVector3& axis : boxAxes)
        for (const btVector3& edge : edges)
            if (Separates(axis.cross(edge), half, a, b, c)) return false;
    return true;
}

}  // namespace engine::bullet
