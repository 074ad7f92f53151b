#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

namespace detail {
namespace {

constexpr float kFriction = 0.6f;
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;
constexpr float kPoseEpsilon = 1e-5f;

bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < kPoseEpsilon * kPoseEpsilon &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < kPoseEpsilon;
}

}  // namespace

// The nearest enabled body at or above the collider's object. Most objects on the way have no
// body at all, which their remembered first-component lookup tells without a list.
BodyRecord* PhysicsWorldImpl::FindOwner(const Transform& start) {
    for (const Transform* t = &start; t; t = t->parent()) {
        const Rigidbody* first = t->gameObject().GetComponent<Rigidbody>();
        if (!first) continue;
        if (first->record_) return first->record_;
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
            if (rb->record_) return rb->record_;
    }
    return nullptr;
}

btTransform ColliderWorldPose(const Collider& c) {
    const Transform& t = c.transform();
    return ToBt(t.TransformPoint(c.center), t.rotation());
}

btTransform ColliderPoseInBody(const Collider& c, const Rigidbody& rb) {
    const Transform& body = rb.transform();
    const Transform& t = c.transform();
    if (&body == &t) return btTransform(btQuaternion::getIdentity(), ToBt(c.center * t.lossyScale()));
    Quat inv = glm::inverse(body.rotation());
    Vec3 p = inv * (t.TransformPoint(c.center) - body.position());
    return ToBt(p, glm::normalize(inv * t.rotation()));
}

ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kOwnerCollider)
        return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() == kOwnerBody) {
        auto* b = static_cast<BodyRecord*>(object->getUserPointer());
        if (b->shapeOf.empty()) return nullptr;
        if (childIndex < 0 || childIndex >= static_cast<int>(b->shapeOf.size())) childIndex = 0;
        return b->shapeOf[childIndex];
    }
    return nullptr;
}

BodyRecord* BodyOf(const btCollisionObject* object) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kOwnerBody) return static_cast<BodyRecord*>(object->getUserPointer());
    if (object->getUserIndex() == kOwnerCollider)
        return static_cast<ColliderRecord*>(object->getUserPointer())->owner;
    return nullptr;
}

namespace {

// Whether the simulation moves the object: a dynamic body, or a collider following one.
bool MovedByPhysics(const btCollisionObject* o) {
    const BodyRecord* b = BodyOf(o);
    return b && !b->kinematic;
}

}  // namespace

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    BodyRecord* ba = BodyOf(a);
    if (ba && ba == BodyOf(b)) return false;  // a body never meets its own triggers
    bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
    bool aStill = a->isStaticObject(), bStill = b->isStaticObject();
    if (trigger) {
        if (aStill && bStill) return false;
        // A trigger that only the game moves (static, or following a kinematic body) never
        // reports the static level geometry it sits in: nothing listens for that, and testing
        // every lamp against the road meshes each step is most of a step's work.
        return !(bStill && b->hasContactResponse() && !MovedByPhysics(a)) &&
               !(aStill && a->hasContactResponse() && !MovedByPhysics(b));
    }
    // Solid contacts need something that moves under physics.
    return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
}

PhysicsWorldImpl::PhysicsWorldImpl() {
    world.setGravity(ToBt(gravity));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Boxes resting on triangle meshes skid without separating-axis contacts.
    world.getDispatchInfo().m_enableSatConvex = true;
    bullet::UseMeshContactAlgorithms(dispatcher, config, meshContacts);
    world.setForceUpdateAllAabbs(false);
    layerMasks.fill(0xffffffffu);
    layerNames[0] = "Default";
    layerNames[2] = "Ignore Raycast";
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    for (auto& c : colliders) {
        if (c->object) world.removeCollisionObject(c->object.get());
        c->collider->record_ = nullptr;
    }
    for (auto& b : bodies) {
        RemoveFromWorld(*b);
        b->rb->record_ = nullptr;
    }
}

void PhysicsWorldImpl::DropPairs(std::uint64_t id) {
    for (auto it = pairs.begin(); it != pairs.end();)
        it = (it->first.first == id || it->first.second == id) ? pairs.erase(it) : std::next(it);
}

void PhysicsWorldImpl::AddToWorld(BodyRecord& b) {
    if (b.inWorld || !b.body) return;
    world.addRigidBody(b.body.get(), Group(b.layer), b.colliders.empty() ? 0 : Mask(b.layer));
    // addRigidBody sets world gravity on every dynamic body; honour the body's switch.
    if (!b.rb->useGravity()) b.body->setGravity(btVector3(0, 0, 0));
    b.inWorld = true;
}

