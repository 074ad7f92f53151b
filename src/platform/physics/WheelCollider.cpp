/*
 * Simulates a wheel as one ray cast down the suspension. GroundRay supplies the ray, and Simulate
 * takes what it hit, derives the travel, and applies spring and tyre forces to the body, with the
 * opposite force on a dynamic body underneath. The same step updates the spin and the stored
 * contact, which GetWorldPose and GetGroundHit then read. Lengths are clamped alike in GroundRay
 * and Simulate, and those clamps must stay in step or the travel no longer matches the ray.
 */
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

// Slip speed (m/s) at which the tyre gives its full grip; below it grip grows with the slip.
constexpr float kFullGripSlip = 1.0f;
// A wheel pushed above its fully compressed point meets a stop this many times the spring.
constexpr float kBumpStopFactor = 10.0f;

PhysicsWorld& World() {
    return Engine::Get().System<PhysicsWorld>();
}

// Zero counts as positive, which does no harm because callers multiply the sign by a magnitude
// that is then zero.
float Sign(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}

}  // namespace

void WheelCollider::OnEnable() {
    World().AddWheel(this);
}

void WheelCollider::OnDisable() {
    World().RemoveWheel(this);
    // A disabled wheel reads as airborne and fully extended. `hit_` keeps its old value, but
    // GetGroundHit will not hand it out.
    grounded_ = false;
    travel_ = 1.0f;
}

Vec3 WheelCollider::AttachPoint() const {
    return transform().TransformPoint(center);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    Vec3 up = glm::normalize(t.up());
    // With a suspension distance of 0.3 and travel of 0.5, the centre sits 0.15 below the attach
    // point.
    position = AttachPoint() - up * (travel_ * std::max(suspensionDistance, 0.0f));
    // Applied right to left: spin about the axle, then steer, then the object's own rotation.
    // Swapping the first two would make the axle wobble as a steered wheel turns.
    rotation =
        t.rotation() * math::AngleAxis(steerAngle, math::kUp) * math::AngleAxis(spinDegrees_, math::kRight);
}

void WheelCollider::GroundRay(Vec3& origin, Vec3& direction, float& length) const {
    origin = AttachPoint();
    direction = -glm::normalize(transform().up());
    // The small floor on the radius keeps the later divisions by it finite.
    length = std::max(suspensionDistance, 0.0f) + std::max(radius, 1e-3f);
}

