#include "race/TrafficCar.h"

#include <array>
#include <cmath>
#include <span>

#include "drivers/AllControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/roads/LevelGenerator.h"
#include "race/GameManager.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;

engine::ResponseCurve TrafficCar::BuildTorqueCurve(float limitKmH) {
    return engine::ResponseCurve::Flat({{0.0f, 1.0f}, {limitKmH - 30.0f, 0.8f}, {limitKmH, 0.0f}});
}

void TrafficCar::Start() {
    rb = GetComponent<engine::Rigidbody>();
    turnWheels.clear();
    for (std::size_t i = 0; i < allWheels.size() && i < 2; ++i) turnWheels.push_back(allWheels[i]);
    originalPositions.clear();
    for (const auto& wheel : allWheels)
        originalPositions.push_back(wheel ? wheel->transform().localPosition() : Vec3(0.0f));
    layerMask = engine::Physics::GetMask({"InterActive"});
    maxSpeedKmH = assignedSpeed;
    // The point runs along the road on its own; it must not ride along with the body it pulls.
    if (tracker && tracker->transform().IsChildOf(&transform()))
        tracker->transform().SetParent(transform().parent(), true);
    if (tracker) tracker->transform().SetPosition(transform().position() + Vec3(0, 0, lookAheadDistance));
    torqueCurve = BuildTorqueCurve(maxSpeedKmH);
    isInitialized = true;
}

void TrafficCar::OnEnable() {
    if (!isInitialized) return;
    // The torque curve stays as it is: after a slow-down it keeps the minimum speed's keys.
    maxSpeedKmH = assignedSpeed;
    if (tracker) tracker->transform().SetPosition(transform().position() + Vec3(0, 0, lookAheadDistance));
    stop = false;
    coolDown = false;
    airTime = 0;
    if (rb) {
        rb->SetVelocity(Vec3(0.0f));
        rb->SetAngularVelocity(Vec3(0.0f));
    }
    for (std::size_t i = 0; i < allWheels.size(); ++i) {
        if (!allWheels[i]) continue;
        allWheels[i]->transform().SetLocalPosition(originalPositions[i]);
        allWheels[i]->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    }
}

void TrafficCar::Update() {
    const GameManager* gm = GameManager::I();
    if (!gm || !gm->isRace) {
        if (rb) rb->SetVelocity(Vec3(0.0f));
        return;
    }
    // A paused frame moves nothing; pushing anyway would pile the forces onto the first step
    // after the pause.
    if (engine::Time::deltaTime() <= 0.0f || !rb) return;
    groundCast_ = false;
    UpdateSensors();
    CheckAirTime();
    if (!gameObject().activeSelf()) return;  // switched itself off

    const engine::Transform& body = transform();
    carVelocity = body.InverseTransformDirection(rb->velocity());
    speedKmH = carVelocity.z * 3.6f;
    accelerationValue = torqueCurve.Evaluate(std::fabs(speedKmH)) * 30000.0f;
    fricValue = (speedKmH + 5.0f) / maxSpeedKmH * 500.0f;
    // Here the 5 is divided by the limit before it is added: the torque grows with the speed itself.
    turnValue = steer * 100.0f * std::fabs(speedKmH + 5.0f / maxSpeedKmH);
    UpdateTrackerMovement();

    if (!groundCast_) {
        ground_ = GroundRay();
        engine::Physics::Raycast(std::span(&ground_, 1));
    }
    isGrounded = ground_.found;
    if (isGrounded) {
        AccelarationLogic();
        FrictionLogic();
        TurningLogic();
        ControlVehicle();
        rb->SetCenterOfMass(Vec3(0.0f));
    }
    TireVisuals();
}

Vec3 TrafficCar::ForcePoint() const {
    return forcePoint ? forcePoint->transform().position() : transform().position();
}

engine::RayQuery TrafficCar::AheadRay(const Vec3& from, float length) const {
    // The sensors start ahead of the front bumper and look ahead: the car's own boxes are never hit.
    return engine::RayQuery::Along(from, transform().forward(), length, layerMask, rb.get());
}

