#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {
class WheelCollider;
}

namespace game {

// Moves a wheel's visual to where its wheel collider has the wheel (up and down with the
// suspension), at most 60 times a second of real time whatever the physics rate.
class Suspension : public engine::Component {
  public:
    bool cancelSteerAngle = false;  // keep the parent's heading instead of the collider's steer and spin
    engine::Ref<engine::GameObject> wheelModel;
    engine::Ref<engine::WheelCollider> _wheelCollider;
    engine::Vec3 localRotOffset{0.0f};  // degrees, applied after the pose rotation
    float lastUpdate = 0;               // real time of the last update

    static constexpr float kInterval = 1.0f / 60.0f;

  protected:
    void Awake() override;
    void FixedUpdate() override;

  private:
    // The rotation of localRotOffset, worked out again only when the offset changes.
    const engine::Quat& OffsetRotation();
    bool offsetKnown_ = false;
    engine::Vec3 offsetOf_{0.0f};
    engine::Quat offsetRotation_{1, 0, 0, 0};
};

}  // namespace game
