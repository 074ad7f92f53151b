#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

class btCollisionShape;

namespace engine {

class Rigidbody;

namespace detail {
struct ColliderRecord;
struct PhysicsWorldImpl;
}  // namespace detail

// Base of every collider. A collider on an object with a Rigidbody, or below one, becomes part
// of that body's compound shape; any other collider is static (it still follows its transform
// when moved). A trigger collider reports overlaps and never pushes anything.
class Collider : public Component {
  public:
    // Read when the collider is enabled; call Refresh() after changing them on an enabled one
    // (isTrigger is also noticed by itself at the next physics step).
    bool isTrigger = false;
    Vec3 center{0.0f};  // local offset of the shape

    // The body this collider belongs to, or null when static (or not in the simulation).
    Rigidbody* attachedRigidbody() const;
    // Rebuilds the shape from the current fields.
    void Refresh();

    // Builds the Bullet shape for the given world scale (null when the collider has nothing to
    // collide with, e.g. an empty mesh). `forMovingBody` asks for a shape a dynamic body can use.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool forMovingBody) const = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend struct detail::PhysicsWorldImpl;
    detail::ColliderRecord* record_ = nullptr;
};

}  // namespace engine
