/*
 * Turns the platform by its transform until the first press, then leaves all movement to the rigid
 * body, which presses stop and drags push.
 */
#include "garage/RotatePlatform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void RotatePlatform::Start() {
    rb = GetComponent<engine::Rigidbody>();
}

void RotatePlatform::Update() {
    if (isTouch) return;
    transform().Rotate(engine::Vec3(0.0f, rotSpeed * engine::Time::deltaTime(), 0.0f));
}

void RotatePlatform::OnPointerDown() {
    isTouch = true;
    if (isZero) return;
    if (rb) rb->SetAngularVelocity(engine::Vec3(0.0f));
    isZero = true;
}

void RotatePlatform::OnDrag(float dragX) {
    // Dragging 10 pixels in a 0.02 s frame gives 10 * 5 * 0.02 = 1 unit of torque about the
    // downward axis.
    if (rb) rb->AddTorque(engine::Vec3(0.0f, -1.0f, 0.0f) * (dragX * 5.0f * engine::Time::deltaTime()));
}

void RotatePlatform::OnPointerUp() {
    isZero = false;
}

}  // namespace game
