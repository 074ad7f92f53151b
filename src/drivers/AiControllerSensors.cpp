// How an opponent sees what is ahead: five rays at most from the front bumper, and the short
// throttle-off when a hard obstacle shows up at speed.
#include "drivers/AiController.h"
#include "drivers/AiControllerRules.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;

namespace {

ai::Sight Look(const Vec3& from, const Vec3& direction, float length, int mask, engine::RaycastHit& hit) {
    if (!engine::Physics::Raycast(from, direction, length, hit, mask)) return ai::Sight::Nothing;
    return ai::Classify(ai::HitTag(hit));
}

}  // namespace

void AiController::UpdateSensors(float t) {
    isBlock = false;
    sensorBasePos = sensorStartTr ? sensorStartTr->transform().position() : transform().position();
    avoidMultiplier = 0;
    const engine::Transform& truck = transform();
    const Vec3 forward = truck.forward(), right = truck.right(), up = truck.up();
    const Vec3 roadForward = tracker ? tracker->transform().forward() : forward;
    engine::RaycastHit hit;
    ai::Sightings seen;

    sensorStartPos = sensorBasePos + right * frontSideSensorPos;
    seen.rightStraight = Look(sensorStartPos, forward, sensorLength, layerMask, hit);
    if (seen.rightStraight == ai::Sight::Nothing)
        seen.rightAngled = Look(sensorStartPos, math::AngleAxis(frontSensorAngle, up) * forward, sensorLength,
                                layerMask, hit);

    sensorStartPos = sensorBasePos - right * frontSideSensorPos;
    seen.leftStraight = Look(sensorStartPos, roadForward, sensorLength, layerMask, hit);
    if (seen.leftStraight == ai::Sight::Nothing)
        seen.leftAngled = Look(sensorStartPos, math::AngleAxis(-frontSensorAngle, up) * forward, sensorLength,
                               layerMask, hit);

    seen.centre = Look(sensorBasePos, forward, sensorLength, layerMask, hit);
    if (seen.centre != ai::Sight::Nothing) seen.centreNormalX = hit.normal.x;

    const ai::Demand demand = ai::AvoidDemand(seen);
    isBlock = demand.isBlock;
    avoidMultiplier = ai::ReverseAtRoadEdge(demand.m, isBlock, lateralOffset, lateralOffsetLimit);
    if (isBlock && !isAvoiding && SpeedKmH() > 100) StartCoroutine(BrakeForAvoid());
    lateralOffset =
        math::Clamp(lateralOffset + avoidMultiplier * 30 * t, -lateralOffsetLimit, lateralOffsetLimit);
}

engine::Routine AiController::BrakeForAvoid() {
    isAvoiding = true;
    isBrake = true;
    AllowNitro(false);
    ShowBrakeLight(true);
    co_await engine::Wait::Seconds{1};
    isBrake = false;
    AllowNitro(true);
    ShowBrakeLight(false);
    isAvoiding = false;
}

}  // namespace game
