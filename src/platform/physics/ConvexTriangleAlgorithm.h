#pragma once
// Contacts of a convex shape against one triangle of a mesh, as the dispatcher asks for them.
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/TriangleContacts.h"

namespace engine::bullet {

// Bullet's convex-convex algorithm, except that its separating-axis triangle branch (a box or hull
// against a mesh triangle with separating-axis contacts on) is TriangleContacts, which gives the
// same contacts as Bullet's; every other case is Bullet's own.
class ConvexTriangleAlgorithm : public btConvexConvexAlgorithm {
  public:
    struct CreateFunc;
    ConvexTriangleAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& ci,
                            const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                            CreateFunc& shared);

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;

    // Makes the algorithm with the settings of the configuration's own convex-convex one.
    struct CreateFunc final : public btCollisionAlgorithmCreateFunc {
        CreateFunc(const btConvexConvexAlgorithm::CreateFunc& bullets, TriangleContacts& contacts)
            : bullets(bullets), contacts(contacts) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
        const btConvexConvexAlgorithm::CreateFunc& bullets;
        TriangleContacts& contacts;
    };

  private:
    // Whether the pair takes the separating-axis triangle branch.
    bool TakesTriangleBranch(const btConvexShape& a, const btConvexShape& b,
                             const btDispatcherInfo& dispatchInfo) const;

    btPersistentManifold* manifold_;  // the mesh pair's, shared by all its triangles
    CreateFunc& shared_;
};

}  // namespace engine::bullet
