/*
 * Turns the body's own gravity off, then pushes it each physics step in proportion to its mass.
 */
#include "vehicle/GravityCustom.h"

#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void GravityCustom::Awake() {
    rb = GetComponent<engine::Rigidbody>();
    if (rb) rb->SetUseGravity(false);
}

void GravityCustom::FixedUpdate() {
    if (rb) rb->AddForce(gravity * rb->mass() * engine::math::kUp);
}

}  // namespace game
