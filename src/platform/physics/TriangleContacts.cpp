/*
 * Finds a separating axis between a hull and one triangle, then clips the triangle's face against
 * the hull along it to add contacts.
 */
#include "platform/physics/TriangleContacts.h"

namespace engine::bullet {

void TriangleContacts::Add(const btConvexPolyhedron& hull, const btTransform& hullPose,
                           const btVector3 (&corners)[3], const btTransform& meshPose, btScalar threshold,
                           btManifoldResult& out) {
    const btVector3 placed[3] = {meshPose * corners[0], meshPose * corners[1], meshPose * corners[2]};
    Add(hull, hullPose, corners, placed, meshPose, threshold, out);
}

void TriangleContacts::Add(const btConvexPolyhedron& hull, const btTransform& hullPose,
                           const btVector3 (&corners)[3], const btVector3 (&placed)[3],
                           const btTransform& meshPose, btScalar threshold, btManifoldResult& out) {
    triangle_.resize(0);
    for (const btVector3& v : placed) triangle_.push_back(v);
    // Keyed by the corners in the mesh's frame, so a mesh that moves still finds its cached
    // features.
    const btConvexPolyhedron& features = cache_.FeaturesOf(corners[0], corners[1], corners[2]);
    btVector3 placedFeatures[3];
    // Features keep their vertices in another order than the corners: with {2, 0, 1}, feature
    // vertex 0 is placed[2].
    for (int i = 0; i < 3; ++i) placedFeatures[i] = placed[TriangleFeatureCache::kVertexCorners[i]];

    const btScalar minDist = -1e30f, maxDist = threshold;
    btVector3 separatingNormal;
    // When Find returns false nothing is clipped, and this triangle adds no points from clipping.
    if (separatingAxis_.Find(hull, features, hullPose, meshPose, separatingNormal, out, placedFeatures)) {
        clipped_.resize(0);
        btPolyhedralContactClipping::clipFaceAgainstHull(separatingNormal, hull, hullPose, triangle_,
                                                         clipped_, minDist - threshold, maxDist, out);
    }
}

}  // namespace engine::bullet
