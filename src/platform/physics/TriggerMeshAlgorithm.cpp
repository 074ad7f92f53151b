/*
 * Reports contact between a box and a triangle mesh as a single point, for pairs where at least
 * one side has no contact response. CreateFunc picks this algorithm or the solid one when the
 * pair's algorithm is created. Each processCollision call moves the box into the mesh's frame,
 * feeds nearby triangles from the window to FirstOverlap, and turns the first overlapping one into
 * a contact. The manifold lives as long as the algorithm and always holds the box as its first
 * body, whichever order the pair arrives in.
 */
#include "platform/physics/TriggerMeshAlgorithm.h"

#include "platform/physics/BoxTriangleOverlap.h"

namespace engine::bullet {

namespace {

// Remembers the first triangle the box overlaps, in the box's frame.
class FirstOverlap : public btTriangleCallback {
  public:
    // Both arguments are kept by reference, so they must outlive the callback; processCollision
    // holds them as locals around the query.
    FirstOverlap(const btTransform& meshToBox, const btVector3& half) : meshToBox_(meshToBox), half_(half) {}

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        // The walk cannot be stopped from here, so later triangles return at once. This also keeps
        // `corners` from being overwritten after a hit; they are meaningful only when `found` is
        // set.
        if (found) return;
        for (int i = 0; i < 3; ++i) corners[i] = meshToBox_ * triangle[i];
        if (!BoxOverlapsTriangle(half_, corners[0], corners[1], corners[2])) return;
        found = true;
        part = partId;
        index = triangleIndex;
    }

    bool found = false;
    btVector3 corners[3];
    int part = 0, index = 0;

  private:
    const btTransform& meshToBox_;
    const btVector3& half_;
};

}  // namespace

TriggerMeshAlgorithm::TriggerMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                           const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(ci, body0, body1), swapped_(swapped) {
    const btCollisionObjectWrapper* box = swapped ? body1 : body0;
    const btCollisionObjectWrapper* mesh = swapped ? body0 : body1;
    manifold_ = m_dispatcher->getNewManifold(box->getCollisionObject(), mesh->getCollisionObject());
}

TriggerMeshAlgorithm::~TriggerMeshAlgorithm() {
    // Contact points are cleared before the manifold goes back to the dispatcher.
    m_dispatcher->clearManifold(manifold_);
    m_dispatcher->releaseManifold(manifold_);
}

void TriggerMeshAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                            const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                            btManifoldResult* resultOut) {
    const btCollisionObjectWrapper* boxWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* meshWrap = swapped_ ? body0 : body1;
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const auto* mesh = static_cast<const btConcaveShape*>(meshWrap->getCollisionShape());
    resultOut->setPersistentManifold(manifold_);
    manifold_->setBodies(boxWrap->getCollisionObject(), meshWrap->getCollisionObject());

    // The triangles near the box, as Bullet's convex-mesh algorithm finds them.
    const btTransform& boxPose = boxWrap->getWorldTransform();
    // The query box is built in the mesh's frame because the tree and its triangles are stored
    // there.
    const btTransform boxInMesh = meshWrap->getWorldTransform().inverse() * boxPose;
    btVector3 lo, hi;
    box->getAabb(boxInMesh, lo, hi);
    const btScalar extra = mesh->getMargin() + resultOut->m_closestPointDistanceThreshold;
    lo -= btVector3(extra, extra, extra);
    hi += btVector3(extra, extra, extra);

    const btTransform meshToBox = boxPose.inverseTimes(meshWrap->getWorldTransform());
    const btVector3 half = box->getHalfExtentsWithMargin();
    FirstOverlap overlap(meshToBox, half);
    window_.ProcessTriangles(*mesh, overlap, lo, hi);
    if (overlap.found) {
        const btVector3* v = overlap.corners;
        btVector3 normal = (v[1] - v[0]).cross(v[2] - v[0]);
        // A triangle with almost no area has no usable normal, so straight up in the box's frame
        // stands in and avoids dividing by zero.
        normal = normal.fuzzyZero() ? btVector3(0, 1, 0) : normal.normalized();
        // The box's centre is the origin here, so a positive dot product means the normal points
        // away from it.
        if (normal.dot(v[0]) > 0) normal = -normal;  // from the triangle toward the box's centre
        // Picks the corner furthest against the normal. With half extents of 1 and a triangle
        // lying at y = -0.8, the normal is (0, 1, 0), the corner (1, -1, 1) and the depth -0.2;
        // negative means penetration.
        const btVector3 corner(normal.x() > 0 ? -half.x() : half.x(), normal.y() > 0 ? -half.y() : half.y(),
                               normal.z() > 0 ? -half.z() : half.z());
        const btScalar depth = normal.dot(corner - v[0]);
        const btVector3 worldNormal = boxPose.getBasis() * normal;
        // The result may list the mesh first even though the manifold does not, so the triangle's
        // ids go to whichever side the mesh is on.
        if (resultOut->getBody0Internal() == meshWrap->getCollisionObject())
            resultOut->setShapeIdentifiersA(overlap.part, overlap.index);
        else
            resultOut->setShapeIdentifiersB(overlap.part, overlap.index);
        // Taking the depth back along the normal moves the corner onto the triangle's plane, from
        // y = -1 to -0.8 in the example above.
        resultOut->addContactPoint(worldNormal, boxPose * corner - worldNormal * depth, depth);
    }
    // Runs without an overlap too, since this is what drops old points once the box has moved
    // away.
    resultOut->refreshContactPoints();
}

btCollisionAlgorithm* TriggerMeshAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // Decided once, at creation; processCollision does not look at the response flags again.
    if (body0->getCollisionObject()->hasContactResponse() &&
        body1->getCollisionObject()->hasContactResponse())
        return solid.CreateCollisionAlgorithm(ci, body0, body1);
    // Bullet frees algorithms through the dispatcher, so the memory has to come from it and the
    // object is constructed in place.
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerMeshAlgorithm));
    return new (mem) TriggerMeshAlgorithm(ci, body0, body1, swapped);
}

}  // namespace engine::bullet
