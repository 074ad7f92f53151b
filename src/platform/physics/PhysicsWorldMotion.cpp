// The guard against fast bodies passing through solids within one step.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine::detail {

using bullet::ToBt;

namespace {

// How far a triangle's distance may be from what is computed here before it changes the verdict.
// The sweep measures distance with GJK, which never finds two shapes closer than they are, and
// reports a touch once they are within a millimetre; this covers that and rounding.
constexpr double kSlack = 0.05;

using D3 = glm::dvec3;

D3 ToD(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// The point of triangle abc nearest to p (by the Voronoi regions of its corners and edges).
D3 ClosestOnTriangle(const D3& p, const D3& a, const D3& b, const D3& c) {
    D3 ab = b - a, ac = c - a, ap = p - a;
    double d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    D3 bp = p - b;
    double d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    D3 cp = p - c;
    double d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    double va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    double denom = 1.0 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Distance between segments p0-p1 and q0-q1.
double SegmentDistance(const D3& p0, const D3& p1, const D3& q0, const D3& q1) {
    D3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    double a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    double s = 0, t = 0;
    if (a <= 1e-18 && e <= 1e-18) return glm::length(r);
    if (a <= 1e-18) {
        t = std::clamp(f / e, 0.0, 1.0);
    } else {
        double c = glm::dot(d1, r);
        if (e <= 1e-18) {
            s = std::clamp(-c / a, 0.0, 1.0);
        } else {
            double b = glm::dot(d1, d2), denom = a * e - b * b;
            s = denom > 0 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0, 1.0);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0, 1.0);
            }
        }
    }
    return glm::length((p0 + d1 * s) - (q0 + d2 * t));
}

// Distance between segment p0-p1 and triangle abc, given p0's distance from it; 0 when the
// segment passes through it.
double SegmentTriangleDistance(const D3& p0, const D3& p1, const D3& a, const D3& b, const D3& c,
                               double fromP0) {
    D3 n = glm::cross(b - a, c - a);
    double s0 = glm::dot(n, p0 - a), s1 = glm::dot(n, p1 - a);
    if (s0 * s1 <= 0 && s0 != s1) {
        D3 q = p0 + (p1 - p0) * (s0 / (s0 - s1));
        if (glm::length(q - ClosestOnTriangle(q, a, b, c)) <= kSlack) return 0;
    }
    return std::min({fromP0, glm::length(p1 - ClosestOnTriangle(p1, a, b, c)), SegmentDistance(p0, p1, a, b),
                     SegmentDistance(p0, p1, b, c), SegmentDistance(p0, p1, c, a)});
}

// The path of the swept sphere's centre in a mesh's frame, and the distance at which it touches a
// triangle (sphere radius + the mesh's margin).
struct SweepPath {
    D3 from, to;
    double touch = 0;
};

// Whether a triangle's time-of-impact search can change the sweep's result. It cannot when the
// sphere never comes within touching distance along its path (no hit), nor when it already
// overlaps the triangle where it starts (a hit at the start, which the sweep ignores). `start`
// receives the distance from the path's start to the triangle.
bool MayMatter(const btVector3* tri, const SweepPath& p, double& start) {
    D3 a = ToD(tri[0]), b = ToD(tri[1]), c = ToD(tri[2]);
    start = glm::length(p.from - ClosestOnTriangle(p.from, a, b, c));
    if (start < p.touch - kSlack) return false;
    // No point of the path is nearer the triangle than its start less the path's length: most
    // triangles beside or behind a truck are ruled out so before the full measure. The extra
    // millimetre keeps rounding from deciding a case that measure would decide otherwise.
    if (start - glm::length(p.to - p.from) > p.touch + kSlack + 1e-3) return false;
    return SegmentTriangleDistance(p.from, p.to, a, b, c, start) <= p.touch + kSlack;
}

// A triangle waiting for its time-of-impact search.
struct Candidate {
    btVector3 corners[3];
    int part, index;
    double start;          // distance from the path's start
    btScalar checkedUpTo;  // the nearest hit when it was found worth searching
};

// Bullet's own sweep of a convex shape against a triangle mesh, triangle by triangle, with the
// triangles the sphere cannot reach left out before their (costly) time-of-impact search. Those
// would report nothing, so the result is the same.
//
// The sweep keeps the nearest hit whatever order the triangles come in (each hit is kept when it
// is no farther than the nearest so far, and only its distance and that there was one are used),
// so a triangle the sphere cannot reach before the nearest hit so far cannot change the result.
// The tree walk only gathers the triangles worth searching; they are searched nearest first, and
// those a hit has put out of reach meanwhile are passed over.
struct MeshSweep : public btTriangleConvexcastCallback {
    MeshSweep(const btConvexShape* shape, const btTransform& from, const btTransform& to,
              btCollisionWorld::ConvexResultCallback& result, const btCollisionObject* object,
              btTriangleMeshShape* mesh, const SweepPath& path, std::vector<Candidate>& pending)
        : btTriangleConvexcastCallback(shape, from, to, object->getWorldTransform(), mesh->getMargin()),
          result(result),
          object(object),
          path(path),
          pending(pending) {
        pending.clear();
    }

