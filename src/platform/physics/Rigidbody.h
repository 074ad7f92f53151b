#pragma once
#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/physics/ForceMode.h"

namespace engine {

namespace detail {
struct BodyRecord;
struct PhysicsWorldImpl;
}  // namespace detail

// A body moved by the physics world. Its colliders are the colliders on its object and on
// children that have no body of their own. Units: metres, kilograms, seconds.
//
// Damping is a per-second rate: every step the velocity is multiplied by 1 / (1 + rate × step).
// Forces added between steps (ForceMode::Force, Acceleration) act over the next physics step;
// impulses and velocity changes act at once.
class Rigidbody : public Component {
  public:
    float mass() const { return mass_; }
    void SetMass(float kg);
    float drag() const { return drag_; }
    void SetDrag(float ratePerSecond);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float ratePerSecond);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    // A kinematic body keeps still under physics (only its transform or Move* moves it) and
    // pushes dynamic bodies; switched back it starts from rest where it stands.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    // Continuous collision detection for fast bodies (on by default).
    bool continuous() const { return continuous_; }
    void SetContinuous(bool on);
    float maxAngularVelocity = 50.0f;  // rad/s

    // Centre of mass in the object's local frame (unscaled). Until set it is the centre of the
    // colliders' bounds. Setting the same value again costs nothing.
    Vec3 centerOfMass() const;
    void SetCenterOfMass(const Vec3& local);
    void ResetCenterOfMass();
    Vec3 worldCenterOfMass() const;
    // Principal moments of inertia (kg·m²) about the centre of mass, in the body's frame.
    Vec3 inertiaTensor() const;

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // rad/s, world axes
    void SetAngularVelocity(const Vec3& w);
    // Velocity of the body at a world point (includes the spin).
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;
    Vec3 GetRelativePointVelocity(const Vec3& localPoint) const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);

    // Pose of the object (not of the centre of mass).
    Vec3 position() const;
    Quat rotation() const;
    // Kinematic bodies move there during the next step (pushing what is in the way); dynamic
    // bodies are placed there at once, keeping their velocity.
    void MovePosition(const Vec3& worldPosition);
    void MoveRotation(const Quat& worldRotation);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend struct detail::PhysicsWorldImpl;
    friend class WheelCollider;
    // Adds a force at a point without waking the body (the wheels' own suspension).
    void AddForceAtPositionQuiet(const Vec3& force, const Vec3& worldPoint);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool continuous_ = true;
    bool comSet_ = false;
    Vec3 com_{0.0f};
    // Held while the body is not in the world.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    // Forces waiting for the next step.
    Vec3 force_{0.0f};
    Vec3 torque_{0.0f};
    Vec3 angularAcceleration_{0.0f};
    detail::BodyRecord* record_ = nullptr;
};

}  // namespace engine
