#include "platform/physics/ConvexTriangleAlgorithm.h"

#include <BulletCollision/NarrowPhaseCollision/btPolyhedralContactClipping.h>

#include "platform/physics/BoxTriangleOverlap.h"

namespace engine::bullet {

namespace {
// The convex shapes the engine gives bodies that have separating-axis features.
constexpr int kPolyhedralTypes[] = {BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE};

bool IsTriggerPair(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1) {
    return !body0->getCollisionObject()->hasContactResponse() ||
           !body1->getCollisionObject()->hasContactResponse();
}
}  // namespace

ConvexTriangleAlgorithm::ConvexTriangleAlgorithm(btPersistentManifold* manifold,
                                                 const btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1,
                                                 const btConvexConvexAlgorithm::CreateFunc& bullets,
                                                 TriangleFeatureCache& cache)
    : btConvexConvexAlgorithm(manifold, ci, body0, body1, bullets.m_pdSolver,
                              bullets.m_numPerturbationIterations,
                              bullets.m_minimumPointsPerturbationThreshold),
      manifold_(manifold),
      cache_(cache) {}

bool ConvexTriangleAlgorithm::TakesTriangleBranch(const btConvexShape& a, const btConvexShape& b,
                                                  const btDispatcherInfo& dispatchInfo) const {
    // Bullet's conditions for the branch. Without a manifold given at creation (a closest-points
    // query) Bullet makes one of its own, so the pair is left to it.
    if (!manifold_ || !dispatchInfo.m_enableSatConvex) return false;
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
    if (manifold_ && a->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        b->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE && IsTriggerPair(body0, body1)) {
        ReportOverlap(*static_cast<const btBoxShape*>(a), *static_cast<const btTriangleShape*>(b), body0,
                      body1, resultOut);
        return;
    }
    if (!TakesTriangleBranch(*a, *b, dispatchInfo)) {
        btConvexConvexAlgorithm::processCollision(body0, body1, dispatchInfo, resultOut);
        return;
    }
    resultOut->setPersistentManifold(manifold_);
    const btConvexPolyhedron& hullA = *static_cast<const btPolyhedralConvexShape*>(a)->getConvexPolyhedron();
    const auto* tri = static_cast<const btTriangleShape*>(b);
    const btTransform& transA = body0->getWorldTransform();
    const btTransform& transB = body1->getWorldTransform();

    btVertexArray worldTriangle;
    for (const btVector3& v : tri->m_vertices1) worldTriangle.push_back(transB * v);
    const btScalar threshold =
        manifold_->getContactBreakingThreshold() + resultOut->m_closestPointDistanceThreshold;
    const btConvexPolyhedron& features =
        cache_.FeaturesOf(tri->m_vertices1[0], tri->m_vertices1[1], tri->m_vertices1[2]);

    const btScalar minDist = -1e30f, maxDist = threshold;
    btVector3 separatingNormal;
    if (btPolyhedralContactClipping::findSeparatingAxis(hullA, features, transA, transB, separatingNormal,
                                                        *resultOut)) {
        clipped_.resize(0);
        btPolyhedralContactClipping::clipFaceAgainstHull(separatingNormal, hullA, transA, worldTriangle,
                                                         clipped_, minDist - threshold, maxDist, *resultOut);
    }
    // The manifold belongs to the mesh pair, which refreshes it once for all its triangles.
}

// A trigger only needs to know that it overlaps the mesh, not the patch where it does: one point
// at the box's deepest corner below the triangle's plane says so, and the manifold keeps it while
// the box stays there. Clipping the box against every triangle it stands in cost a knocked lamp's
// zone more than all the trucks' contacts.
void ConvexTriangleAlgorithm::ReportOverlap(const btBoxShape& box, const btTriangleShape& tri,
                                            const btCollisionObjectWrapper* body0,
                                            const btCollisionObjectWrapper* body1,
                                            btManifoldResult* resultOut) {
    resultOut->setPersistentManifold(manifold_);
    const btTransform& boxPose = body0->getWorldTransform();
    const btTransform meshToBox = boxPose.inverseTimes(body1->getWorldTransform());
    const btVector3 v[3] = {meshToBox * tri.m_vertices1[0], meshToBox * tri.m_vertices1[1],
                            meshToBox * tri.m_vertices1[2]};
    const btVector3 half = box.getHalfExtentsWithMargin();
    if (!BoxOverlapsTriangle(half, v[0], v[1], v[2])) return;
    btVector3 normal = (v[1] - v[0]).cross(v[2] - v[0]);
    normal = normal.fuzzyZero() ? btVector3(0, 1, 0) : normal.normalized();
    if (normal.dot(v[0]) > 0) normal = -normal;  // from the triangle toward the box's centre
    const btVector3 corner(normal.x() > 0 ? -half.x() : half.x(), normal.y() > 0 ? -half.y() : half.y(),
                           normal.z() > 0 ? -half.z() : half.z());
    const btScalar depth = normal.dot(corner - v[0]);
    const btVector3 worldNormal = boxPose.getBasis() * normal;
    resultOut->addContactPoint(worldNormal, boxPose * corner - worldNormal * depth, depth);
}

btCollisionAlgorithm* ConvexTriangleAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(ConvexTriangleAlgorithm));
    return new (mem) ConvexTriangleAlgorithm(ci.m_manifold, ci, body0, body1, bullets, cache);
}

bool UseConvexTriangleAlgorithm(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config,
                                std::unique_ptr<ConvexTriangleAlgorithm::CreateFunc>& algorithms) {
    // Bullet's settings for the pair (penetration solver, perturbation) carry over unchanged.
    auto* bullets = dynamic_cast<btConvexConvexAlgorithm::CreateFunc*>(
        config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE));
    if (!bullets) return false;
    for (int type : kPolyhedralTypes)
        if (config.getCollisionAlgorithmCreateFunc(type, TRIANGLE_SHAPE_PROXYTYPE) != bullets) return false;
    algorithms = std::make_unique<ConvexTriangleAlgorithm::CreateFunc>(*bullets);
    for (int type : kPolyhedralTypes)
        dispatcher.registerCollisionCreateFunc(type, TRIANGLE_SHAPE_PROXYTYPE, algorithms.get());
    return true;
}

}  // namespace engine::bullet
