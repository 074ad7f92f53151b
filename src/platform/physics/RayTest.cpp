#include "platform/physics/RayTest.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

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

// Bullet meets a ray with a convex shape by a GJK cast, which reports a hit only where the ray
// comes within a millimetre of the shape grown by its margin. A box (its core grown by the margin
// fits in its half extents with margin) that the ray passes farther than a few centimetres from
// everywhere along it can give no hit: that much is left out before the cast. Worked out in
// double, the rounding of the test is far inside the room given.
bool PassesFarFrom(const btBoxShape& box, const btTransform& pose, const btVector3& from,
                   const btVector3& to) {
    const btVector3& core = box.getImplicitShapeDimensions();
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3& origin = pose.getOrigin();
    double reach = 0;
    for (int k = 0; k < 3; ++k)
        reach = std::max(
            {reach, std::fabs(double(from[k])), std::fabs(double(to[k])), std::fabs(double(origin[k]))});
    const double room = 0.05 + 1e-5 * reach;
    double start = 0, end = 1;
    for (int k = 0; k < 3; ++k) {
        // The ray's ends along the box's own axis k.
        double a = 0, b = 0;
        for (int j = 0; j < 3; ++j) {
            a += double(basis[j][k]) * (double(from[j]) - double(origin[j]));
            b += double(basis[j][k]) * (double(to[j]) - double(origin[j]));
        }
        const double half = std::fabs(double(core[k])) + double(box.getMargin()) + room;
        const double d = b - a;
        if (d == 0) {
            if (std::fabs(a) > half) return true;
            continue;
        }
        double t0 = (-half - a) / d, t1 = (half - a) / d;
        if (t0 > t1) std::swap(t0, t1);
        start = std::max(start, t0);
        end = std::min(end, t1);
        if (start > end) return true;
    }
    return false;
}

// What Bullet's compound ray test hands each child's hits through: the child's index stands for
// the triangle, and the closest fraction follows the world's callback.
struct ChildHits : public btCollisionWorld::RayResultCallback {
    ChildHits(int child, btCollisionWorld::RayResultCallback& result) : child(child), result(result) {
        m_closestHitFraction = result.m_closestHitFraction;
        m_flags = result.m_flags;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return result.needsCollision(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = child;
        if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
        const btScalar answer = result.addSingleResult(r, normalInWorldSpace);
        m_closestHitFraction = result.m_closestHitFraction;
        return answer;
    }
    int child;
    btCollisionWorld::RayResultCallback& result;
};

// A convex shape as rayTestSingleInternal meets it, less the boxes the ray passes far from.
void RayTestConvex(const btTransform& from, const btTransform& to, const btCollisionObjectWrapper& shape,
                   btCollisionWorld::RayResultCallback& callback) {
    if (shape.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        PassesFarFrom(*static_cast<const btBoxShape*>(shape.getCollisionShape()), shape.getWorldTransform(),
                      from.getOrigin(), to.getOrigin()))
        return;
    btCollisionWorld::rayTestSingleInternal(from, to, &shape, callback);
}

// A compound's children as rayTestSingleInternal visits them: through the compound's tree in its
// order, each child placed by the compound's pose.
struct CompoundChildren : public btDbvt::ICollide {
    CompoundChildren(const btTransform& from, const btTransform& to, const btCollisionObject* object,
                     const btCompoundShape& compound, const btTransform& pose,
                     btCollisionWorld::RayResultCallback& result)
        : from(from), to(to), object(object), compound(compound), pose(pose), result(result) {}

    void Process(const btDbvtNode* leaf) override { Child(leaf->dataAsInt); }
    void Child(int i) {
        const btCollisionShape* shape = compound.getChildShape(i);
        const btTransform childPose = pose * compound.getChildTransform(i);
        btCollisionObjectWrapper wrapper(nullptr, shape, object, childPose, -1, i);
        ChildHits hits(i, result);
        if (shape->isConvex())
            RayTestConvex(from, to, wrapper, hits);
        else
            btCollisionWorld::rayTestSingleInternal(from, to, &wrapper, hits);
    }

    const btTransform& from;
    const btTransform& to;
    const btCollisionObject* object;
    const btCompoundShape& compound;
    const btTransform& pose;
    btCollisionWorld::RayResultCallback& result;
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
    } else if (shape->isConvex()) {
        RayTestConvex(from, to, btCollisionObjectWrapper(nullptr, shape, object, pose, -1, -1), callback);
        return;
    } else if (shape->isCompound()) {
        const auto& compound = *static_cast<const btCompoundShape*>(shape);
        CompoundChildren children(from, to, object, compound, pose, callback);
        if (const btDbvt* tree = compound.getDynamicAabbTree()) {
            const btVector3 localFrom = pose.inverseTimes(from).getOrigin();
            const btVector3 localTo = pose.inverseTimes(to).getOrigin();
            btDbvt::rayTest(tree->m_root, localFrom, localTo, children);
        } else {
            for (int i = 0; i < compound.getNumChildShapes(); ++i) children.Child(i);
        }
        return;
    }
    btCollisionWorld::rayTestSingle(from, to, object, shape, pose, callback);
}

}  // namespace engine::bullet
