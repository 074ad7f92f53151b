// Ray casts against the physics world.
#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RayTest.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (rigidbody) return &rigidbody->transform();
    return collider ? &collider->transform() : nullptr;
}

const std::string& RaycastHit::tag() const {
    static const std::string kNone;
    return collider ? collider->tag() : kNone;
}

namespace detail {
namespace {

// Bullet loses precision on very long rays; nothing in a level is farther than this.
constexpr float kLongestRay = 100000.0f;

struct Found {
    float fraction;
    btVector3 normal;
    ColliderRecord* collider;
};

// Skips triggers, an optional body, and colliders whose own object's layer is not in the mask.
struct LayerRayCallback : public btCollisionWorld::RayResultCallback {
    // The default ray-versus-convex test is approximate and lets rays slip through large boxes.
    LayerRayCallback() { m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; }

    int layerMask = -1;
    const BodyRecord* ignore = nullptr;
    bool collectAll = false;
    Found best{1.0f, btVector3(0, 1, 0), nullptr};
    std::vector<Found> all;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!o->hasContactResponse()) return false;
        if (ignore && BodyOf(o) == ignore) return false;
        if (o->getUserIndex() != kOwnerBody && o->getUserIndex() != kOwnerCollider) return false;
        // Every hit on an object with no collider on a layer of the mask (a body with no colliders
        // among them) would be passed over: leave it out before its shapes are tested.
        return OnMaskedLayer(*o);
    }

    bool InMask(const ColliderRecord& c) const {
        return layerMask & (1 << (c.collider->gameObject().layer & 31));
    }
    bool OnMaskedLayer(const btCollisionObject& o) const {
        if (o.getUserIndex() == kOwnerCollider)
            return InMask(*static_cast<const ColliderRecord*>(o.getUserPointer()));
        const auto& children = static_cast<const BodyRecord*>(o.getUserPointer())->shapeOf;
        return std::any_of(children.begin(), children.end(),
                           [this](const ColliderRecord* c) { return InMask(*c); });
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = ColliderOf(r.m_collisionObject, child);
        if (!c || !InMask(*c)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (collectAll) {
            all.push_back({r.m_hitFraction, n, c});
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = {r.m_hitFraction, n, c};
        return r.m_hitFraction;
    }
};

// A ray set up as Bullet's world ray test sets it up: the same inverse direction, signs and
// length decide which broadphase leaves it meets.
struct WorldRay {
    WorldRay(const btVector3& from, const btVector3& to) : from(from) {
        fromPose.setIdentity();
        fromPose.setOrigin(from);
        toPose.setIdentity();
        toPose.setOrigin(to);
        btVector3 dir = to - from;
        dir.normalize();
        for (int k = 0; k < 3; ++k) {
            inverse[k] = dir[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[k];
            signs[k] = inverse[k] < 0;
        }
        lambdaMax = dir.dot(to - from);
    }
    bool Meets(const btDbvtNode& leaf) const {
        const btVector3 bounds[2] = {leaf.volume.Mins(), leaf.volume.Maxs()};
        btScalar tmin = 1;
        return btRayAabb2(from, inverse, signs, bounds, tmin, 0, lambdaMax);
    }
    btVector3 from;
    btTransform fromPose, toPose;
    btVector3 inverse;
    unsigned int signs[3];
    btScalar lambdaMax;
};

// The leaves of a broadphase tree whose boxes meet `box`, in the order btDbvt::collideTV finds
// them: depth first, the second child first. A child is tested before it is stacked, which visits
// the same nodes in the same order.
void LeavesMeeting(const btDbvt& tree, const btDbvtVolume& box, std::vector<const btDbvtNode*>& stack,
                   std::vector<const btDbvtNode*>& out) {
    if (!tree.m_root || !Intersect(tree.m_root->volume, box)) return;
    stack.clear();
    stack.push_back(tree.m_root);
    while (!stack.empty()) {
        const btDbvtNode* n = stack.back();
        stack.pop_back();
        if (n->isleaf()) {
            out.push_back(n);
            continue;
        }
        if (Intersect(n->childs[0]->volume, box)) stack.push_back(n->childs[0]);
        if (Intersect(n->childs[1]->volume, box)) stack.push_back(n->childs[1]);
    }
}

// Leaves of a group's box wider than the rays by this, so that rounding never drops a leaf one
// of the rays meets; each ray still tests every leaf itself.
constexpr float kGroupPadding = 0.05f;

bool PrepareRay(const Vec3& direction, float& maxDistance, Vec3& dir) {
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0.0f)) return false;
    dir = direction / len;
    maxDistance = std::min(maxDistance, kLongestRay);
    return true;
}

RaycastHit MakeHit(const Found& f, const Vec3& origin, const Vec3& dir, float length) {
    RaycastHit hit;
    hit.distance = f.fraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(bullet::ToGlm(f.normal));
    hit.collider = f.collider->collider;
    hit.rigidbody = f.collider->owner ? f.collider->owner->rb : nullptr;
    return hit;
}

}  // namespace

