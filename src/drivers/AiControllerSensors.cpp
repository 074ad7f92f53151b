// How an opponent sees what is ahead: five rays at most from the front bumper, and the short
// throttle-off when a hard obstacle shows up at speed.
#include <cmath>

#include "drivers/AiController.h"
#include "drivers/AiControllerRules.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/DriveNew.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;

namespace {

ai::Sight Seen(const engine::RayQuery& ray) {
    return ray.found ? ai::Classify(ai::HitTag(ray.hit)) : ai::Sight::Nothing;
}

}  // namespace

void AiController::UpdateSensors(float t) {
    isBlock = false;
    sensorBasePos = sensorStartTr ? sensorStartTr->transform().position() : transform().position();
    avoidMultiplier = 0;
    const engine::Transform& truck = transform();
    const Vec3 forward = truck.forward(), right = truck.right(), up = truck.up();
    const Vec3 roadForward = tracker ? tracker->transform().forward() : forward;
    const Vec3 rightStart = sensorBasePos + right * frontSideSensorPos;
    const Vec3 leftStart = sensorBasePos - right * frontSideSensorPos;
    // All five at once, one walk of the broadphase; an angled ray counts only when the straight
    // ray beside it saw nothing. The rays start ahead of the truck's own boxes; those that point
    // ahead of the truck (the angled ones turn less than a right angle, the road's heading while
    // the truck faces along it) leave its own body out, as they can never meet it.
    const engine::Rigidbody* own = drive ? drive->rb.get() : nullptr;
    const engine::Rigidbody* ownAngled = std::fabs(frontSensorAngle) < 90.0f ? own : nullptr;
    const engine::Rigidbody* ownAlongRoad = glm::dot(roadForward, forward) > 0.0f ? own : nullptr;
    engine::RayQuery rays[] = {
        engine::RayQuery::Along(rightStart, forward, sensorLength, layerMask, own),
        engine::RayQuery::Along(rightStart, math::AngleAxis(frontSensorAngle, up) * forward, sensorLength,
                                layerMask, ownAngled),
        engine::RayQuery::Along(leftStart, roadForward, sensorLength, layerMask, ownAlongRoad),
        engine::RayQuery::Along(leftStart, math::AngleAxis(-frontSensorAngle, up) * forward, sensorLength,
                                layerMask, ownAngled),
        engine::RayQuery::Along(sensorBasePos, forward, sensorLength, layerMask, own),
    };
    engine::Physics::Raycast(rays);
    sensorStartPos = leftStart;
    ai::Sightings seen;
    seen.rightStraight = Seen(rays[0]);
    if (seen.rightStraight == ai::Sight::Nothing) seen.rightAngled = Seen(rays[1]);
    seen.leftStraight = Seen(rays[2]);
    if (seen.leftStraight == ai::Sight::Nothing) seen.leftAngled = Seen(rays[3]);
    seen.centre = Seen(rays[4]);
    if (seen.centre != ai::Sight::Nothing) seen.centreNormalX = rays[4].hit.normal.x;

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
