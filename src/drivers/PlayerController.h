#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/roads/ProjectionHint.h"
#include "platform/roads/RoadSample.h"
#include "platform/routine/Routine.h"

namespace engine {
class Segment;
}  // namespace engine

namespace game {

class DriveNew;
class CarInfo;

// The player's driver. The player never steers the wheels: the steering input slides a look-ahead
// point (the tracker) across the road about 20 m ahead, and every physics step the truck is aimed
// at it. Throttle is automatic. Also puts a stuck truck back on the road, counts the distance run,
// reacts to the lap line, pickups and out-of-track volumes, and brakes after the finish.
class PlayerController : public engine::Component {
  public:
    engine::Ref<DriveNew> drive;
    engine::Ref<CarInfo> carInfo;
    float travelledDist = 0;
    engine::Ref<engine::GameObject> camPos;
    engine::Ref<engine::Segment> currentSegment;
    float stuckCheckTimer = 0;
    float stuckThresholdTime = 3;
    engine::RoadSample splineSample;
    // Where the tracker was last found on the road or circuit: the next look starts there.
    engine::RoadHint trackerRoadHint;
    engine::PathHint trackerCircuitHint;
    engine::Vec3 trackerPosition{0.0f};
    engine::Quat trackerRotation{1, 0, 0, 0};
    engine::Vec3 toTracker{0.0f};
    float lateralOffset = 0;
    float counter = 0;
    float maxCounter = 2;
    engine::Ref<engine::GameObject> tracker;
    float trackerSpeed = 15;
    float lookAheadDistance = 20;
    float lateralOffsetLimit = 10.5f;
    float rotationSpeed = 0;
    engine::Vec3 localTarget{0.0f};
    engine::Vec3 directionToTracker{0.0f};
    float targetAngle = 0;
    float steer = 0;
    bool dontTrigForAWhile = false;

    // Called by the orchestrator once the truck exists and its stats are set.
    void PlayerStart();

    void TrackerMove(float t);
    void MonitorVehicleStatus(float t);
    void CheckStuckAndRecover();
    void RecoverCarToLastGood();
    void ControlVehicle(float dt);
    engine::Routine DonTrig();
    engine::Routine Electric(engine::Vec3 position);

    void OnTriggerEnter(engine::Collider& other) override;

    // The nearest point of the race's road (its generated segments, else its circuit path).
    bool ProjectOnRoad(const engine::Vec3& point, engine::RoadSample& out,
                       engine::RoadHint* roadHint = nullptr, engine::PathHint* circuitHint = nullptr) const;

  protected:
    void Update() override;
    void FixedUpdate() override;
};

}  // namespace game