    btCollisionWorld::ConvexResultCallback& result;
    const btCollisionObject* object;
    SweepPath path;
    std::vector<Candidate>& pending;

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        const btScalar upTo = result.m_closestHitFraction;
        double start = 0;
        if (!MayMatter(triangle, PathUpTo(upTo), start)) return;
        pending.push_back({{triangle[0], triangle[1], triangle[2]}, partId, triangleIndex, start, upTo});
    }

    void SearchNearestFirst() {
        std::stable_sort(pending.begin(), pending.end(),
                         [](const Candidate& a, const Candidate& b) { return a.start < b.start; });
        for (Candidate& c : pending) {
            const btScalar upTo = result.m_closestHitFraction;
            double start = 0;
            if (upTo < c.checkedUpTo && !MayMatter(c.corners, PathUpTo(upTo), start)) continue;
            btTriangleConvexcastCallback::processTriangle(c.corners, c.part, c.index);
        }
    }

    SweepPath PathUpTo(btScalar fraction) const {
        if (fraction >= btScalar(1)) return path;
        return {path.from, path.from + (path.to - path.from) * double(fraction), path.touch};
    }

    btScalar reportHit(const btVector3& normal, const btVector3& point, btScalar fraction, int partId,
                       int triangleIndex) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = partId;
        info.m_triangleIndex = triangleIndex;
        if (fraction > result.m_closestHitFraction) return fraction;
        btCollisionWorld::LocalConvexResult hit(object, &info, normal, point, fraction);
        return result.addSingleResult(hit, true);
    }
};

// Sweeps of a fast body's inner sphere: solid colliders its layer meets, never itself.
struct SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btSphereShape& sphere, const btTransform& from, const btTransform& to,
                  const BodyRecord* me, MeshSweepBy meshes)
        : ClosestConvexResultCallback(from.getOrigin(), to.getOrigin()),
          sphere(sphere),
          fromPose(from),
          toPose(to),
          me(me),
          meshes(meshes),
          motion((to.getOrigin() - from.getOrigin()).normalized()) {}
    const btSphereShape& sphere;
    btTransform fromPose, toPose;
    const BodyRecord* me;
    MeshSweepBy meshes;
    btVector3 motion;
    std::vector<Candidate> pending;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!o->hasContactResponse() || BodyOf(o) == me) return false;
        if (o->getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return true;
        if (meshes == MeshSweepBy::kBullet) return true;
        // Bullet would sweep the mesh next, right here in the broadphase walk; sweeping it now
        // keeps the order in which hits arrive.
        const_cast<SweepCallback*>(this)->SweepMesh(*o);
        return false;
    }

    // What Bullet does for a triangle mesh, with the triangles that cannot matter skipped.
    void SweepMesh(const btCollisionObject& o) {
        auto* mesh =
            static_cast<btBvhTriangleMeshShape*>(const_cast<btCollisionShape*>(o.getCollisionShape()));
        btTransform worldToMesh = o.getWorldTransform().inverse();
        btVector3 from = worldToMesh * fromPose.getOrigin(), to = worldToMesh * toPose.getOrigin();
        SweepPath path{ToD(from), ToD(to), double(sphere.getRadius()) + mesh->getMargin()};
        MeshSweep tccb(&sphere, fromPose, toPose, *this, &o, mesh, path, pending);
        tccb.m_hitFraction = m_closestHitFraction;
        tccb.m_allowedPenetration = 0;
        btTransform rotation(worldToMesh.getBasis() * toPose.getBasis());
        btVector3 boxMin, boxMax;
        sphere.getAabb(rotation, boxMin, boxMax);
        mesh->performConvexcast(&tccb, from, to, boxMin, boxMax);
        tccb.SearchNearestFirst();
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A surface the sphere already touches at the start (the road under a truck) is the contact
        // solver's business, and a surface the motion runs along or away from cannot be passed
        // through: only a solid the body moves into stops it.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (r.m_hitFraction <= btScalar(1e-4) || n.dot(motion) > btScalar(-0.05)) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

// Bullet only sweeps bodies with a single convex shape; ours are compounds, so fast bodies are
// swept here: a body that would have passed into a solid stops at the first touch and the next
// step's contacts take its speed away.
void PhysicsWorldImpl::ClampFastMotion() {
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (!b.inWorld || b.kinematic || !b.body->isActive()) continue;
        float threshold = b.body->getCcdMotionThreshold();
        if (threshold <= 0.0f) continue;
        btTransform pose = b.body->getWorldTransform();
        btVector3 from = ToBt(b.preCom), to = pose.getOrigin();
        if ((to - from).length2() <= threshold * threshold) continue;
        const btQuaternion rot = pose.getRotation();
        const std::optional<btScalar> reach = SweepReach(b, btTransform(rot, from), btTransform(rot, to));
        if (!reach) continue;
        pose.setOrigin(from.lerp(to, *reach));
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
    }
}

std::optional<btScalar> PhysicsWorldImpl::SweepReach(const BodyRecord& b, const btTransform& from,
                                                     const btTransform& to, MeshSweepBy meshes) {
    btSphereShape sphere(b.body->getCcdSweptSphereRadius());
    SweepCallback cb(sphere, from, to, &b, meshes);
    cb.m_collisionFilterGroup = Group(b.layer);
    cb.m_collisionFilterMask = Mask(b.layer);
    world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    return cb.m_closestHitFraction;
}

}  // namespace engine::detail
