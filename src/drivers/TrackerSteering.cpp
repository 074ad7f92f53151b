/*
 * Aims a truck at a look-ahead point, tracks how long it has been driving badly and puts it back
 * on the road. AimAtTracker turns the truck and returns the numbers it used, while StuckTimerStep
 * builds on StuckStateOf to advance the timer. No state is kept between calls: the caller owns the
 * timer and passes it in.
 */
#include "drivers/TrackerSteering.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"

namespace game::steering {

namespace math = engine::math;
using engine::Quat;
using engine::Vec3;

Aim AimAtTracker(engine::Transform& truck, engine::Rigidbody* body, const Vec3& target, bool playerSteering,
                 float dt, float rotationSpeed) {
    Aim aim;
    aim.localTarget = truck.InverseTransformPoint(target);
    aim.targetAngle = std::atan2(aim.localTarget.x, aim.localTarget.z) * math::kRad2Deg;
    // Full lock comes at 10 degrees of heading error: 4 degrees to the right give 0.4, 25 degrees
    // give 1.
    aim.steer = math::Clamp(aim.targetAngle * 0.1f, -1, 1);
    aim.direction = target - truck.position();
    aim.direction.y = 0;
    aim.rotationSpeed = rotationSpeed;
    // Within 0.1 m on the ground the direction is too short to give a heading, so the truck keeps
    // its rotation.
    if (glm::dot(aim.direction, aim.direction) > 0.01f) {
        const Quat goal = math::LookRotation(aim.direction, math::kUp);
        // An error of 4 degrees gives a rate of 4, or 8 while the player steers; with dt 0.02 a
        // rate of 8 covers 16 % of the turn in one call. The floor of 3 keeps small errors
        // closing.
        aim.rotationSpeed = math::Clamp(std::fabs(aim.targetAngle) * (playerSteering ? 2.0f : 1.0f), 3, 10);
        const Quat turned = math::Slerp(truck.rotation(), goal, aim.rotationSpeed * dt);
        if (body)
            body->MoveRotation(turned);
        else
            truck.SetRotation(turned);
    }
    return aim;
}

void PutBackAtTracker(engine::Transform& truck, engine::Rigidbody* body, const engine::GameObject* tracker) {
    engine::Log::Info("Araç kurtarılıyor...");
    if (body) {
        // Both speeds are cleared so the truck does not carry its fall or spin to the new place.
        body->SetVelocity(Vec3{0.0f});
        body->SetAngularVelocity(Vec3{0.0f});
    }
    // Without a tracker the truck is stopped but stays where it is.
    if (tracker) {
        const engine::Transform& tt = tracker->transform();
        truck.SetPositionAndRotation(tt.position() + Vec3{0, 4, 0},
                                     math::LookRotation(tt.forward(), math::kUp));
    }
}

driver::StuckState StuckStateOf(const engine::Transform& truck, float speedKmH, float timer,
                                float threshold) {
    driver::StuckState s;
    s.speedKmH = speedKmH;
    s.height = truck.position().y;
    s.upDotY = truck.up().y;
    s.stuckTimer = timer;
    s.threshold = threshold;
    return s;
}

float StuckTimerStep(const engine::Transform& truck, float speedKmH, float timer, float t) {
    return driver::IsDrivingWell(StuckStateOf(truck, speedKmH, timer, 0)) ? 0.0f : timer + t;
}

}  // namespace game::steering
