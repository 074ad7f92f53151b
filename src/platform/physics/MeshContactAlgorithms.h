#pragma once
// The engine's own collision algorithms for convex shapes against triangle meshes, registered
// with a dispatcher in place of Bullet's for the pairs they cover.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <memory>

#include "platform/physics/CompoundAlgorithm.h"
#include "platform/physics/ConvexMeshAlgorithm.h"
#include "platform/physics/ConvexTriangleAlgorithm.h"
#include "platform/physics/TriangleContacts.h"
#include "platform/physics/TriggerMeshAlgorithm.h"

namespace engine::bullet {

struct MeshContactAlgorithms {
    // What the dispatcher's algorithm pool must hold.
    static constexpr int kLargestAlgorithm =
        static_cast<int>(std::max({sizeof(ConvexTriangleAlgorithm), sizeof(TriggerMeshAlgorithm),
                                   sizeof(ConvexMeshAlgorithm), sizeof(CompoundAlgorithm)}));

    explicit MeshContactAlgorithms(const btConvexConvexAlgorithm::CreateFunc& convexConvex)
        : convexTriangle(convexConvex, triangleContacts),
          convexMesh(triangleContacts, false),
          meshConvex(triangleContacts, true),
          boxMesh(convexMesh, false),
          meshBox(meshConvex, true),
          compoundOther(false),
          otherCompound(true) {}

    TriangleContacts triangleContacts;                           // shared by the algorithms below
    ConvexTriangleAlgorithm::CreateFunc convexTriangle;          // boxes and hulls against one triangle
    ConvexMeshAlgorithm::CreateFunc convexMesh, meshConvex;      // solid boxes and hulls against meshes
    TriggerMeshAlgorithm::CreateFunc boxMesh, meshBox;           // boxes against meshes, triggers or not
    CompoundAlgorithm::CreateFunc compoundOther, otherCompound;  // compounds against meshes and boxes
};

// Registers the algorithms; `algorithms` must outlive the dispatcher's use of them. False when the
// configuration does not use Bullet's usual algorithms for those pairs (nothing is registered then).
bool UseMeshContactAlgorithms(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config,
                              std::unique_ptr<MeshContactAlgorithms>& algorithms);

}  // namespace engine::bullet
