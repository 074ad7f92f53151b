#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/math/ResponseCurve.h"
#include "platform/physics/RaycastHit.h"
#include "platform/roads/ProjectionHint.h"
#include "platform/roads/RoadSample.h"
#include "platform/routine/Routine.h"

namespace engine {
class Rigidbody;
}

namespace game {

// One car of road traffic. It keeps to a lane of the generated road, follows a point it pushes
// along the lane ahead of itself and drives with a pared-down truck model: no driver, a speed
// limit instead of a throttle, forces once a frame. Its forward sensor sees slower traffic and
// blocks; it then moves over where the next lane is clear or drops to its minimum speed. In the
// air for too long, or caught by the destroyer behind the player, it switches itself off and so
// goes back to the pool.
class TrafficCar : public engine::Component {
  public:
    static constexpr float lineDist = 7;  // lane width

    float assignedSpeed = 75;  // cruising limit, km/h (each car sets its own)
    float lateralOffset = 0;   // lane: metres to the right of the centre line (-7, 0, 7)
    int layerMask = 0;         // what the sensors see
    float maxSpeedKmH = 75;
    float minSpeedKmH = 75;
    float turnValue = 0;
    engine::ResponseCurve torqueCurve;
    engine::Ref<engine::GameObject> forcePoint;
    std::vector<engine::Ref<engine::GameObject>> tireMeshes;
    std::vector<engine::Ref<engine::GameObject>> allWheels;
    std::vector<engine::Ref<engine::GameObject>> turnWheels;
    engine::Ref<engine::GameObject> tracker;
    engine::Ref<engine::GameObject> sensorStartTr;
    float lookAheadDistance = 20;
    float frictionAngle = 0;
    engine::Ref<engine::Rigidbody> rb;
    float accelerationValue = 20000;
    float fricValue = 0;
    float TurnAngle = 30;
    float maxRayLength = 0.75f;
    float slerpTime = 0.2f;
    engine::Vec3 carVelocity{0.0f};
    float speedKmH = 0;
    float steer = 0;
    bool stop = false;
    bool isInitialized = false;
    std::vector<engine::Vec3> originalPositions;
    std::vector<engine::Vec3> originalConnectedAnchors;  // the engine's wheels have no joints
    bool isGrounded = false;
    float airTime = 0;
    float airTimeThreshold = 3;
    engine::RoadSample splineSample;
    engine::RoadHint trackerHint;  // where the tracker was last found on the road
    engine::Vec3 trackerPosition{0.0f};
    float distTrackerToCar = 0;
    engine::Vec3 sensorStartPos{0.0f};
    engine::Vec3 sensorAlternativePos{0.0f};
    float sensorLength = 20;
    bool coolDown = false;
    engine::Vec3 localTarget{0.0f};
    engine::Vec3 directionToTracker{0.0f};
    float targetAngle = 0;
    float rotationSpeed = 0;

    // Drive force factor by speed: full from standstill, 0.8 at 30 below the limit, none at it.
    static engine::ResponseCurve BuildTorqueCurve(float limitKmH);

    void SetSpeedToMin();
    // A lane change to `targetLateralOffset` over a quarter second (none: stay), then a second
    // with the sensors off.
    engine::Routine CoolDownForAWhile(std::optional<float> targetLateralOffset);
    void UpdateSensors();
    void CheckAirTime();
    void UpdateTrackerMovement();
    void AccelarationLogic();
    void FrictionLogic();
    void TurningLogic();
    void ControlVehicle();
    void TireVisuals();

    void OnTriggerEnter(engine::Collider& other) override;

  protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    engine::Vec3 ForcePoint() const;
    engine::RayQuery GroundRay() const;
    engine::RayQuery AheadRay(const engine::Vec3& from, float length) const;
    // This frame's ground ray, cast along with the sensor's when the sensor looks.
    engine::RayQuery ground_;
    bool groundCast_ = false;
    bool SideClear(float side);  // -1 left, +1 right
    void ReactTo(const std::string& tag);
    void ChangeLane(std::optional<float> target);
};

}  // namespace game