void PhysicsWorldImpl::RemoveFromWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorldImpl::ApplyBodyFilter(BodyRecord& b) {
    RemoveFromWorld(b);
    AddToWorld(b);
}

void PhysicsWorldImpl::PlaceColliderObject(ColliderRecord& rec) {
    Collider& c = *rec.collider;
    rec.scale = c.transform().lossyScale();
    rec.shape = c.CreateShape(rec.scale, rec.owner != nullptr);
    if (!rec.shape) return;
    rec.object = std::make_unique<btCollisionObject>();
    rec.object->setCollisionShape(rec.shape.get());
    int flags = rec.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rec.object->setCollisionFlags(flags);
    // Static objects sleep, as Bullet's own static bodies do: their bounds change only when the
    // game moves them (SyncColliderObject), not every step.
    rec.object->setActivationState(rec.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    rec.object->setFriction(kFriction);
    rec.object->setUserPointer(&rec);
    rec.object->setUserIndex(kOwnerCollider);
    rec.object->setWorldTransform(ColliderWorldPose(c));
    rec.poseVersion = c.transform().version();
    rec.layer = c.gameObject().layer;
    world.addCollisionObject(rec.object.get(), Group(rec.layer), Mask(rec.layer));
    JoinPoseGroup(rec);
    watchesStale = true;
}

namespace {

// The transform whose changes and ancestors' changes cover a collider's pose.
GameObject* PoseParent(const Collider& c) {
    Transform* t = c.transform().parent();
    return t ? &t->gameObject() : &c.gameObject();
}

}  // namespace

void PhysicsWorldImpl::JoinPoseGroup(ColliderRecord& rec) {
    GameObject* parent = PoseParent(*rec.collider);
    auto it = std::find_if(poseGroups.begin(), poseGroups.end(),
                           [parent](const auto& g) { return g->parent == parent; });
    if (it == poseGroups.end()) {
        poseGroups.push_back(std::make_unique<PoseGroup>());
        it = std::prev(poseGroups.end());
        (*it)->parent = parent;
    }
    rec.group = it->get();
    rec.group->members.push_back(&rec);
}

void PhysicsWorldImpl::LeavePoseGroup(ColliderRecord& rec) {
    if (!rec.group) return;
    auto& members = rec.group->members;
    members.erase(std::find(members.begin(), members.end(), &rec));
    rec.group = nullptr;
}

void PhysicsWorldImpl::SyncColliderObject(ColliderRecord& rec, bool posesMoved) {
    Collider& c = *rec.collider;
    if (c.gameObject().layer != rec.layer) {
        // Re-adding refreshes the broadphase filter and drops pairs of the old layer.
        world.removeCollisionObject(rec.object.get());
        rec.layer = c.gameObject().layer;
        world.addCollisionObject(rec.object.get(), Group(rec.layer), Mask(rec.layer));
        watchesStale = true;
    }
    if (!posesMoved) return;
    unsigned long long v = c.transform().version();
    if (v == rec.poseVersion) return;
    rec.poseVersion = v;
    Vec3 scale = c.transform().lossyScale();
    if (glm::any(glm::greaterThan(glm::abs(scale - rec.scale), Vec3(kPoseEpsilon)))) {
        world.removeCollisionObject(rec.object.get());
        LeavePoseGroup(rec);
        rec.object.reset();
        PlaceColliderObject(rec);
        return;
    }
    rec.object->setWorldTransform(ColliderWorldPose(c));
    world.updateSingleAabb(rec.object.get());
    // Given a new parent.
    if (rec.group->parent != PoseParent(c)) {
        LeavePoseGroup(rec);
        JoinPoseGroup(rec);
    }
}

// Collider objects are brought up to date in the order they were added, as a scan of them all
// would: the broadphase tree grows the same way.
void PhysicsWorldImpl::SyncColliderObjects(bool posesMoved) {
    poseChecks.clear();
    for (auto it = poseGroups.begin(); it != poseGroups.end();) {
        PoseGroup& g = **it;
        if (g.members.empty()) {
            it = poseGroups.erase(it);
            continue;
        }
        const GameObject* parent = g.parent.get();
        bool moved = posesMoved;
        if (moved && parent) {
            const Transform& t = parent->transform();
            moved = t.treeVersion() != g.seenTree || t.version() != g.seenVersion;
            g.seenTree = t.treeVersion();
            g.seenVersion = t.version();
        }
        if (moved) poseChecks.insert(poseChecks.end(), g.members.begin(), g.members.end());
        ++it;
    }
    // The layer is a plain field: it is looked at every time (by PollFields).
    for (ColliderRecord* rec : layerChanged)
        if (rec->object) poseChecks.push_back(rec);
    std::sort(poseChecks.begin(), poseChecks.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
    poseChecks.erase(std::unique(poseChecks.begin(), poseChecks.end()), poseChecks.end());
    for (ColliderRecord* rec : poseChecks) SyncColliderObject(*rec, posesMoved);
}

void PhysicsWorldImpl::RefreshWatches() {
    if (!watchesStale) return;
    watchesStale = false;
    watches.clear();
    static const int kNoObject = 0;
    for (auto& rec : colliders) {
        if (!rec->attached) continue;
        if (rec->object)
            watches.push_back({&rec->collider->isTrigger, &rec->collider->gameObject().layer, rec.get(),
                               rec->trigger, rec->layer});
        else
            watches.push_back({&rec->collider->isTrigger, &kNoObject, rec.get(), rec->trigger, kNoObject});
    }
}

// A trigger switched on or off calls for the assignment to be resolved again; a layer changed
// under a collider object, for its object to be filed again.
void PhysicsWorldImpl::PollFields() {
    RefreshWatches();
    layerChanged.clear();
    for (const FieldWatch& w : watches) {
        if (*w.isTrigger != w.placedTrigger) assignmentDirty = true;
        if (*w.layer != w.placedLayer) layerChanged.push_back(w.rec);
    }
}

void PhysicsWorldImpl::Attach(ColliderRecord& rec, BodyRecord* owner) {
    watchesStale = true;
    rec.owner = owner;
    rec.trigger = rec.collider->isTrigger;
    rec.attached = true;
    if (owner && !rec.trigger) {
        owner->colliders.push_back(&rec);
        owner->dirty = true;
        return;
    }
    PlaceColliderObject(rec);
}

void PhysicsWorldImpl::Detach(ColliderRecord& rec) {
    watchesStale = true;
    if (rec.object) {
        world.removeCollisionObject(rec.object.get());
        LeavePoseGroup(rec);
        rec.object.reset();
    }
    rec.shape.reset();
    if (rec.owner) {
        auto& list = rec.owner->colliders;
        auto it = std::find(list.begin(), list.end(), &rec);
        if (it != list.end()) {
            list.erase(it);
            rec.owner->dirty = true;
        }
    }
    rec.owner = nullptr;
    rec.attached = false;
}

void PhysicsWorldImpl::ResolveAssignment() {
    assignmentDirty = false;
    for (auto& rec : colliders) {
        BodyRecord* owner = FindOwner(rec->collider->transform());
        if (rec->attached && owner == rec->owner && rec->trigger == rec->collider->isTrigger) continue;
        Detach(*rec);
        Attach(*rec, owner);
    }
    for (auto& b : bodies) b->wheelCount = 0;
    for (WheelCollider* w : wheels) {
        BodyRecord* owner = FindOwner(w->transform());
        w->body_ = owner ? owner->rb : nullptr;
        if (owner) ++owner->wheelCount;
    }
}

void PhysicsWorldImpl::RebuildBody(BodyRecord& b) {
    b.dirty = false;
    Rigidbody& rb = *b.rb;
    Vec3 keepVelocity = rb.velocity_, keepAngular = rb.angularVelocity_;
    bool wasKinematic = b.body && b.kinematic;
    const bool kinematicBefore = b.kinematic;
    if (b.body) {
        keepVelocity = ToGlm(b.body->getLinearVelocity());
        keepAngular = ToGlm(b.body->getAngularVelocity());
    }
    RemoveFromWorld(b);

    // Shapes of the compound, posed in the object frame.
    b.shapeOf.clear();
    b.childPoses.clear();
    b.childSeenVersions.clear();
    b.childSeenCenters.clear();
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    for (ColliderRecord* rec : b.colliders) {
        auto shape = rec->collider->CreateShape(rec->collider->transform().lossyScale(), true);
        if (!shape) continue;
        b.shapeOf.push_back(rec);
        b.childPoses.push_back(ColliderPoseInBody(*rec->collider, rb));
        b.childSeenVersions.push_back(~0ull);
        b.childSeenCenters.push_back(rec->collider->center);
        shapes.push_back(std::move(shape));
    }
    // Bounds centre in the object frame: the centre of mass until the game sets one.
    Vec3 com = rb.com_;
    if (!rb.comSet_) {
        com = Vec3(0.0f);
        if (!shapes.empty()) {
            btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
            for (std::size_t i = 0; i < shapes.size(); ++i) {
                btVector3 mn, mx;
                shapes[i]->getAabb(b.childPoses[i], mn, mx);
                lo.setMin(mn);
                hi.setMax(mx);
            }
            com = ToGlm((lo + hi) * 0.5f);
        }
        rb.com_ = com;
    }
    b.com = com;

    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(shapes.size()));
    btTransform shift(btQuaternion::getIdentity(), ToBt(-com));
    for (std::size_t i = 0; i < shapes.size(); ++i)
        compound->addChildShape(shift * b.childPoses[i], shapes[i].get());
    btCollisionShape* used = compound.get();
    if (shapes.empty()) {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        used = b.placeholder.get();
    }

    b.kinematic = rb.isKinematic_;
    float mass = b.kinematic ? 0.0f : std::max(rb.mass_, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        if (shapes.empty())
            inertia = btVector3(1, 1, 1) * (mass / 6.0f);
        else
            compound->calculateLocalInertia(mass, inertia);
    }

    const Transform& t = rb.transform();
    btTransform pose = ToBt(t.position() + t.rotation() * com, t.rotation());
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, used, inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = kFriction;
        info.m_linearSleepingThreshold = kSleepLinear;
        info.m_angularSleepingThreshold = kSleepAngular;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kOwnerBody);
    } else {
        b.body->setCollisionShape(used);
        b.body->setMassProps(mass, inertia);
        b.body->setWorldTransform(pose);
    }
    b.body->setInterpolationWorldTransform(pose);
    b.body->setDamping(0, 0);  // our own per-second damping is applied after each step
    // A zero mass marks the body static in Bullet; a kinematic one must stay in the moving list
    // so Bullet derives its velocity from its moves.
    int flags = b.body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    int bodyFlags = b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    b.body->setFlags(rb.useGravity_ ? bodyFlags : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(rb.useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0));
    b.body->setDeactivationTime(0);
    b.body->updateInertiaTensor();
    // A body frozen and released again starts from rest.
    if (b.kinematic || wasKinematic) keepVelocity = keepAngular = Vec3(0.0f);
    b.body->setLinearVelocity(ToBt(keepVelocity));
    b.body->setAngularVelocity(ToBt(keepAngular));

    // Continuous detection: sweep a sphere inside the body when it moves more than its size.
    if (rb.continuous_ && !shapes.empty()) {
        btVector3 mn, mx;
        compound->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 half = (mx - mn) * 0.5f;
        float minHalf = std::max(std::min({half.x(), half.y(), half.z()}), 0.01f);
        b.body->setCcdMotionThreshold(minHalf);
        b.body->setCcdSweptSphereRadius(minHalf * 0.9f);
    } else {
        b.body->setCcdMotionThreshold(0);
    }

    b.childShapes = std::move(shapes);
    b.compound = std::move(compound);
    b.layer = t.gameObject().layer;
    b.writtenVersion = t.version();
    AddToWorld(b);
    b.body->forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    // The pair filter treats the body's triggers by whether the body is moved by the simulation.
    if (b.kinematic != kinematicBefore) RefilterTriggersOf(b);
}

