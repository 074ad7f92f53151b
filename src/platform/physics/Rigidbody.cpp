/*
 * Applies a body's settings, velocities and forces to its Bullet body while Dynamic() yields one,
 * and otherwise to the fields kept here. Reads of velocity and centre of mass prefer the Bullet
 * body, even a kinematic one, unless it is missing or dirty. Continuous forces only add up in
 * fields, while impulses and velocity changes reach Bullet within the call. Changes that a live
 * body cannot absorb in place go to the physics world through BodySettingsChanged.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

namespace {
PhysicsWorld& World() {
    return Engine::Get().System<PhysicsWorld>();
}
// The Bullet body when it is in the world and moves under physics.
btRigidBody* Dynamic(detail::BodyRecord* r) {
    return r && r->body && !r->kinematic && !r->dirty ? r->body.get() : nullptr;
}
}  // namespace

void Rigidbody::OnEnable() {
    World().AddBody(this);
}

void Rigidbody::OnDisable() {
    World().RemoveBody(this);
}

void Rigidbody::SetMass(float kg) {
    // Written as a negation so that NaN also ends up at the minimum; mass_ is a divisor in
    // AddForce and must stay above zero.
    if (!(kg > 0.0f)) kg = 1e-4f;
    mass_ = kg;
    if (btRigidBody* b = Dynamic(record_)) {
        btVector3 inertia(1, 1, 1);
        // Without shapes the inertia is that of a solid cube with 1 m sides, mass / 6: 12 kg gives
        // 2 kg·m² on each axis.
        if (record_->shapeOf.empty())
            inertia *= kg / 6.0f;
        else
            record_->compound->calculateLocalInertia(kg, inertia);
        b->setMassProps(kg, inertia);
        // setMassProps changes only the local inverse inertia; the world-space tensor has to be
        // derived from it again.
        b->updateInertiaTensor();
    }
}

void Rigidbody::SetDrag(float rate) {
    // A negative rate would make the damping factor exceed 1 and speed the body up: -10 with a
    // 0.02 s step gives 1 / 0.8 = 1.25.
    drag_ = std::max(rate, 0.0f);
}

void Rigidbody::SetAngularDrag(float rate) {
    angularDrag_ = std::max(rate, 0.0f);
}

void Rigidbody::SetUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    if (btRigidBody* b = Dynamic(record_)) {
        // The flag keeps the world from giving the body its gravity again later; the body also
        // stores its own gravity, so that is set separately below.
        int flags = b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
        b->setFlags(on ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(on ? ToBt(World().gravity()) : btVector3(0, 0, 0));
        // A sleeping body would otherwise stay hanging, or stay at rest, under the changed
        // gravity.
        b->activate(true);
    }
}

void Rigidbody::SetIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    // Stored motion and waiting forces are dropped in both directions, so nothing queued before
    // the switch acts after it.
    velocity_ = angularVelocity_ = Vec3(0.0f);
    force_ = torque_ = angularAcceleration_ = Vec3(0.0f);
    if (record_) World().BodySettingsChanged(this);
}

void Rigidbody::SetContinuous(bool on) {
    if (continuous_ == on) return;
    continuous_ = on;
    if (record_) World().BodySettingsChanged(this);
}

Vec3 Rigidbody::centerOfMass() const {
    return com_;
}

void Rigidbody::SetCenterOfMass(const Vec3& local) {
    // Equality alone is not enough: an automatic centre may happen to equal `local` and still has
    // to be marked as set.
    if (comSet_ && local == com_) return;
    comSet_ = true;
    com_ = local;
    detail::BodyRecord* r = record_;
    if (!r || !r->body || r->dirty || r->com == local) return;
    // Move the Bullet body's frame to the new centre without moving the object.
    btRigidBody& b = *r->body;
    btTransform pose = b.getWorldTransform();
    btVector3 oldCom = pose.getOrigin();
    // The Bullet body's origin is its centre of mass. Moving the centre from (0, 0, 0) to (0,
    // -0.5, 0) on an unrotated body at height 2 puts the origin at 1.5; a child at the object's
    // origin shifts to +0.5 in the compound and so stays at 2.
    btVector3 newCom = oldCom + pose.getBasis() * ToBt(local - r->com);
    btTransform shift(btQuaternion::getIdentity(), ToBt(-local));
    // `false` puts off the bounds update, which then runs once after the loop instead of once per
    // child.
    for (std::size_t i = 0; i < r->childPoses.size(); ++i)
        r->compound->updateChildTransform(static_cast<int>(i), shift * r->childPoses[i], false);
    r->compound->recalculateLocalAabb();
    r->com = local;
    pose.setOrigin(newCom);
    b.setWorldTransform(pose);
    // Kinematic velocity is worked out from the interpolation pose to the world pose, so leaving
    // the old one would turn this shift into motion.
    b.setInterpolationWorldTransform(pose);
    // Linear velocity belongs to the centre of mass, so a spinning body needs it restated at the
    // new point: spin (0, 0, 2) and a shift of (0, -0.5, 0) add (1, 0, 0).
    b.setLinearVelocity(b.getLinearVelocity() + b.getAngularVelocity().cross(newCom - oldCom));
    if (r->inWorld) World().impl().world.updateSingleAabb(&b);
}

void Rigidbody::ResetCenterOfMass() {
    // com_ itself is not touched here, so without a record centerOfMass() goes on returning the
    // last value.
    comSet_ = false;
    if (record_) World().BodySettingsChanged(this);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (record_ && record_->body && !record_->dirty)
        return ToGlm(record_->body->getWorldTransform().getOrigin());
    // com_ is unscaled, so it is only rotated and offset; TransformPoint is not used here.
    return transform().position() + transform().rotation() * com_;
}

Vec3 Rigidbody::inertiaTensor() const {
    if (btRigidBody* b = Dynamic(record_)) {
        btVector3 inv = b->getInvInertiaDiagLocal();
        // Bullet stores inverses; an axis with inverse 0 cannot be turned by torque and is
        // reported as 0.
        return {inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0};
    }
    return Vec3(0.0f);
}

Vec3 Rigidbody::velocity() const {
    if (record_ && record_->body && !record_->dirty) return ToGlm(record_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    if (isKinematic_) return;
    velocity_ = v;
    if (btRigidBody* b = Dynamic(record_)) {
        b->setLinearVelocity(ToBt(v));
        // Setting zero does not wake a sleeping body.
        if (v != Vec3(0.0f)) b->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (record_ && record_->body && !record_->dirty) return ToGlm(record_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (isKinematic_) return;
    angularVelocity_ = w;
    if (btRigidBody* b = Dynamic(record_)) {
        b->setAngularVelocity(ToBt(w));
        if (w != Vec3(0.0f)) b->activate(true);
    }
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& p) const {
    return velocity() + glm::cross(angularVelocity(), p - worldCenterOfMass());
}

Vec3 Rigidbody::GetRelativePointVelocity(const Vec3& local) const {
    return GetPointVelocity(transform().TransformPoint(local));
}

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* b = Dynamic(record_);
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            break;
        case ForceMode::Acceleration:
            // Uses the mass at the time of the call; a later SetMass does not rescale what is
            // already summed.
            force_ += f * mass_;
            break;
        case ForceMode::Impulse:
            if (b)
                b->applyCentralImpulse(ToBt(f));
            else
                velocity_ += f / mass_;
            break;
        case ForceMode::VelocityChange:
            if (b)
                b->setLinearVelocity(b->getLinearVelocity() + ToBt(f));
            else
                velocity_ += f;
            break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeForce(const Vec3& f, ForceMode mode) {
    AddForce(transform().TransformDirection(f), mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
    if (isKinematic_) return;
    Vec3 r = p - worldCenterOfMass();
    btRigidBody* b = Dynamic(record_);
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            torque_ += glm::cross(r, f);
            break;
        case ForceMode::Acceleration:
            force_ += f * mass_;
            torque_ += glm::cross(r, f * mass_);
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            // Both modes become an impulse: a change of 3 m/s on 4 kg is 12 N·s. applyImpulse
            // takes the arm from the centre of mass, not the world point.
            Vec3 j = mode == ForceMode::Impulse ? f : f * mass_;
            if (b)
                b->applyImpulse(ToBt(j), ToBt(r));
            else
                velocity_ += j / mass_;
            break;
        }
    }
    WakeUp();
}

void Rigidbody::AddForceAtPositionQuiet(const Vec3& f, const Vec3& p) {
    if (isKinematic_) return;
    force_ += f;
    // There is no WakeUp() here, since waking also resets Bullet's sleep timer and a force
    // repeated every step would keep the body awake.
    torque_ += glm::cross(p - worldCenterOfMass(), f);
}

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody* b = Dynamic(record_);
    switch (mode) {
        case ForceMode::Force:
            torque_ += t;
            break;
        case ForceMode::Acceleration:
            // Kept apart from torque_ because turning it into a torque would need the inertia, not
            // just the mass.
            angularAcceleration_ += t;
            break;
        case ForceMode::Impulse:
            if (b) b->applyTorqueImpulse(ToBt(t));
            break;
        case ForceMode::VelocityChange:
            if (b)
                b->setAngularVelocity(b->getAngularVelocity() + ToBt(t));
            else
                angularVelocity_ += t;
            break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeTorque(const Vec3& t, ForceMode mode) {
    AddTorque(transform().TransformDirection(t), mode);
}

Vec3 Rigidbody::position() const {
    return transform().position();
}

Quat Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::MovePosition(const Vec3& p) {
    if (isKinematic_ && record_) {
        // Only the latest target is kept; the transform does not change in this call.
        record_->hasTargetPosition = true;
        record_->targetPosition = p;
        return;
    }
    transform().SetPosition(p);
}

void Rigidbody::MoveRotation(const Quat& q) {
    if (isKinematic_ && record_) {
        record_->hasTargetRotation = true;
        record_->targetRotation = glm::normalize(q);
        return;
    }
    transform().SetRotation(q);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = Dynamic(record_);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (btRigidBody* b = Dynamic(record_)) {
        // Velocities are cleared first, or the body would carry on with them once woken.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Dynamic(record_)) b->activate(true);
}

}  // namespace engine
