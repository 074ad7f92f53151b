#include "platform/physics/TriangleContacts.h"

namespace engine::bullet {

void TriangleContacts::Add(const btConvexPolyhedron& hull, const btTransform& hullPose,
                           const btVector3 (&corners)[3], const btTransform& meshPose, btScalar threshold,
                           btManifoldResult& out) {
    triangle_.resize(0);
    for (const btVector3& v : corners) triangle_.push_back(meshPose * v);
    const btConvexPolyhedron& features = cache_.FeaturesOf(corners[0], corners[1], corners[2]);

    const btScalar minDist = -1e30f, maxDist = threshold;
    btVector3 separatingNormal;
    if (separatingAxis_.Find(hull, features, hullPose, meshPose, separatingNormal, out)) {
        clipped_.resize(0);
        btPolyhedralContactClipping::clipFaceAgainstHull(separatingNormal, hull, hullPose, triangle_,
                                                         clipped_, minDist - threshold, maxDist, out);
    }
}

}  // namespace engine::bullet