void PhysicsWorldImpl::RefilterTriggersOf(const BodyRecord& b) {
    for (auto& rec : colliders)
        if (rec->owner == &b && rec->object) {
            world.removeCollisionObject(rec->object.get());
            world.addCollisionObject(rec->object.get(), Group(rec->layer), Mask(rec->layer));
        }
}

void PhysicsWorldImpl::UpdateChildPoses(BodyRecord& b) {
    if (!b.compound || b.shapeOf.empty()) return;
    bool changed = false;
    for (std::size_t i = 0; i < b.shapeOf.size(); ++i) {
        const Collider& c = *b.shapeOf[i]->collider;
        if (&c.transform() == &b.rb->transform() && c.center == Vec3(0.0f)) continue;
        // The pose follows from the child's world placement and the body's (its own or an
        // ancestor's, both in the child's version) and the offset: unchanged, it is the same.
        const unsigned long long version = c.transform().version();
        if (version == b.childSeenVersions[i] && c.center == b.childSeenCenters[i]) continue;
        b.childSeenVersions[i] = version;
        b.childSeenCenters[i] = c.center;
        btTransform pose = ColliderPoseInBody(c, *b.rb);
        if (SamePose(pose, b.childPoses[i])) continue;
        b.childPoses[i] = pose;
        const btTransform shift(btQuaternion::getIdentity(), ToBt(-b.com));
        b.compound->updateChildTransform(static_cast<int>(i), shift * pose, false);
        changed = true;
    }
    if (changed) {
        b.compound->recalculateLocalAabb();
        if (b.inWorld) world.updateSingleAabb(b.body.get());
    }
}

