#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;
struct RaycastHit;

// Where a wheel touches the ground.
struct WheelHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec3 forwardDir{0.0f, 0.0f, 1.0f};  // rolling direction along the ground (steer included)
    Vec3 sidewaysDir{1.0f, 0.0f, 0.0f};
    float force = 0.0f;         // suspension force pushing the body up, newtons
    float forwardSlip = 0.0f;   // m/s along forwardDir of the contact patch
    float sidewaysSlip = 0.0f;  // m/s along sidewaysDir
    Collider* collider = nullptr;
};

// A ray-cast suspension wheel on a child object of a Rigidbody. The wheel centre sits at the
// object's origin (+ center) when fully compressed and `suspensionDistance` below it (along the
// object's down axis) when fully extended. The spring holds the wheel at `targetPosition`
// (0 fully compressed, 1 fully extended) carrying the body's share of its weight, so a loaded
// wheel rests there; `spring` resists travel away from it and `damper` resists its speed.
namespace detail {
struct PhysicsWorldImpl;
}

class WheelCollider : public Component {
  public:
    struct Spring {
        float spring = 35000.0f;  // N/m
        float damper = 4500.0f;   // N·s/m
        float targetPosition = 0.5f;
    };

    Vec3 center{0.0f};
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    Spring suspensionSpring;
    float mass = 20.0f;  // kg, only for how fast a free wheel spins up
    // Simple tyre: sideways grip in units of the wheel's load (1 = grip equal to the load) and
    // rolling resistance likewise; both may be made small when another model provides grip.
    float sidewaysStiffness = 1.0f;
    float forwardStiffness = 1.0f;  // limit of drive/brake force in units of the load
    float rollingResistance = 0.015f;
    float motorTorque = 0.0f;  // N·m, positive drives forward
    float brakeTorque = 0.0f;  // N·m
    float steerAngle = 0.0f;   // degrees about the wheel's up axis, positive turns right

    bool isGrounded() const { return grounded_; }
    // False when the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // Wheel centre and its rotation (steer, then spin about its axle).
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    float rpm() const { return rpm_; }
    // Suspension travel, 0 fully compressed .. 1 fully extended (1 in the air).
    float travel() const { return travel_; }
    Rigidbody* attachedRigidbody() const { return body_.get(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend struct detail::PhysicsWorldImpl;
    // The ray the wheel feels the ground along: from the fully compressed centre down through the
    // whole travel and the radius.
    void GroundRay(Vec3& origin, Vec3& direction, float& length) const;
    // One step after the world has moved, given the ground ray's start and what it hit (null in
    // the air): pushes the body for the next step.
    void Simulate(PhysicsWorld& world, float dt, int wheelsOnBody, const Vec3& attach, const Vec3& up,
                  const RaycastHit* ground);
    Vec3 AttachPoint() const;

    Ref<Rigidbody> body_;
    bool grounded_ = false;
    WheelHit hit_;
    float travel_ = 1.0f;
    float rpm_ = 0.0f;
    float angularVelocity_ = 0.0f;  // rad/s about the axle
    float spinDegrees_ = 0.0f;
};

}  // namespace engine
