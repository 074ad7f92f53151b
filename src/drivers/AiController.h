#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/roads/ProjectionHint.h"
#include "platform/roads/RoadSample.h"
#include "platform/routine/Routine.h"

namespace game {

class DriveNew;

// A computer opponent's driver. Like the player it steers at a look-ahead point (the tracker)
// running along the road ahead, but it chooses the tracker's distance from the centre line
// itself: five forward rays dodge obstacles, traffic and other trucks, and the line creeps to the
// inside of coming bends. It lifts off before sharp bends at speed, never brakes, and is put back
// on the road when it gets stuck.
class AiController : public engine::Component {
  public:
    engine::Ref<engine::GameObject> tracker;
    engine::Ref<engine::GameObject> sensorStartTr;  // sensor origin at the front bumper
    float lookAheadDistance = 20;
    float lateralOffsetLimit = 8;
    float lateralOffset = 0;  // metres right of the centre line
    engine::Ref<DriveNew> drive;
    float sensorLength = 20;
    float lateralAdjustmentSpeed = 2;
    float frontSideSensorPos = 1;
    float frontSensorAngle = 15;
    bool isLG = false;  // the road is generated segment by segment (else the circuit's path)
    int layerMask = 0;
    bool _isAiFinished = false;
    float stuckCheckTimer = 0;
    float stuckThresholdTime = 5;
    float distTrackerToCar = 0;
    engine::RoadSample splineSample;
    // Where the tracker was last found on the road or circuit: the next look starts there.
    engine::RoadHint trackerRoadHint;
    engine::PathHint trackerCircuitHint;
    engine::Vec3 trackerPosition{0.0f};
    engine::Vec3 sensorBasePos{0.0f};
    engine::Vec3 sensorStartPos{0.0f};
    float avoidMultiplier = 0;  // this frame's dodge demand; negative = to the left
    bool isBlock = false;
    bool isAvoiding = false;
    engine::RoadSample nextSample;
    double nextPercent = 0;
    float pathSlope = 0;
    engine::Vec3 directionSamples{0.0f};
    float angleSamples = 0;
    float rotationSpeed = 0;
    bool isBrake = false;
    bool isGas = false;
    float _g = 0;
    float cons1 = 5;
    float cons2 = 10;
    float vertical = 0;
    // Times this truck was put back on the road (for the race report and the tests).
    int recoveryCount = 0;

    // Called by the orchestrator once the truck exists and its stats are set.
    void AiStart();

    // One frame of driving decisions (what the frame hook runs while the race is on).
    void DriveFrame(float t);
    void GasOrBrake(float t);
    void TrackerMovementLG(float t);
    void TrackerMovementSC(float t);
    void ShortestPathLG(const engine::RoadSample& current, float t);
    void ShortestPathSC(const engine::RoadSample& current, float t);
    void UpdateSensors(float t);
    engine::Routine BrakeForAvoid();
    void ControlVehicle(float t);
    void MonitorVehicleStatus(float t);
    void CheckStuckAndRecover();
    void RecoverCarToLastGood();

    void OnTriggerEnter(engine::Collider& other) override;

  protected:
    void Update() override;

  private:
    float SpeedKmH() const;
    void ShowBrakeLight(bool on) const;
    void AllowNitro(bool on) const;
    // The bend ahead of `current` toward nextSample, and the racing line's creep into it.
    void MeasureBend(const engine::RoadSample& current);
    void CutTowardBend(float slopeLimit, float t);
    bool BendAtSpeed() const;

    long long lastRecoveryFrame_ = -1;
};

}  // namespace game
