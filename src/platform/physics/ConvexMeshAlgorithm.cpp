/*
 * Collides a box or hull with a concave mesh by handing nearby triangles straight to
 * TriangleContacts. processCollision first asks TestsInPlace whether the pair qualifies, and
 * passes the whole call to the base class if not. Otherwise it binds the pair's manifold to the
 * result, finds the convex's box in the mesh's frame and lets the TriangleWindow feed triangles to
 * InPlaceTriangles. That callback culls by box and by plane before it adds contacts. The manifold
 * is refreshed once, after the last triangle.
 */
#include "platform/physics/ConvexMeshAlgorithm.h"

#include <LinearMath/btAabbUtil2.h>

namespace engine::bullet {

namespace {

// The triangles of one walk: Bullet's convex-triangle callback step for step, with the
// triangle's contacts found in place.
class InPlaceTriangles final : public TriangleWindow::PlacedCallback {
  public:
    // Dereferences the shape's polyhedral features, so it may be built only for a pair that
    // TestsInPlace has accepted. It keeps references to its arguments and must not outlive the
    // walk.
    InPlaceTriangles(const btCollisionObjectWrapper& convex, const btCollisionObjectWrapper& mesh,
                     btPersistentManifold& manifold, btManifoldResult& out, TriangleContacts& contacts,
                     const btVector3& aabbMin, const btVector3& aabbMax)
        : convex_(convex),
          mesh_(mesh),
          shape_(*static_cast<const btPolyhedralConvexShape*>(convex.getCollisionShape())),
          hull_(*shape_.getConvexPolyhedron()),
          threshold_(manifold.getContactBreakingThreshold() + out.m_closestPointDistanceThreshold),
          out_(out),
          contacts_(contacts),
          aabbMin_(aabbMin),
          aabbMax_(aabbMax),
          triangle_(btVector3(0, 0, 0), btVector3(0, 0, 0), btVector3(0, 0, 0)) {
        triangle_.setMargin(static_cast<const btConcaveShape*>(mesh.getCollisionShape())->getMargin());
    }

    // Takes the same triangle in two frames: `triangle` in the mesh's own, to match the box, and
    // `placed` in the world, to match the convex's world transform in the plane test.
    void ProcessPlaced(const btVector3 (&triangle)[3], const btVector3 (&placed)[3], int partId,
                       int triangleIndex) override {
        if (!TestTriangleAgainstAabb2(triangle, aabbMin_, aabbMax_)) return;
        if (Separated(placed)) return;

        // The wrapper Bullet gives the triangle's algorithm, so that the result sees the same
        // objects and shape identifiers.
        for (int i = 0; i < 3; ++i) triangle_.m_vertices1[i] = triangle[i];
        btCollisionObjectWrapper triangleWrap(&mesh_, &triangle_, mesh_.getCollisionObject(),
                                              mesh_.getWorldTransform(), partId, triangleIndex);
        // triangleWrap lives on this stack frame, so the wrapper it replaces is kept here and put
        // back before returning; otherwise the result would be left with a dangling pointer.
        const btCollisionObjectWrapper* kept;
        // The mesh can be either body of the result, so the side is found by comparing collision
        // objects, and the triangle's identifiers go to that same side.
        const bool meshFirst = out_.getBody0Internal() == mesh_.getCollisionObject();
        if (meshFirst) {
            kept = out_.getBody0Wrap();
            out_.setBody0Wrap(&triangleWrap);
            out_.setShapeIdentifiersA(partId, triangleIndex);
        } else {
            kept = out_.getBody1Wrap();
            out_.setBody1Wrap(&triangleWrap);
            out_.setShapeIdentifiersB(partId, triangleIndex);
        }
        contacts_.Add(hull_, convex_.getWorldTransform(), triangle_.m_vertices1, placed,
                      mesh_.getWorldTransform(), threshold_, out_);
        if (meshFirst)
            out_.setBody0Wrap(kept);
        else
            out_.setBody1Wrap(kept);
    }

  private:
    // Bullet's early out: the convex lies wholly on one side of the triangle's plane, farther than
    // the contact threshold. The same operations in the same order, so the same answer.
    bool Separated(const btVector3 (&placed)[3]) {
        const btVector3& v0 = placed[0];
        const btVector3& v1 = placed[1];
        const btVector3& v2 = placed[2];
        btVector3 normal = (v1 - v0).cross(v2 - v0);
        normal.normalize();
        // A triangle has no inner side here: the convex may lie in front of the plane or behind
        // it, so both directions are tried.
        return Beyond(normal, v0) || Beyond(normal * -1, v0);
    }

    bool Beyond(const btVector3& normal, const btVector3& v0) {
        if (!turnInverted_) {  // worked out when first needed: many walks meet no triangle
            inverseTurn_ = convex_.getWorldTransform().getBasis().inverse();
            turnInverted_ = true;
        }
        // The support function works in the convex's own frame, so the world normal is turned into
        // it and the vertex found is brought back to the world.
        const btVector3 localPt = shape_.localGetSupportingVertex(inverseTurn_ * normal);
        const btVector3 worldPt = convex_.getWorldTransform() * localPt;
        // The gap between the plane and the convex's farthest point along the normal. With normal
        // (0, 1, 0), v0 at height 2, the convex's top at 1.5 and a threshold of 0.02, the gap is
        // 0.5 and the triangle is skipped; a top at 2.1 gives -0.1, which is not beyond.
        const btScalar dist = normal.dot(v0) - normal.dot(worldPt);
        return dist > threshold_;
    }

