#pragma once
// Contacts of a box or hull against a triangle mesh, each triangle tested in place.
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/TriangleContacts.h"
#include "platform/physics/TriangleWindow.h"

namespace engine::bullet {

// Bullet's convex-mesh algorithm walks the triangles near the convex shape and, for each that
// survives its quick plane test, makes a triangle shape and asks the dispatcher for a fresh
// convex-triangle algorithm, runs it once and throws it away. For a box or hull with
// separating-axis contacts on, that algorithm is always the triangle branch of TriangleContacts,
// so this runs it directly, with the convex's inverse turn worked out once per walk instead of
// twice per triangle, and the triangles near it kept from step to step (TriangleWindow). Every
// other step is Bullet's, in the same order, so the contacts, their
// order and the manifold's life are the same; any other case is left to Bullet's own algorithm.
class ConvexMeshAlgorithm : public btConvexConcaveCollisionAlgorithm {
  public:
    ConvexMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, bool swapped, TriangleContacts& contacts);

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;

    // For a convex shape and a mesh, the mesh given second (or first when `swapped`).
    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        CreateFunc(TriangleContacts& contacts, bool swapped) : contacts(contacts), swapped(swapped) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
        TriangleContacts& contacts;
        bool swapped;
    };

  private:
    // Whether every triangle would get the separating-axis triangle branch.
    static bool TestsInPlace(const btCollisionObjectWrapper& convex, const btCollisionObjectWrapper& mesh,
                             const btDispatcherInfo& dispatchInfo, const btManifoldResult& resultOut);

    btPersistentManifold* manifold_;  // made and released by Bullet's part, as for its own pairs
    TriangleContacts& contacts_;
    TriangleWindow window_;  // the mesh's triangles near the convex
    bool swapped_;
};

}  // namespace engine::bullet
