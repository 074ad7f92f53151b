#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;

namespace detail {
struct PhysicsWorldImpl;
}

// The rigid-body simulation of the engine (Bullet), reached with
// Engine::Get().System<PhysicsWorld>(). Each fixed step it takes changed transforms of static
// colliders and kinematic bodies, steps once with exactly that step, damps, writes the moved
// bodies back into their transforms, runs the wheels and then calls the contact hooks.
class PhysicsWorld : public EngineSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void PhysicsStep(float dt) override;

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit, int layerMask,
                 const Rigidbody* ignoreBody = nullptr);
    // Casts every ray of the group with one walk of the broadphase (see RayQuery).
    void Raycast(std::span<RayQuery> rays);
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       int layerMask);

    void SetLayerName(int layer, std::string name);
    std::string LayerToName(int layer) const;
    int NameToLayer(std::string_view name) const;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Layers that `layer` collides with.
    int CollisionMask(int layer) const;

    Vec3 gravity() const;
    void SetGravity(const Vec3& g);

    // Counts of what is in the simulation (bodies, static or trigger colliders, wheels).
    int bodyCount() const;
    int staticColliderCount() const;
    int wheelCount() const;

    // Registration, called by the components when enabled/disabled.
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void RefreshCollider(Collider* collider);
    void AddWheel(WheelCollider* wheel);
    void RemoveWheel(WheelCollider* wheel);
    // The body changed what Bullet must know (kinematic flag, mass, gravity switch...).
    void BodySettingsChanged(Rigidbody* body);

    detail::PhysicsWorldImpl& impl() { return *impl_; }

  private:
    std::unique_ptr<detail::PhysicsWorldImpl> impl_;
};

}  // namespace engine
