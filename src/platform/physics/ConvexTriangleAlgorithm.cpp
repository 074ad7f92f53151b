/*
 * Serves one convex-triangle pair, sending the separating-axis triangle case to TriangleContacts
 * and the rest to Bullet's convex-convex algorithm. processCollision decides this afresh on each
 * call through TakesTriangleBranch, whose checks make the later casts and dereferences valid. The
 * CreateFunc supplies both Bullet's solver settings and the shared TriangleContacts, and must
 * outlive the algorithms it makes.
 */
#include "platform/physics/ConvexTriangleAlgorithm.h"

namespace engine::bullet {

// The manifold goes to the base class as well as to manifold_, so both paths write into the same
// one. It may be null, in which case the base class serves the pair.
ConvexTriangleAlgorithm::ConvexTriangleAlgorithm(btPersistentManifold* manifold,
                                                 const btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1, CreateFunc& shared)
    : btConvexConvexAlgorithm(manifold, ci, body0, body1, shared.bullets.m_pdSolver,
                              shared.bullets.m_numPerturbationIterations,
                              shared.bullets.m_minimumPointsPerturbationThreshold),
      manifold_(manifold),
      shared_(shared) {}

bool ConvexTriangleAlgorithm::TakesTriangleBranch(const btConvexShape& a, const btConvexShape& b,
                                                  const btDispatcherInfo& dispatchInfo) const {
    // Bullet's conditions for the branch. Without a manifold given at creation (a closest-points
    // query) Bullet makes one of its own, so the pair is left to it.
    if (!manifold_ || !dispatchInfo.m_enableSatConvex) return false;
    // The order matters: the polyhedral shape must be first and the triangle second. A pair given
    // the other way round goes to the base class.
    if (b.getShapeType() != TRIANGLE_SHAPE_PROXYTYPE || !a.isPolyhedral()) return false;
    const auto& polyA = static_cast<const btPolyhedralConvexShape&>(a);
    const auto& tri = static_cast<const btTriangleShape&>(b);
    // A triangle that already has features would be tested hull against hull.
    return polyA.getConvexPolyhedron() && !tri.getConvexPolyhedron();
}

void ConvexTriangleAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1,
                                               const btDispatcherInfo& dispatchInfo,
                                               btManifoldResult* resultOut) {
    const auto* a = static_cast<const btConvexShape*>(body0->getCollisionShape());
    const auto* b = static_cast<const btConvexShape*>(body1->getCollisionShape());
    if (!TakesTriangleBranch(*a, *b, dispatchInfo)) {
        btConvexConvexAlgorithm::processCollision(body0, body1, dispatchInfo, resultOut);
        return;
    }
    // Set before Add, which delivers its contacts through the result.
    resultOut->setPersistentManifold(manifold_);
    const btConvexPolyhedron& hull = *static_cast<const btPolyhedralConvexShape*>(a)->getConvexPolyhedron();
    const auto* tri = static_cast<const btTriangleShape*>(b);
    // The farthest apart the surfaces may be and still count as touching: a breaking threshold of
    // 0.02 with no extra query distance gives 0.02.
    const btScalar threshold =
        manifold_->getContactBreakingThreshold() + resultOut->m_closestPointDistanceThreshold;
    shared_.contacts.Add(hull, body0->getWorldTransform(), tri->m_vertices1, body1->getWorldTransform(),
                         threshold, *resultOut);
    // The manifold belongs to the mesh pair, which refreshes it once for all its triangles.
}

btCollisionAlgorithm* ConvexTriangleAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(ConvexTriangleAlgorithm));
    // Passes this CreateFunc by reference, so every algorithm made here shares one
    // TriangleContacts.
    return new (mem) ConvexTriangleAlgorithm(ci.m_manifold, ci, body0, body1, *this);
}

}  // namespace engine::bullet