// `dt` must be above zero, since the force limits divide by it.
void WheelCollider::Simulate(PhysicsWorld& world, float dt, int wheelsOnBody, const Vec3& attach,
                             const Vec3& up, const RaycastHit* hit) {
    Rigidbody* rb = body_.get();
    const Transform& t = transform();
    float travelRange = std::max(suspensionDistance, 0.0f);
    float r = std::max(radius, 1e-3f);

    grounded_ = hit != nullptr;
    // Moment of inertia of a solid disc: 20 kg at radius 0.5 gives 2.5. The mass floor keeps the
    // divisions below finite.
    float inertia = 0.5f * std::max(mass, 0.1f) * r * r;
    if (!grounded_) {
        travel_ = 1.0f;
        hit_ = WheelHit{};
        // A free wheel spins up under the motor and is stopped by the brake.
        float w = angularVelocity_ + motorTorque / inertia * dt;
        // The most speed the brake can remove in this step. Anything slower stops dead, so braking
        // cannot turn the wheel backwards.
        float stop = std::abs(brakeTorque) / inertia * dt;
        w = std::abs(w) <= stop ? 0.0f : w - Sign(w) * stop;
        angularVelocity_ = w;
    } else {
        const RaycastHit& ground = *hit;
        float overshoot = ground.distance - r;  // below 0: pushed past full compression
        // With radius 0.5 and range 0.3, a hit at 0.65 leaves 0.15, so travel is 0.5. Without any
        // range the wheel is rigid and stays at 0.
        travel_ = travelRange > 0.0f ? std::clamp(overshoot / travelRange, 0.0f, 1.0f) : 0.0f;
        Vec3 normal = ground.normal;
        Vec3 forward = t.rotation() * math::AngleAxis(steerAngle, math::kUp) * math::kForward;
        Vec3 along = math::SafeNormalize(forward - normal * glm::dot(forward, normal));
        Vec3 side = math::SafeNormalize(glm::cross(normal, along));
        Rigidbody* other = ground.rigidbody;
        // Slip is measured against the surface, so a car standing on a moving platform does not
        // slide off it.
        Vec3 groundVelocity = other ? other->GetPointVelocity(ground.point) : Vec3(0.0f);
        float force = 0.0f, forwardSlip = 0.0f, sideSlip = 0.0f;
        if (rb) {
            Vec3 contactVelocity = rb->GetPointVelocity(ground.point) - groundVelocity;
            forwardSlip = glm::dot(contactVelocity, along);
            sideSlip = glm::dot(contactVelocity, side);
            // On the ground the wheel rolls with the contact and torque does not spin it: 10 m/s
            // at radius 0.5 gives 20 rad/s.
            angularVelocity_ = forwardSlip / r;
        }
        if (rb && !rb->isKinematic()) {
            float share = rb->mass() / static_cast<float>(std::max(wheelsOnBody, 1));
            float weight = rb->useGravity() ? share * std::max(-glm::dot(world.gravity(), up), 0.0f) : 0.0f;
            // Positive while the attach point approaches the ground, so the damper pushes back on
            // compression and eases off on rebound.
            float closing = -glm::dot(rb->GetPointVelocity(attach) - groundVelocity, up);
            const Spring& s = suspensionSpring;
            // At the target travel the spring term vanishes and the weight share alone holds the
            // body. At travel 0.3 with target 0.5, range 0.3 and spring 35000, it adds 2100 N.
            force = weight + s.spring * (s.targetPosition - travel_) * travelRange + s.damper * closing;
            // Travel is clamped at 0, so the spring alone stops growing there; the stop adds 3500
            // N for each centimetre beyond it at that same stiffness.
            if (overshoot < 0.0f) force += s.spring * kBumpStopFactor * -overshoot;
            // The ground can push but not pull, so a fast rebound gives no force instead of
            // dragging the body down.
            force = std::max(force, 0.0f);

            // Tyre: grip against sideways slip, drive, brake and rolling resistance along the
            // ground, none of it more than would stop the slip within this step.
            float stopForce = share / dt;
            // For a 300 kg share and a 0.02 s step, 0.1 m/s of slip can take at most 1500 N. More
            // would reverse the slip and make the car jitter sideways.
            float lateral = -Sign(sideSlip) * std::min(std::max(sidewaysStiffness, 0.0f) * force *
                                                           std::min(std::abs(sideSlip) / kFullGripSlip, 1.0f),
                                                       std::abs(sideSlip) * stopForce);
            float resist = std::abs(brakeTorque) / r + std::max(rollingResistance, 0.0f) * force;
            // Only the resisting part is capped by the slip, as the motor has to be able to drive
            // from rest. Traction then limits the sum.
            float longitudinal =
                motorTorque / r - Sign(forwardSlip) * std::min(resist, std::abs(forwardSlip) * stopForce);
            float traction = std::max(forwardStiffness, 0.0f) * force;
            longitudinal = std::clamp(longitudinal, -traction, traction);

            Vec3 push = up * force;
            Vec3 tyre = side * lateral + along * longitudinal;
            // Comes before the sleep test, otherwise a parked car that had fallen asleep would
            // ignore its motor.
            if (motorTorque != 0.0f) rb->WakeUp();
            // A sleeping body is at rest on its wheels: the forces would only wake it.
            if (!rb->IsSleeping()) {
                // The spring acts at the attach point and the tyre at the ground, so tyre forces
                // also pitch and roll the body.
                rb->AddForceAtPositionQuiet(push, attach);
                rb->AddForceAtPositionQuiet(tyre, ground.point);
                if (other && !other->isKinematic())
                    other->AddForceAtPositionQuiet(-(push + tyre), ground.point);
            }
        }
        // Filled in without a dynamic body as well; the force is then 0.
        hit_ = WheelHit{ground.point, normal, along, side, force, forwardSlip, sideSlip, ground.collider};
    }
    // Wrapped so the angle does not grow until a float loses its fine steps; the sign follows the
    // direction of spin.
    spinDegrees_ = std::fmod(spinDegrees_ + angularVelocity_ * dt * math::kRad2Deg, 360.0f);
    rpm_ = angularVelocity_ * 60.0f / (2.0f * math::kPi);
}

}  // namespace engine
