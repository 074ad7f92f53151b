#pragma once
// Overlap of a trigger box with a triangle mesh (or of a box with a trigger mesh).
#include <btBulletCollisionCommon.h>

#include "platform/physics/TriangleWindow.h"

namespace engine::bullet {

// A trigger only needs to know that it overlaps the mesh, not the patch where it does. Each step
// this walks the triangles near the box and stops testing at the first it overlaps, adding one
// point at the box's deepest corner below that triangle; the manifold keeps its points while the
// box stays there and drops them a couple of centimetres after it leaves, as for solid contacts.
// The manifold is made and released with the algorithm, as Bullet's convex-mesh algorithm does,
// so every other pair's manifolds keep their order.
class TriggerMeshAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    TriggerMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                         bool swapped);
    ~TriggerMeshAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;  // a trigger is never swept
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(manifold_); }

    // For a box and a mesh, either given first: the trigger test when either side is a trigger,
    // `solid`'s algorithm otherwise.
    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        CreateFunc(btCollisionAlgorithmCreateFunc& solid, bool swapped) : solid(solid), swapped(swapped) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
        btCollisionAlgorithmCreateFunc& solid;
        bool swapped;
    };

  private:
    btPersistentManifold* manifold_;
    TriangleWindow window_;  // the mesh's triangles near the box
    bool swapped_;
};

}  // namespace engine::bullet