    const btCollisionObjectWrapper& convex_;
    const btCollisionObjectWrapper& mesh_;
    const btPolyhedralConvexShape& shape_;
    const btConvexPolyhedron& hull_;
    btMatrix3x3 inverseTurn_;
    bool turnInverted_ = false;
    const btScalar threshold_;
    btManifoldResult& out_;
    TriangleContacts& contacts_;
    const btVector3 aabbMin_, aabbMax_;
    btTriangleShape triangle_;
};

}  // namespace

ConvexMeshAlgorithm::ConvexMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1, bool swapped,
                                         TriangleContacts& contacts)
    : btConvexConcaveCollisionAlgorithm(ci, body0, body1, swapped), contacts_(contacts), swapped_(swapped) {
    btManifoldArray manifolds;
    // The base class creates the pair's manifold in its constructor but keeps it private; this
    // query is the way to reach it. The pointer is borrowed, so this class must not release it.
    btConvexConcaveCollisionAlgorithm::getAllContactManifolds(manifolds);
    manifold_ = manifolds[0];
}

bool ConvexMeshAlgorithm::TestsInPlace(const btCollisionObjectWrapper& convex,
                                       const btCollisionObjectWrapper& mesh,
                                       const btDispatcherInfo& dispatchInfo,
                                       const btManifoldResult& resultOut) {
    // Bullet's own conditions: a closest-points query gets other triangle algorithms, and the
    // triangle branch needs the convex's features and separating-axis contacts on.
    if (resultOut.m_closestPointDistanceThreshold > 0 || !dispatchInfo.m_enableSatConvex) return false;
    // The type is checked before the cast, and the features before anything relies on them: they
    // are null on a shape whose polyhedral features were not initialized.
    const btCollisionShape* shape = convex.getCollisionShape();
    const int type = shape->getShapeType();
    if (type != BOX_SHAPE_PROXYTYPE && type != CONVEX_HULL_SHAPE_PROXYTYPE) return false;
    if (!static_cast<const btPolyhedralConvexShape*>(shape)->getConvexPolyhedron()) return false;
    // Signed distance field shapes also count as concave, but Bullet handles them on a separate
    // path without walking triangles.
    return mesh.getCollisionShape()->isConcave() &&
           mesh.getCollisionShape()->getShapeType() != SDF_SHAPE_PROXYTYPE;
}

void ConvexMeshAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& dispatchInfo,
                                           btManifoldResult* resultOut) {
    const btCollisionObjectWrapper* convex = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* mesh = swapped_ ? body0 : body1;
    if (!TestsInPlace(*convex, *mesh, dispatchInfo, *resultOut)) {
        btConvexConcaveCollisionAlgorithm::processCollision(body0, body1, dispatchInfo, resultOut);
        return;
    }
    const auto* concave = static_cast<const btConcaveShape*>(mesh->getCollisionShape());
    // Must come before the walk, since contacts are added through the result into whichever
    // manifold it holds.
    resultOut->setPersistentManifold(manifold_);

    // The box around the convex in the mesh's frame, grown by the mesh's margin, as Bullet's
    // callback finds it.
    btTransform convexInMesh;
    // Triangles are stored in the mesh's frame, so the convex is moved there: with an unrotated
    // mesh at x = 10 and the convex at x = 12, the box is centred near x = 2.
    convexInMesh = mesh->getWorldTransform().inverse() * convex->getWorldTransform();
    btVector3 aabbMin, aabbMax;
    convex->getCollisionShape()->getAabb(convexInMesh, aabbMin, aabbMax);
    // The threshold is not positive here, since TestsInPlace turned such queries away. With a
    // threshold of zero and a margin of 0.04, a box from -1 to 1 grows to -1.04 to 1.04.
    const btScalar extraMargin = concave->getMargin() + resultOut->m_closestPointDistanceThreshold;
    const btVector3 extra(extraMargin, extraMargin, extraMargin);
    aabbMax += extra;
    aabbMin -= extra;

    // The convex goes first even when the pair is swapped; the result compares the manifold's
    // first body with its own to decide whether a contact's sides must be exchanged.
    manifold_->setBodies(convex->getCollisionObject(), mesh->getCollisionObject());
    InPlaceTriangles triangles(*convex, *mesh, *manifold_, *resultOut, contacts_, aabbMin, aabbMax);
    window_.ProcessPlacedTriangles(*concave, mesh->getWorldTransform(), triangles, aabbMin, aabbMax);
    resultOut->refreshContactPoints();
}

btCollisionAlgorithm* ConvexMeshAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The object is built in memory owned by the dispatcher, so it must be destroyed and handed
    // back to the dispatcher, not deleted.
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(ConvexMeshAlgorithm));
    return new (mem) ConvexMeshAlgorithm(ci, body0, body1, swapped, contacts);
}

}  // namespace engine::bullet
