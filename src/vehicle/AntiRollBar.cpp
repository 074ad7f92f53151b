/*
 * Works out how far each wheel of an axle is compressed and applies equal and opposite forces at
 * the two wheels. FixedUpdate does this for the front axle, then the back, on the body fetched in
 * Awake.
 */
#include "vehicle/AntiRollBar.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace game {

void AntiRollBar::Awake() {
    rb = GetComponent<engine::Rigidbody>();
    if (rb && COM) rb->SetCenterOfMass(COM->transform().localPosition());
}

void AntiRollBar::FixedUpdate() {
    GroundWheels(wheelLFront.get(), wheelRFront.get());
    GroundWheels(wheelLBack.get(), wheelRBack.get());
}

float AntiRollBar::Travel(const engine::WheelCollider& wheel) {
    engine::WheelHit hit;
    if (!wheel.GetGroundHit(hit) || wheel.suspensionDistance <= 0.0f) return 1.0f;
    // Height of the contact below the wheel's fully compressed centre, in the wheel's own axes.
    const float y = wheel.transform().InverseTransformPoint(hit.point).y - wheel.center.y;
    return (-y - wheel.radius) / wheel.suspensionDistance;
}

void AntiRollBar::GroundWheels(engine::WheelCollider* left, engine::WheelCollider* right) {
    if (!left || !right || !rb) return;
    const bool leftGrounded = left->isGrounded(), rightGrounded = right->isGrounded();
    // Left at 0.2 and right at 0.6 give -0.4 * 5000 = -2000: the left side is lifted by 2000, the
    // right pressed down. A wheel in the air gets no force.
    const float force = (Travel(*left) - Travel(*right)) * antiRoll;
    if (leftGrounded) rb->AddForceAtPosition(-force * left->transform().up(), left->transform().position());
    if (rightGrounded) rb->AddForceAtPosition(force * right->transform().up(), right->transform().position());
}

}  // namespace game
