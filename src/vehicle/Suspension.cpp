#include "vehicle/Suspension.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace game {

namespace math = engine::math;

void Suspension::Awake() {
    lastUpdate = static_cast<float>(engine::Time::realtimeSinceStartup());
    _wheelCollider = GetComponent<engine::WheelCollider>();
}

const engine::Quat& Suspension::OffsetRotation() {
    if (!offsetKnown_ || localRotOffset != offsetOf_) {
        offsetKnown_ = true;
        offsetOf_ = localRotOffset;
        offsetRotation_ = math::Euler(localRotOffset.x, localRotOffset.y, localRotOffset.z);
    }
    return offsetRotation_;
}

void Suspension::FixedUpdate() {
    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    // A hair of slack, so frames of exactly 1/60 s are not skipped by rounding.
    if (now - lastUpdate < kInterval - 1e-5f) return;
    lastUpdate = now;
    if (!wheelModel || !_wheelCollider) return;
    engine::Vec3 position;
    engine::Quat rotation;
    _wheelCollider->GetWorldPose(position, rotation);
    engine::Transform& visual = wheelModel->transform();
    // With the steer and spin cancelled the parent's heading replaces the pose's rotation
    // outright, so the pose's rotation is not set first.
    const engine::Transform* heading = cancelSteerAngle ? transform().parent() : nullptr;
    // The place and the turn both come from the parent alone, the offset turns it on top: one change.
    visual.SetPositionAndRotationTurned(position, heading ? heading->rotation() : rotation, OffsetRotation());
}

}  // namespace game