void PhysicsWorldImpl::SyncBody(BodyRecord& b, bool forStep, float dt, bool posesMoved) {
    Rigidbody& rb = *b.rb;
    const Transform& t = rb.transform();
    if (t.gameObject().layer != b.layer) {
        b.layer = t.gameObject().layer;
        ApplyBodyFilter(b);
    }
    // The game placed the object itself: move the body there, keeping its velocity.
    unsigned long long v = posesMoved ? t.version() : b.writtenVersion;
    if (v != b.writtenVersion) {
        b.writtenVersion = v;
        btTransform pose = ToBt(t.position() + t.rotation() * b.com, t.rotation());
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
        if (!b.kinematic) b.body->activate(true);
        if (b.inWorld) world.updateSingleAabb(b.body.get());
    }
    if (!forStep) return;
    UpdateChildPoses(b);
    if (b.kinematic) {
        // Kinematic moves: Bullet derives the body's velocity from the pose change, so what it
        // pushes is pushed along.
        btTransform now = b.body->getWorldTransform();
        b.body->setInterpolationWorldTransform(now);
        if (b.hasTargetPosition || b.hasTargetRotation) {
            Quat rot = b.hasTargetRotation ? b.targetRotation : ToGlm(now.getRotation());
            Vec3 origin = ToGlm(now.getOrigin()) - ToGlm(now.getRotation()) * b.com;
            Vec3 pos = b.hasTargetPosition ? b.targetPosition : origin;
            b.body->setWorldTransform(ToBt(pos + rot * b.com, rot));
            // Bullet does not move kinematic bodies: the object is where it was sent.
            rb.transform().SetPositionAndRotation(pos, rot);
            b.writtenVersion = rb.transform().version();
        } else {
            b.body->setLinearVelocity(btVector3(0, 0, 0));
            b.body->setAngularVelocity(btVector3(0, 0, 0));
        }
        b.hasTargetPosition = b.hasTargetRotation = false;
        rb.force_ = rb.torque_ = rb.angularAcceleration_ = Vec3(0.0f);
        return;
    }
    b.hasTargetPosition = b.hasTargetRotation = false;
    if (rb.force_ != Vec3(0.0f)) b.body->applyCentralForce(ToBt(rb.force_));
    if (rb.torque_ != Vec3(0.0f)) b.body->applyTorque(ToBt(rb.torque_));
    if (rb.angularAcceleration_ != Vec3(0.0f))
        b.body->setAngularVelocity(b.body->getAngularVelocity() + ToBt(rb.angularAcceleration_ * dt));
    rb.force_ = rb.torque_ = rb.angularAcceleration_ = Vec3(0.0f);
}

