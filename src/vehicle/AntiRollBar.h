#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace game {

// Keeps a truck flat in hard turns: on each axle the difference in suspension travel between the
// left and the right wheel pushes the more compressed side back up and the other side down.
class AntiRollBar : public engine::Component {
  public:
    float antiRoll = 5000;
    engine::Ref<engine::WheelCollider> wheelLFront;
    engine::Ref<engine::WheelCollider> wheelRFront;
    engine::Ref<engine::WheelCollider> wheelLBack;
    engine::Ref<engine::WheelCollider> wheelRBack;
    engine::Ref<engine::GameObject> COM;  // marks the centre of mass
    engine::Ref<engine::Rigidbody> rb;

    // One axle's step.
    void GroundWheels(engine::WheelCollider* left, engine::WheelCollider* right);
    // Suspension travel of a wheel from its ground contact: 0 fully compressed, 1 in the air.
    static float Travel(const engine::WheelCollider& wheel);

  protected:
    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace game
