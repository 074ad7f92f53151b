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
    visual.SetRotation(rotation);
    if (cancelSteerAngle && transform().parent()) visual.SetRotation(transform().parent()->rotation());
    visual.SetLocalRotation(visual.localRotation() *
                            math::Euler(localRotOffset.x, localRotOffset.y, localRotOffset.z));
    visual.SetPosition(position);
}

}  // namespace game