// A wheel's ray depends only on where the world and the wheel are, not on what the wheels before
// it did (they only add forces for the next step), so the rays of one body's wheels are cast
// together before any wheel runs.
void PhysicsWorldImpl::SimulateWheels(PhysicsWorld& api, float dt) {
    wheelRays.resize(wheels.size());
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const WheelCollider& w = *wheels[i];
        GroupRay& ray = wheelRays[i];
        w.GroundRay(ray.origin, ray.direction, ray.maxDistance);
        const Rigidbody* rb = w.body_.get();
        ray.layerMask = rb ? Mask(rb->gameObject().layer) : Physics::kDefaultRaycastLayers;
        ray.ignore = rb;
    }
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const Rigidbody* rb = wheels[i]->body_.get();
        if (rb && std::any_of(wheels.begin(), wheels.begin() + static_cast<std::ptrdiff_t>(i),
                              [rb](const WheelCollider* w) { return w->body_.get() == rb; }))
            continue;  // cast with the body's first wheel
        wheelGroup.clear();
        for (std::size_t j = i; j < wheels.size(); ++j)
            if (j == i || (rb && wheels[j]->body_.get() == rb)) wheelGroup.push_back(&wheelRays[j]);
        RaycastGroup(wheelGroup.data(), wheelGroup.size());
    }
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider& w = *wheels[i];
        BodyRecord* b = w.body_ ? w.body_->record_ : nullptr;
        const GroupRay& ray = wheelRays[i];
        w.Simulate(api, dt, b ? std::max(b->wheelCount, 1) : 1, ray.origin, -ray.direction,
                   ray.found ? &ray.hit : nullptr);
    }
}

