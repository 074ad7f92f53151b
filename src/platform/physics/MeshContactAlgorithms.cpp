/*
 * Replaces Bullet's creation functions for boxes, hulls and compounds in a dispatcher with the
 * engine's own. The configuration is checked completely before the first registration, so a
 * refusal leaves the dispatcher as it was. The new functions share one MeshContactAlgorithms
 * object, handed to the caller to keep alive. Pairs are registered in both orders where both can
 * occur, with a separate function for the swapped one.
 */
#include "platform/physics/MeshContactAlgorithms.h"

#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>

namespace engine::bullet {

namespace {
// The convex shapes the engine gives bodies that have separating-axis features.
constexpr int kPolyhedralTypes[] = {BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE};
// What the engine pairs compound bodies with, besides other compounds.
constexpr int kCompoundPartners[] = {TRIANGLE_MESH_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE};
}  // namespace

bool UseMeshContactAlgorithms(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config,
                              std::unique_ptr<MeshContactAlgorithms>& algorithms) {
    // Bullet's settings for the pairs (penetration solver, perturbation) carry over unchanged, and
    // its own algorithms still serve every pair these leave to it.
    auto* convexConvex = dynamic_cast<btConvexConvexAlgorithm::CreateFunc*>(
        config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE));
    if (!convexConvex) return false;
    for (int type : kPolyhedralTypes) {
        // One set of Bullet settings is carried over for both shapes, so box and hull must use the
        // very same creation function, not just the same kind.
        if (config.getCollisionAlgorithmCreateFunc(type, TRIANGLE_SHAPE_PROXYTYPE) != convexConvex)
            return false;
        // A failed cast means another algorithm is configured for this pair, which the
        // replacements would wrongly stand in for.
        if (!dynamic_cast<btConvexConcaveCollisionAlgorithm::CreateFunc*>(
                config.getCollisionAlgorithmCreateFunc(type, TRIANGLE_MESH_SHAPE_PROXYTYPE)) ||
            !dynamic_cast<btConvexConcaveCollisionAlgorithm::SwappedCreateFunc*>(
                config.getCollisionAlgorithmCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, type)))
            return false;
    }
    for (int type : kCompoundPartners)
        if (!dynamic_cast<btCompoundCollisionAlgorithm::CreateFunc*>(
                config.getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE, type)) ||
            !dynamic_cast<btCompoundCollisionAlgorithm::SwappedCreateFunc*>(
                config.getCollisionAlgorithmCreateFunc(type, COMPOUND_SHAPE_PROXYTYPE)))
            return false;
    // Filled before registering, because the dispatcher stores plain pointers to the functions
    // inside it. Any object the caller held here before is destroyed at this point.
    algorithms = std::make_unique<MeshContactAlgorithms>(*convexConvex);
    for (int type : kPolyhedralTypes)
        dispatcher.registerCollisionCreateFunc(type, TRIANGLE_SHAPE_PROXYTYPE, &algorithms->convexTriangle);
    // Boxes go through boxMesh and meshBox, which are built around the convexMesh and meshConvex
    // functions; hulls are registered with those directly.
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE,
                                           &algorithms->boxMesh);
    dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                           &algorithms->meshBox);
    dispatcher.registerCollisionCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE,
                                           &algorithms->convexMesh);
    dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE,
                                           &algorithms->meshConvex);
    for (int type : kCompoundPartners) {
        // compoundOther expects the compound first, and otherCompound, made with its swapped flag
        // set, expects it second.
        dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, type, &algorithms->compoundOther);
        dispatcher.registerCollisionCreateFunc(type, COMPOUND_SHAPE_PROXYTYPE, &algorithms->otherCompound);
    }
    return true;
}

}  // namespace engine::bullet
