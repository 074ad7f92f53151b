// How an opponent's look-ahead point runs along the road, and the racing line that cuts into
// bends: one variant for the generated road, one for a circuit's single path.
#include "drivers/AiController.h"
#include "drivers/AiControllerRules.h"
#include "platform/core/GameObject.h"
#include "platform/roads/LevelGenerator.h"
#include "platform/roads/SplinePath.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "vehicle/DriveNew.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;

namespace {

engine::LevelGenerator* Generator() {
    GameManager* gm = GameManager::I();
    return gm ? gm->roadGenerator.get() : nullptr;
}

engine::SplinePath* Circuit() {
    GameManager* gm = GameManager::I();
    return gm ? gm->circuitPath.get() : nullptr;
}

}  // namespace

void AiController::TrackerMovementLG(float t) {
    engine::LevelGenerator* road = Generator();
    if (!tracker || !road) return;
    engine::Transform& tt = tracker->transform();
    trackerPosition = tt.position();
    distTrackerToCar = glm::length(transform().position() - trackerPosition);
    // The point advances 100 units a second, 2 in a 0.02 s frame, and only while the truck is
    // closer than lookAheadDistance; otherwise it waits for the truck to catch up.
    if (distTrackerToCar < lookAheadDistance) trackerPosition += tt.forward() * (100 * t);
    // If the projection fails, this step leaves the tracker, lateralOffset and isBrake as they
    // were.
    if (!road->Project(trackerPosition, splineSample, false, 4, &trackerRoadHint)) return;
    // Placed before UpdateSensors, which takes the road's heading from the tracker. A dodge found
    // there therefore moves the tracker on the next frame.
    tt.SetPositionAndRotation(splineSample.position + splineSample.right * lateralOffset,
                              splineSample.rotation);
    UpdateSensors(t);
    ShortestPathLG(splineSample, t);
}

void AiController::TrackerMovementSC(float t) {
    engine::SplinePath* path = Circuit();
    if (!tracker || !path) return;
    engine::Transform& tt = tracker->transform();
    distTrackerToCar = glm::length(transform().position() - trackerPosition);
    if (distTrackerToCar < lookAheadDistance) trackerPosition += tt.forward() * (100 * t);
    if (!path->Project(trackerPosition, splineSample, 0, 1, true, 4, &trackerCircuitHint)) return;
    // Sensors and bend run before the placement here, so a dodge reaches the tracker in the same
    // frame, while the rays still use the heading it had before.
    UpdateSensors(t);
    ShortestPathSC(splineSample, t);
    trackerPosition =
        splineSample.position +
        splineSample.right * math::Clamp(lateralOffset, -lateralOffsetLimit, lateralOffsetLimit);
    tt.SetPositionAndRotation(trackerPosition, splineSample.rotation);
}

bool AiController::BendAtSpeed() const {
    const GameUI* ui = GameUI::I();
    // Without a GameUI the threshold is 0, so above 120 km/h any angle other than exactly 0
    // counts.
    const float minBreakAngle = ui ? ui->minBreakAngle : 0.0f;
    return std::fabs(angleSamples) > minBreakAngle && SpeedKmH() > 120;
}

void AiController::MeasureBend(const engine::RoadSample& current) {
    // The chord to the sample ahead, not that sample's own heading, sets the angle, so nextSample
    // must be evaluated first.
    directionSamples = nextSample.position - current.position;
    angleSamples = ai::BendAngle(current.forward, directionSamples);
}

void AiController::CutTowardBend(float slopeLimit, float t) {
    pathSlope = math::Clamp(angleSamples, -slopeLimit, slopeLimit);
    lateralOffset =
        ai::CutBend(lateralOffset, angleSamples, slopeLimit, lateralAdjustmentSpeed, t, lateralOffsetLimit);
}

void AiController::ShortestPathLG(const engine::RoadSample& current, float t) {
    engine::LevelGenerator* road = Generator();
    if (!road) return;
    nextPercent = ai::NextPercentLG(current.percent);
    road->Evaluate(static_cast<float>(nextPercent), nextSample);
    MeasureBend(current);
    // On the generated road the bend test decides the throttle every frame, even while the
    // avoid routine runs; it never touches the nitro.
    isBrake = BendAtSpeed();
    ShowBrakeLight(isBrake);
    CutTowardBend(1, t);
}

void AiController::ShortestPathSC(const engine::RoadSample& current, float t) {
    engine::SplinePath* path = Circuit();
    if (!path) return;
    nextPercent = ai::NextPercentSC(current.percent);
    path->Evaluate(static_cast<float>(nextPercent), nextSample);
    MeasureBend(current);
    // A bend sets the flags again each frame. While BrakeForAvoid runs, clearing them is left to
    // it; otherwise its one-second lift-off would end on the next straight frame.
    if (BendAtSpeed()) {
        isBrake = true;
        AllowNitro(false);
        ShowBrakeLight(true);
    } else if (!isAvoiding) {
        isBrake = false;
        AllowNitro(true);
        ShowBrakeLight(false);
    }
    // The limit of 2 only sets how far away the target lies; at lateralAdjustmentSpeed 2 a 0.02 s
    // frame still moves the offset by at most 0.04.
    CutTowardBend(2, t);
}

}  // namespace game
