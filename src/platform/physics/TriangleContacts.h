#pragma once
// Separating-axis contacts of a box or hull against one triangle of a mesh.
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/NarrowPhaseCollision/btPolyhedralContactClipping.h>

#include "platform/physics/SeparatingAxis.h"
#include "platform/physics/TriangleFeatureCache.h"

namespace engine::bullet {

// Bullet's convex-convex test of a polyhedral shape against a bare mesh triangle with
// separating-axis contacts on: the same contacts, added to `out` in the same order, with the
// triangle's features taken from a cache instead of built for every test. It keeps its working
// arrays between tests so that a test allocates nothing (the dispatcher runs one pair at a time).
class TriangleContacts {
  public:
    // `corners` are the triangle's in the mesh's frame `meshPose`; `threshold` is the distance
    // within which points are kept (the manifold's breaking threshold plus the result's
    // closest-point distance).
    void Add(const btConvexPolyhedron& hull, const btTransform& hullPose, const btVector3 (&corners)[3],
             const btTransform& meshPose, btScalar threshold, btManifoldResult& out);
    // The same, with the corners already placed in the world (`meshPose * corners[i]`).
    void Add(const btConvexPolyhedron& hull, const btTransform& hullPose, const btVector3 (&corners)[3],
             const btVector3 (&placed)[3], const btTransform& meshPose, btScalar threshold,
             btManifoldResult& out);

    const TriangleFeatureCache& cache() const { return cache_; }

  private:
    TriangleFeatureCache cache_;
    btVertexArray triangle_, clipped_;
    SeparatingAxis separatingAxis_;
};

}  // namespace engine::bullet