void PhysicsWorldImpl::Sync(bool forStep) {
    PollFields();
    if (assignmentDirty) ResolveAssignment();
    for (auto& b : bodies)
        if (b->dirty) RebuildBody(*b);
    // The query sync before a step (the game's rays in its fixed update) usually leaves nothing
    // moved for the step's own sync: then no pose needs comparing.
    const bool bodiesMoved = Transform::changeCount() != syncedChanges;
    for (auto& b : bodies) SyncBody(*b, forStep, Time::fixedDeltaTime(), bodiesMoved);
    // Kinematic moves just applied carry their triggers along.
    SyncColliderObjects(Transform::changeCount() != syncedChanges);
    syncedChanges = Transform::changeCount();
}

// What a query sync finds to do between a step's own sync and its wheels: the fields it would poll
// and the bodies it would compare are as that sync left them (the step wrote the bodies it moved
// back together with their versions), so only the collider objects following those bodies move.
void PhysicsWorldImpl::SyncInsideStep() {
    layerChanged.clear();
    SyncColliderObjects(Transform::changeCount() != syncedChanges);
    syncedChanges = Transform::changeCount();
}

}  // namespace detail

using detail::BodyRecord;
using detail::ColliderRecord;

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::PhysicsWorldImpl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::PhysicsStep(float dt) {
    auto& s = *impl_;
    if (dt <= 0.0f) return;
    s.Sync(true);
    s.insideStep = true;
    s.CapturePreStepVelocities();
    s.world.stepSimulation(dt, 0);
    s.ClampFastMotion();

    for (auto& bp : s.bodies) {
        BodyRecord& b = *bp;
        if (!b.inWorld || b.kinematic || !b.body->isActive()) continue;
        Rigidbody& rb = *b.rb;
        btVector3 lin = b.body->getLinearVelocity() * (1.0f / (1.0f + rb.drag_ * dt));
        btVector3 ang = b.body->getAngularVelocity() * (1.0f / (1.0f + rb.angularDrag_ * dt));
        float w = ang.length();
        if (rb.maxAngularVelocity > 0.0f && w > rb.maxAngularVelocity) ang *= rb.maxAngularVelocity / w;
        b.body->setLinearVelocity(lin);
        b.body->setAngularVelocity(ang);
        const btTransform& pose = b.body->getWorldTransform();
        Quat rot = ToGlm(pose.getRotation());
        rb.transform().SetPositionAndRotation(ToGlm(pose.getOrigin()) - rot * b.com, rot);
        b.writtenVersion = rb.transform().version();
    }
    // Rays cast from here on (wheels, the game) see the bodies where they now are. Only bodies
    // the simulation moves can have left their bounds: the step bounded every other active object
    // where it still is, and renewing an unchanged box changes nothing in the broadphase the
    // step's own pass would not redo. Same order as Bullet's pass over all objects (every other
    // object is static or kinematic).
    s.movedBodies.clear();
    for (auto& bp : s.bodies)
        if (bp->inWorld && bp->body->isActive() && !bp->body->isStaticOrKinematicObject())
            s.movedBodies.push_back(bp->body.get());
    std::sort(s.movedBodies.begin(), s.movedBodies.end(),
              [](const btCollisionObject* a, const btCollisionObject* b) {
                  return a->getWorldArrayIndex() < b->getWorldArrayIndex();
              });
    for (btCollisionObject* o : s.movedBodies) s.world.updateSingleAabb(o);
    s.SimulateWheels(*this, dt);
    s.insideStep = false;
    s.ScanAndDispatchContacts();
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    auto& s = *impl_;
    if (rb->record_) return;
    auto b = std::make_unique<BodyRecord>();
    b->rb = rb;
    b->id = s.nextId++;
    rb->record_ = b.get();
    s.bodies.push_back(std::move(b));
    s.assignmentDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    auto& s = *impl_;
    BodyRecord* b = rb->record_;
    if (!b) return;
    for (ColliderRecord* rec : std::vector<ColliderRecord*>(b->colliders)) s.Detach(*rec);
    for (auto& rec : s.colliders)
        if (rec->owner == b) s.Detach(*rec);
    s.RemoveFromWorld(*b);
    s.DropPairs(b->id);
    rb->velocity_ = rb->angularVelocity_ = Vec3(0.0f);
    rb->force_ = rb->torque_ = rb->angularAcceleration_ = Vec3(0.0f);
    rb->record_ = nullptr;
    for (WheelCollider* w : s.wheels)
        if (w->body_ == rb) w->body_ = nullptr;
    auto it = std::find_if(s.bodies.begin(), s.bodies.end(), [b](const auto& p) { return p.get() == b; });
    s.bodies.erase(it);
    s.assignmentDirty = true;
}

