#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/math/ResponseCurve.h"
#include "platform/physics/RaycastHit.h"
#include "platform/routine/Routine.h"

namespace engine {
class Rigidbody;
class MeshRenderer;
struct Collision;
}  // namespace engine

namespace game {

class WheelEffects;

// The truck drive model shared by the player's truck and every opponent: one ground ray, a drive
// or brake push, sideways grip and a steering torque shaped by response curves, nitro, a
// six-speed gearbox with revs, and the wheel visuals. The wheels' suspension is the physics
// engine's; this only decides the hand-made forces.
class DriveNew : public engine::Component {
  public:
    static constexpr int NoOfGears = 6;

    // Identity.
    int CAR_ID = 1;  // truck model number; the ability level of an opponent
    bool isPlayer = false;

    // Stats, set by ArabaOzellikleriAta.
    float maxSpeed = 220;
    float maxTorque = 100;
    float friction = 3500;
    float dragAmount = 4;
    float brake = 350;
    float nosForce = 5000;
    engine::ResponseCurve torqueCurve;

    // Tuning, set per truck.
    float TurnAngle = 60;
    float maxRayLength = 0.8f;
    float slerpTime = 0.2f;
    engine::ResponseCurve frictionCurve;  // by body speed (m/s) / 100
    engine::ResponseCurve turnCurve;      // by speed / maxSpeed, at most 1
    engine::ResponseCurve driftCurve;     // by sideways speed (m/s) / 70
    bool airDrag = false;
    float SkidEnable = 5;
    float m_RevRangeBoundary = 0.6f;
    float brakePowerFactor = 1;
    float maxBrakeFactor = 4;
    float brakeChargeRate = 2;

    // Parts of the truck.
    engine::Ref<engine::GameObject> groundCheck;
    engine::Ref<engine::GameObject> fricAt;
    engine::Ref<engine::GameObject> CentreOfMass;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::MeshRenderer> miniMapIconRend;
    std::vector<engine::Ref<engine::GameObject>> TireMeshes;
    std::vector<engine::Ref<engine::GameObject>> TurnTires;
    std::vector<engine::Ref<engine::GameObject>> nosObjects;
    engine::Ref<engine::GameObject> sparkAudio;
    engine::Ref<engine::GameObject> egsozPatlama;
    engine::Ref<engine::GameObject> frenLamba;
    std::array<engine::Ref<WheelEffects>, 4> m_WheelEffects;

    // Per-step state.
    float accelerationValue = 0;
    float fricValue = 0;
    float turnValue = 0;
    float brakeInput = 0;
    engine::Vec3 carVelocity{0.0f};
    engine::RaycastHit hit;  // last ground ray hit
    bool grounded = false;
    float frictionAngle = 0;
    float horizontal = 0;
    float vertical = 0;
    float speedKmH = 0;
    float nosTime = 0;
    bool isNos = false;
    bool isNosingNow = false;
    bool isShouldAiNos = false;
    float camDefaultDistance = 0;
    bool hasStoredCamDistance = false;
    int fixedFrameCounter = 0;
    bool isGrounded = false;
    bool hasPlayedSparkSound = false;
    int m_GearNum = 0;
    float m_GearFactor = 0;
    float Revs = 0;
    float brakeTime = 0;

    // Turns the ability levels into the stats and the torque curve; records the top speed in the
    // truck's race record.
    void ArabaOzellikleriAta();

    static float CurveFactor(float factor) { return 1.0f - (1.0f - factor) * (1.0f - factor); }
    static float ULerp(float from, float to, float value) { return (1.0f - value) * from + value * to; }
    void CalculateGearFactor();

    // The whole physics-step part and frame part (what the engine's hooks run).
    void DriveStep();
    void DriveFrame();

    // Physics step parts.
    void AccelarationLogic();
    void TurningLogic();
    void FrictionLogic();

    // Frame parts.
    void Nos();
    void ApplyNosForce();
    void HandleCameraZoom();
    void TireVisuals();
    void CalculateRevs();
    void GearChanging();
    void EgsozGasPatlama();
    engine::Routine EgsozGasRun();

    // Physics step, grounded: smoke, skid marks and the skid sound of sliding or braking wheels.
    void CheckForWheelSpin();
    bool AnySkidSoundPlaying() const;
    // Sideways speed (m/s) of a wheel in its own axes.
    float WheelSideSlip(const WheelEffects& wheel) const;

    // Contacts: the scrape sound on hard hits of traffic, trucks and lamps (at most once a
    // second), a spark at every contact point.
    void OnCollisionEnter(const engine::Collision& collision) override;
    engine::Routine ResetSparkSoundFlag();
    engine::Routine DeActiveSpark(engine::Ref<engine::GameObject> spark);
    static constexpr float kScrapeMinSpeed = 2.0f;  // m/s of impact

    // The camera distance the zoom is heading for (nitro pulls out, braking pulls in).
    float CameraZoomTarget() const;
    // One frame of the zoom applied to a camera distance; returns the new distance.
    float StepCameraDistance(float distance, float frameTime);

  protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

  private:
    bool RaceRunning() const;
    engine::Vec3 ForcePoint() const;  // where drive, brake and nitro push
    void BurnNos(float t);
    void RechargeNos(float t);
    void ShowNosObjects(bool show);
};

}  // namespace game