engine::RayQuery TrafficCar::GroundRay() const {
    // The ray starts under the body and points away from it: the car's own boxes are never hit.
    return engine::RayQuery::Along(ForcePoint(), -transform().up(), maxRayLength,
                                   engine::Physics::kDefaultRaycastLayers, rb.get());
}

void TrafficCar::CheckAirTime() {
    if (isGrounded) {
        airTime = 0;
        return;
    }
    airTime += engine::Time::deltaTime();
    if (airTime >= airTimeThreshold) gameObject().SetActive(false);
}

void TrafficCar::UpdateTrackerMovement() {
    if (!tracker) return;
    engine::Transform& tt = tracker->transform();
    trackerPosition = tt.position();
    distTrackerToCar = glm::distance(trackerPosition, transform().position());
    if (distTrackerToCar < lookAheadDistance)
        trackerPosition += tt.forward() * (100.0f * engine::Time::deltaTime());
    const GameManager* gm = GameManager::I();
    if (!gm || !gm->roadGenerator ||
        !gm->roadGenerator->Project(trackerPosition, splineSample, true, 4, &trackerHint)) {
        tt.SetPosition(trackerPosition);
        return;
    }
    tt.SetPositionAndRotation(splineSample.position + splineSample.right * lateralOffset,
                              splineSample.rotation);
}

void TrafficCar::AccelarationLogic() {
    const Vec3 forward = transform().forward();
    if (speedKmH < maxSpeedKmH)
        rb->AddForceAtPosition(forward * accelerationValue, ForcePoint());
    else if (speedKmH > 0.0f && stop)
        rb->AddForceAtPosition(-forward * accelerationValue * 10.0f, ForcePoint());
    rb->SetDrag(glm::length(carVelocity) < 1.0f ? 5.0f : 0.1f);
}

void TrafficCar::FrictionLogic() {
    const float speed = glm::length(carVelocity);
    if (speed <= 1.0f) return;
    const Vec3 up = transform().up();
    const float tilt =
        std::acos(math::Clamp(glm::dot(glm::normalize(up), math::kUp), -1.0f, 1.0f)) * math::kRad2Deg;
    frictionAngle = 1.0f - tilt / 90.0f;  // 1 upright, 0 on its side, -1 on its roof
    const float side = carVelocity.x / speed;
    rb->AddForceAtPosition(transform().right() * fricValue * frictionAngle * 150.0f * -side, ForcePoint());
}

void TrafficCar::TurningLogic() {
    const float sign = carVelocity.z <= -0.01f ? -1.0f : 1.0f;  // reversing turns the other way
    rb->AddTorque(sign * turnValue * transform().up());
}

void TrafficCar::ControlVehicle() {
    if (!tracker) return;
    const Vec3 target = tracker->transform().position();
    localTarget = transform().InverseTransformPoint(target);
    targetAngle = std::atan2(localTarget.x, localTarget.z) * math::kRad2Deg;
    steer = math::Clamp(targetAngle * 0.1f, -1.0f, 1.0f);

    directionToTracker = target - transform().position();
    directionToTracker.y = 0;
    if (glm::dot(directionToTracker, directionToTracker) <= 0.01f) return;
    const engine::Quat goal = math::LookRotation(glm::normalize(directionToTracker), math::kUp);
    const AllControl* input = AllControl::I();
    const bool playerSteering = input && std::fabs(input->horizontal) > 0.01f;
    rotationSpeed = math::Clamp(std::fabs(targetAngle) * (playerSteering ? 2.0f : 1.0f), 3.0f, 10.0f);
    rb->MoveRotation(math::Slerp(transform().rotation(), goal, rotationSpeed * engine::Time::deltaTime()));
}

