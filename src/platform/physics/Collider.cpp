/*
 * Passes enabling, disabling and refreshing on to the physics world, with record_ as the link to
 * the simulation.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    return record_ && record_->owner ? record_->owner->rb : nullptr;
}

void Collider::Refresh() {
    // Without a record there is no shape to rebuild; enabling reads the current fields anyway.
    if (record_) Engine::Get().System<PhysicsWorld>().RefreshCollider(this);
}

void Collider::OnEnable() {
    Engine::Get().System<PhysicsWorld>().AddCollider(this);
}

void Collider::OnDisable() {
    Engine::Get().System<PhysicsWorld>().RemoveCollider(this);
}

}  // namespace engine