void PhysicsWorldImpl::SyncForQuery() {
    long long frame = Time::frameCount();
    double fixed = Engine::Get().clock().fixedTime;
    if (!assignmentDirty && frame == querySyncFrame && fixed == querySyncFixedTime) return;
    querySyncFrame = frame;
    querySyncFixedTime = fixed;
    if (insideStep && !assignmentDirty) {
        SyncInsideStep();
        return;
    }
    Sync(false);
}

// The leaves come in the order Bullet's own walk of the two trees meets them, so each ray sees
// the objects it meets in Bullet's order: hits at equal distances resolve the same way.
void PhysicsWorldImpl::RaycastGroup(GroupRay* const* rays, std::size_t count) {
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        GroupRay& r = *rays[i];
        r.found = false;
        Vec3 dir;
        float length = r.maxDistance;
        if (!PrepareRay(r.direction, length, dir)) continue;
        any = true;
        for (const Vec3& p : {r.origin, r.origin + dir * length}) {
            lo.setMin(bullet::ToBt(p));
            hi.setMax(bullet::ToBt(p));
        }
    }
    if (!any) return;
    SyncForQuery();
    const btVector3 pad(kGroupPadding, kGroupPadding, kGroupPadding);
    const btDbvtVolume box = btDbvtVolume::FromMM(lo - pad, hi + pad);
    rayCandidates.clear();
    for (const btDbvt& tree : broadphase.m_sets) LeavesMeeting(tree, box, rayWalk, rayCandidates);

    for (std::size_t i = 0; i < count; ++i) {
        GroupRay& r = *rays[i];
        Vec3 dir;
        float length = r.maxDistance;
        if (!PrepareRay(r.direction, length, dir)) continue;
        LayerRayCallback cb;
        cb.layerMask = r.layerMask;
        cb.ignore = r.ignore ? r.ignore->record_ : nullptr;
        WorldRay ray(bullet::ToBt(r.origin), bullet::ToBt(r.origin + dir * length));
        for (const btDbvtNode* leaf : rayCandidates) {
            if (!ray.Meets(*leaf) || cb.m_closestHitFraction == btScalar(0)) continue;
            auto* object =
                static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
            if (!cb.needsCollision(object->getBroadphaseHandle())) continue;
            bullet::RayTestSingle(ray.fromPose, ray.toPose, object, cb);
        }
        if (!cb.best.collider) continue;
        r.found = true;
        r.hit = MakeHit(cb.best, r.origin, dir, length);
    }
}

}  // namespace detail

using detail::PrepareRay;

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                           int layerMask, const Rigidbody* ignoreBody) {
    // A group of one: the same leaves in the same order as Bullet's world ray test meets them.
    detail::GroupRay ray = RayQuery::Along(origin, direction, maxDistance, layerMask, ignoreBody);
    detail::GroupRay* group = &ray;
    impl_->RaycastGroup(&group, 1);
    if (ray.found && hit) *hit = ray.hit;
    return ray.found;
}

void PhysicsWorld::Raycast(std::span<RayQuery> rays) {
    auto& group = impl_->queryGroup;
    group.clear();
    for (RayQuery& r : rays) group.push_back(&r);
    impl_->RaycastGroup(group.data(), group.size());
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 int layerMask) {
    std::vector<RaycastHit> out;
    Vec3 dir;
    if (!PrepareRay(direction, maxDistance, dir)) return out;
    impl_->SyncForQuery();
    detail::LayerRayCallback cb;
    cb.layerMask = layerMask;
    cb.collectAll = true;
    impl_->world.rayTest(bullet::ToBt(origin), bullet::ToBt(origin + dir * maxDistance), cb);
    std::stable_sort(cb.all.begin(), cb.all.end(),
                     [](const detail::Found& a, const detail::Found& b) { return a.fraction < b.fraction; });
    for (const auto& f : cb.all) out.push_back(detail::MakeHit(f, origin, dir, maxDistance));
    return out;
}

}  // namespace engine
