#include "platform/physics/RayTest.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/MeshRayGrid.h"

namespace engine::bullet {

namespace {

// Hands a triangle's hit on to the world's callback as rayTestSingle's own bridge does: the
// normal turned into world space, the triangle named in the shape info.
struct TriangleHits : public btTriangleRaycastCallback {
    TriangleHits(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result,
                 const btCollisionObject* object, const btTransform& pose)
        : btTriangleRaycastCallback(from, to, result.m_flags), result(result), object(object), pose(pose) {}

    btScalar reportHit(const btVector3& normalLocal, btScalar fraction, int part, int triangle) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = part;
        info.m_triangleIndex = triangle;
        btVector3 normal = pose.getBasis() * normalLocal;
        btCollisionWorld::LocalRayResult hit(object, &info, normal, fraction);
        return result.addSingleResult(hit, true);
    }

    btCollisionWorld::RayResultCallback& result;
    const btCollisionObject* object;
    btTransform pose;
};

}  // namespace

void RayTestSingle(const btTransform& from, const btTransform& to, btCollisionObject* object,
                   btCollisionWorld::RayResultCallback& callback) {
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& pose = object->getWorldTransform();
    if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE && shape->getUserPointer()) {
        const auto& grid = *static_cast<const MeshRayGrid*>(shape->getUserPointer());
        const btTransform toLocal = pose.inverse();
        const btVector3 localFrom = toLocal * from.getOrigin();
        const btVector3 localTo = toLocal * to.getOrigin();
        TriangleHits hits(localFrom, localTo, callback, object, pose);
        hits.m_hitFraction = callback.m_closestHitFraction;
        if (grid.Raycast(hits, localFrom, localTo)) return;
    }
    btCollisionWorld::rayTestSingle(from, to, object, shape, pose, callback);
}

}  // namespace engine::bullet
