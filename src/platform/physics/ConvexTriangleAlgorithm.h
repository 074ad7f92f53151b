#pragma once
// Contacts of a convex shape against one triangle of a mesh, with the triangle's polyhedral
// features taken from a cache instead of built for every test.
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <btBulletCollisionCommon.h>

#include <memory>

#include "platform/physics/TriangleFeatureCache.h"

namespace engine::bullet {

// Bullet's convex-convex algorithm, except that its separating-axis triangle branch (a box or hull
// against a mesh triangle with separating-axis contacts on) reads the triangle's features from
// the cache, giving the same contacts as Bullet's, and that a trigger box against a triangle is
// only tested for overlap. Every other case is Bullet's own.
class ConvexTriangleAlgorithm : public btConvexConvexAlgorithm {
  public:
    ConvexTriangleAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& ci,
                            const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                            const btConvexConvexAlgorithm::CreateFunc& bullets, TriangleFeatureCache& cache);

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;

    // Makes the algorithm with the settings of the configuration's own convex-convex one.
    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(const btConvexConvexAlgorithm::CreateFunc& bullets) : bullets(bullets) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
        const btConvexConvexAlgorithm::CreateFunc& bullets;
        TriangleFeatureCache cache;
    };

  private:
    void ReportOverlap(const btBoxShape& box, const btTriangleShape& tri,
                       const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                       btManifoldResult* resultOut);
    // Whether the pair takes the separating-axis triangle branch.
    bool TakesTriangleBranch(const btConvexShape& a, const btConvexShape& b,
                             const btDispatcherInfo& dispatchInfo) const;

    btPersistentManifold* manifold_;  // the mesh pair's, shared by all its triangles
    TriangleFeatureCache& cache_;
    btVertexArray clipped_;
};

// Lets the dispatcher use ConvexTriangleAlgorithm for boxes and hulls against mesh triangles.
// `algorithms` must outlive the dispatcher's use of it. False when the configuration does not use
// Bullet's convex-convex algorithm for those pairs (nothing is registered then).
bool UseConvexTriangleAlgorithm(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config,
                                std::unique_ptr<ConvexTriangleAlgorithm::CreateFunc>& algorithms);

}  // namespace engine::bullet