void PhysicsWorld::AddCollider(Collider* c) {
    auto& s = *impl_;
    if (c->record_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = c;
    rec->id = s.nextId++;
    c->record_ = rec.get();
    s.colliders.push_back(std::move(rec));
    s.assignmentDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    auto& s = *impl_;
    ColliderRecord* rec = c->record_;
    if (!rec) return;
    s.Detach(*rec);
    s.DropPairs(rec->id);
    c->record_ = nullptr;
    auto it =
        std::find_if(s.colliders.begin(), s.colliders.end(), [rec](const auto& p) { return p.get() == rec; });
    s.colliders.erase(it);
}

void PhysicsWorld::RefreshCollider(Collider* c) {
    auto& s = *impl_;
    ColliderRecord* rec = c->record_;
    if (!rec) return;
    s.Detach(*rec);
    s.assignmentDirty = true;
}

void PhysicsWorld::AddWheel(WheelCollider* w) {
    auto& s = *impl_;
    if (std::find(s.wheels.begin(), s.wheels.end(), w) == s.wheels.end()) s.wheels.push_back(w);
    s.assignmentDirty = true;
}

void PhysicsWorld::RemoveWheel(WheelCollider* w) {
    auto& s = *impl_;
    s.wheels.erase(std::remove(s.wheels.begin(), s.wheels.end(), w), s.wheels.end());
    w->body_ = nullptr;
    s.assignmentDirty = true;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* rb) {
    if (rb->record_) rb->record_->dirty = true;
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer " + std::to_string(layer) + " is out of range 0..31");
        return;
    }
    impl_->layerNames[layer] = std::move(name);
}

std::string PhysicsWorld::LayerToName(int layer) const {
    return layer < 0 || layer > 31 ? std::string() : impl_->layerNames[layer];
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (impl_->layerNames[i] == name) return i;
    return -1;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    auto& s = *impl_;
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("IgnoreLayerCollision: layer out of range 0..31");
        return;
    }
    auto set = [&](int x, int y) {
        if (ignore)
            s.layerMasks[x] &= ~(1u << y);
        else
            s.layerMasks[x] |= (1u << y);
    };
    set(a, b);
    set(b, a);
    // Refresh every proxy's mask so existing pairs follow the new matrix.
    for (auto& body : s.bodies)
        if (body->inWorld) s.ApplyBodyFilter(*body);
    for (auto& rec : s.colliders)
        if (rec->object) {
            s.world.removeCollisionObject(rec->object.get());
            s.world.addCollisionObject(rec->object.get(), s.Group(rec->layer), s.Mask(rec->layer));
        }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !(impl_->layerMasks[a] & (1u << b));
}

int PhysicsWorld::CollisionMask(int layer) const {
    return impl_->Mask(layer);
}

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    auto& s = *impl_;
    s.gravity = g;
    s.world.setGravity(ToBt(g));
    for (auto& b : s.bodies)
        if (b->body && b->rb->useGravity() && !b->kinematic) {
            b->body->setGravity(ToBt(g));
            b->body->activate(true);
        }
}

int PhysicsWorld::bodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}

int PhysicsWorld::staticColliderCount() const {
    int n = 0;
    for (auto& rec : impl_->colliders) n += rec->object ? 1 : 0;
    return n;
}

int PhysicsWorld::wheelCount() const {
    return static_cast<int>(impl_->wheels.size());
}

}  // namespace engine