void TrafficCar::TireVisuals() {
    for (const auto& tire : tireMeshes) {
        if (!tire) continue;
        // Rolled on the spot: the turn Rotate gives, and the tyre kept at its mount.
        engine::Transform& tt = tire->transform();
        tt.SetLocalPositionAndRotation(Vec3(0.0f),
                                       tt.localRotation() * math::Euler(carVelocity.z * 0.5f, 0.0f, 0.0f));
    }
    for (const auto& wheel : turnWheels) {
        if (!wheel) continue;
        const Vec3 e = wheel->transform().localEulerAngles();
        const engine::Quat goal = math::Euler(e.x, TurnAngle * steer, e.z);
        wheel->transform().SetLocalRotation(math::Slerp(wheel->transform().localRotation(), goal, slerpTime));
    }
}

bool TrafficCar::SideClear(float side) {
    sensorAlternativePos = sensorStartPos + transform().right() * (lineDist * side);
    engine::RayQuery ray = AheadRay(sensorAlternativePos, sensorLength + 5.0f);
    engine::Physics::Raycast(std::span(&ray, 1));
    return !ray.found;
}

void TrafficCar::UpdateSensors() {
    if (coolDown) return;
    sensorStartPos = sensorStartTr ? sensorStartTr->transform().position() : transform().position();
    // The ground ray goes along: one walk of the broadphase for both. Nothing between here and
    // where its answer is used moves the car.
    std::array<engine::RayQuery, 2> rays;
    rays[0] = AheadRay(sensorStartPos, sensorLength);
    rays[1] = GroundRay();
    engine::Physics::Raycast(rays);
    ground_ = rays[1];
    groundCast_ = true;
    if (!rays[0].found) return;
    ReactTo(rays[0].hit.tag());
}

void TrafficCar::ChangeLane(std::optional<float> target) {
    StartCoroutine(CoolDownForAWhile(target));
}

// What the car does about a car or block ahead, by its lane. It never moves from the middle to
// the right lane on its own, and does nothing while between lanes.
void TrafficCar::ReactTo(const std::string& tag) {
    const bool car = tag == "TrafficCar";
    if (!car && tag != "Block") return;
    const bool left = lateralOffset == -lineDist, middle = lateralOffset == 0.0f,
               right = lateralOffset == lineDist;
    if (left) {
        const bool rightClear = SideClear(1);
        if (car && rightClear) {
            lateralOffset = 0;  // at once: the car steers over by itself
            ChangeLane(std::nullopt);
        } else {
            if (!rightClear) SetSpeedToMin();
            ChangeLane(car ? std::nullopt : std::optional<float>(0.0f));
        }
    } else if (middle) {
        if (SideClear(-1)) {
            ChangeLane(-lineDist);
        } else if (!SideClear(1)) {
            SetSpeedToMin();
            ChangeLane(car ? std::nullopt : std::optional<float>(-lineDist));
        }
    } else if (right) {
        if (SideClear(-1)) {
            ChangeLane(0.0f);
        } else {
            SetSpeedToMin();
            ChangeLane(car ? std::nullopt : std::optional<float>(-lineDist));
        }
    }
}

engine::Routine TrafficCar::CoolDownForAWhile(std::optional<float> targetLateralOffset) {
    coolDown = true;
    if (targetLateralOffset) {
        const float start = lateralOffset, target = *targetLateralOffset;
        for (float elapsed = 0; elapsed < 0.25f; elapsed += engine::Time::deltaTime()) {
            lateralOffset = start + math::Clamp01(elapsed / 0.25f) * (target - start);
            co_await engine::Wait::Frame{};
        }
        lateralOffset = target;
    }
    co_await engine::Wait::Seconds{1.0};
    coolDown = false;
}

void TrafficCar::SetSpeedToMin() {
    maxSpeedKmH = minSpeedKmH;
    torqueCurve = BuildTorqueCurve(maxSpeedKmH);
    if (!rb) return;
    Vec3 local = transform().InverseTransformDirection(rb->velocity());
    local.z = minSpeedKmH / 3.6f;
    rb->SetVelocity(transform().TransformDirection(local));
}

void TrafficCar::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("PreFinish"))
        stop = true;
    else if (other.CompareTag("Destroyer"))
        gameObject().SetActive(false);
}

}  // namespace game
