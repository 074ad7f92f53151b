#pragma once
// A compound body (a truck's chassis and cab) against another body that is not a compound.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine::bullet {

// Bullet's compound algorithm, step for step, except that the other object's box and each
// child's pose and box are worked out once per step: Bullet works out the other's box twice per
// child and each child's pose and box twice, the same values each time. The child algorithms,
// their manifolds and everything they do are Bullet's, made and freed at the same moments.
class CompoundAlgorithm : public btCompoundCollisionAlgorithm {
  public:
    CompoundAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                      const btCollisionObjectWrapper* body1, bool swapped)
        : btCompoundCollisionAlgorithm(ci, body0, body1, swapped) {}

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;

    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool swapped) : swapped(swapped) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
        bool swapped;
    };

    // A child's pose in the world and its box there, for one step.
    struct ChildPlace {
        btTransform pose;
        btVector3 min, max;
        bool known = false;
    };

  private:
    btNodeStack stack_;
    btManifoldArray manifolds_;
    std::vector<ChildPlace> places_;
};

}  // namespace engine::bullet
