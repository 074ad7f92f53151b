/*
 * Moves a truck by forces on its rigid body and runs the visuals and sounds that go with them.
 * DriveStep, once per physics step, turns the inputs horizontal and vertical into drive, brake,
 * steering and grip, which act only while the ground ray finds a hit. It leaves speedKmH behind
 * for DriveFrame, which uses it each frame for tyres, nitro, revs, gears and camera. Both do
 * nothing until a race is running. ArabaOzellikleriAta fills in the stats and the torque curve
 * they depend on and has to be called from outside.
 */
#include "vehicle/DriveNew.h"

#include <cmath>
#include <span>

#include "data/DATA.h"
#include "data/PrefKeys.h"
#include "data/StoredLevel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/Contacts.h"
#include "platform/prefs/Prefs.h"
#include "race/CarInfo.h"
#include "race/DriveLinks.h"
#include "race/GameManager.h"
#include "race/ObjectPooler.h"
#include "vehicle/TruckStats.h"
#include "vehicle/WheelEffects.h"

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using engine::Prefs;
using engine::Vec3;
namespace math = engine::math;

// Without a GameManager no race counts as running, so the truck applies no forces.
bool DriveNew::RaceRunning() const {
    const GameManager* gm = GameManager::I();
    return gm && gm->isRace;
}

void DriveNew::ArabaOzellikleriAta() {
    AbilityLevels levels;
    if (isPlayer) {
        const DATA* data = DATA::I();
        if (!data) engine::Log::Warning("DriveNew: no game data, reading the levels of truck 0");
        const int n = data ? data->hangiCar : 0;
        // A missing key reads as the truck index itself.
        auto level = [n](const std::string& key) {
            return ReadStoredLevel(key, n, kLowestAbilityLevel, kHighestAbilityLevel);
        };
        levels.maxSpeed = level(keys::MaxSpeedLevel(n));
        levels.accel = level(keys::AccelLevel(n));
        levels.stabil = level(keys::StabilLevel(n));
        levels.nos = level(keys::NosLevel(n));
    } else {
        // An opponent has no stored upgrades: its model number serves as the level of all four
        // abilities.
        levels = {CAR_ID, CAR_ID, CAR_ID, CAR_ID};
    }
    const GameManager* gm = GameManager::I();
    const bool careerRace = gm && gm->isCareer;
    const int careerLevel = DATA::I() ? DATA::I()->GetCareerLevel()
                                      : ReadStoredLevel(keys::kCareerLevel, 1, 1, kHighestCareerLevel);

    TruckStats stats = CalculateTruckStats(levels, isPlayer, careerRace, careerLevel);
    maxSpeed = stats.maxSpeed;
    maxTorque = stats.maxTorque;
    friction = stats.friction;
    dragAmount = stats.dragAmount;
    brake = stats.brake;
    nosForce = stats.nosForce;
    torqueCurve = std::move(stats.torqueCurve);

    // The race record holds a copy of the top speed, so a later change to maxSpeed has to be
    // written there too.
    if (CarInfo* info = gameObject().GetComponent<CarInfo>())
        info->maxSpeedReal = maxSpeed;
    else
        engine::Log::Error("DriveNew: truck \"" + gameObject().name + "\" has no race record");
}

// Finds how far the speed has got through the current gear's band, each gear covering a sixth of
// maxSpeed. At 55 of 220 km/h in gear 1 the ratio is 0.25, the band 0.167 to 0.333, and the target
// 0.5. m_GearFactor closes only part of the gap each frame, so the revs glide after a shift
// instead of jumping.
void DriveNew::CalculateGearFactor() {
    const float f = 1.0f / NoOfGears;
    const float lo = f * static_cast<float>(m_GearNum);
    const float hi = f * static_cast<float>(m_GearNum + 1);
    const float r = std::fabs(speedKmH / maxSpeed);
    const float target = lo == hi ? 0.0f : math::Clamp01((r - lo) / (hi - lo));
    m_GearFactor = math::LerpUnclamped(m_GearFactor, target, math::Clamp01(5.0f * engine::Time::deltaTime()));
}

// Maps the gear factor onto a rev range that climbs with the gear. Gear 0 spans 0 to 0.6 with the
// default boundary. Gear 1 spans about 0.18 to 0.67, so a factor of 0.5 gives about 0.43. Top gear
// ends near 0.93.
void DriveNew::CalculateRevs() {
    CalculateGearFactor();
    const float q = static_cast<float>(m_GearNum) / NoOfGears;
    const float low = ULerp(0.0f, m_RevRangeBoundary, CurveFactor(q));
    const float high = ULerp(m_RevRangeBoundary, 1.0f, q);
    Revs = ULerp(low, high, m_GearFactor);
}

void DriveNew::GearChanging() {
    const float r = std::fabs(speedKmH / maxSpeed);
    const float f = 1.0f / NoOfGears;
    const int g = m_GearNum;  // both tests use the gear at entry: at most one shift a frame
    bool shifted = false;
    // With maxSpeed 220 a gear is 36.7 km/h wide: gear 1 drops to 0 below 36.7 and rises to 2
    // above 73.3. The speed's sign is ignored, so reversing shifts in the same way.
    if (g > 0 && r < f * static_cast<float>(g)) {
        m_GearNum = g - 1;
        shifted = true;
    }
    if (r > f * static_cast<float>(g + 1) && m_GearNum < NoOfGears - 1) {
        m_GearNum = m_GearNum + 1;
        shifted = true;
    }
    if (!shifted) return;
    if (isPlayer) drive_links::ShowGear(m_GearNum);
    EgsozGasPatlama();
}

void DriveNew::EgsozGasPatlama() {
    StartCoroutine(EgsozGasRun());
}

engine::Routine DriveNew::EgsozGasRun() {
    co_await engine::Wait::Seconds{0.1};
    if (isPlayer) drive_links::PlayExhaustPop();
    if (egsozPatlama) egsozPatlama->SetActive(true);
    co_await engine::Wait::Seconds{0.3};
    if (egsozPatlama) egsozPatlama->SetActive(false);
}

void DriveNew::TireVisuals() {
    const float t = engine::Time::deltaTime();
    for (auto& tire : TireMeshes) {
        if (!tire) continue;
        // Rolled on the spot: the turn Rotate gives, and the tyre kept at its mount.
        engine::Transform& tt = tire->transform();
        // At 100 km/h this is 1000 degrees a second; a negative speed rolls the tyre backwards.
        tt.SetLocalPositionAndRotation(Vec3(0.0f),
                                       tt.localRotation() * math::Euler(speedKmH * 10.0f * t, 0.0f, 0.0f));
    }
    for (auto& tire : TurnTires) {
        if (!tire) continue;
        const Vec3 e = tire->transform().localEulerAngles();
        // Only the steering angle is replaced; the other two keep their current values. slerpTime
        // is a share of the remaining turn per frame, not a time: 0.2 closes a fifth of it.
        const engine::Quat goal = math::Euler(e.x, TurnAngle * horizontal, e.z);
        tire->transform().SetLocalRotation(math::Slerp(tire->transform().localRotation(), goal, slerpTime));
    }
}

void DriveNew::ShowNosObjects(bool show) {
    for (auto& flame : nosObjects)
        if (flame) flame->SetActive(show);
}

// Burns or recharges the tank, whose level nosTime is in seconds of burning. For the player isNos
// is only obeyed here, and cleared by BurnNos when the tank runs dry. For an opponent
// isShouldAiNos is the request and isNos the state: a burn starts only above 3 seconds of fuel but
// then runs to empty while the request lasts. Recharging from empty to that mark takes 9 seconds,
// which keeps an opponent from flickering on and off.
void DriveNew::Nos() {
    const float t = engine::Time::deltaTime();
    if (isPlayer) {
        drive_links::ShowNitro(nosTime);
        if (isNos)
            BurnNos(t);
        else
            RechargeNos(t);
        return;
    }
    if (isShouldAiNos) {
        if (isNos) {
            BurnNos(t);
        } else if (nosTime > 3.0f) {
            isNos = true;
            BurnNos(t);
        } else {
            RechargeNos(t);
        }
    } else {
        // Withdrawing the request ends the burn at once and keeps the fuel that is left.
        isNos = false;
        RechargeNos(t);
    }
}

void DriveNew::RechargeNos(float t) {
    const GameManager* gm = GameManager::I();
    const bool endless = gm && gm->isEndless;
    // A full tank of 5 takes the player 10 seconds and an opponent 15. An endless run gives
    // nothing back over time.
    if (!endless && nosTime < 5.0f) nosTime = std::min(nosTime + t / (isPlayer ? 2.0f : 3.0f), 5.0f);
    // isNosingNow remembers whether the flames are showing, so they are switched only when the
    // state changes.
    if (isNosingNow) {
        ShowNosObjects(false);
        isNosingNow = false;
    }
}

void DriveNew::BurnNos(float t) {
    nosTime = std::max(nosTime - t, 0.0f);
    if (!isNosingNow) {
        ShowNosObjects(true);
        isNosingNow = true;
    }
    // Past 20 km/h over the top speed the push stops, yet the fuel keeps burning.
    if (speedKmH <= maxSpeed + 20.0f) ApplyNosForce(t);
    if (nosTime <= 0.0f) {
        isNos = false;
        isNosingNow = false;
        ShowNosObjects(false);
    }
}

// Nitro wins over braking. Braking moves the camera in by 0.25 at 5 km/h up to 0.75 at 200 km/h;
// at 102.5 km/h it is 0.5.
float DriveNew::CameraZoomTarget() const {
    if (isNos) return camDefaultDistance + 1.0f;
    if (vertical < 0.0f && speedKmH > 5.0f)
        return camDefaultDistance - (0.25f + 0.5f * math::Clamp01((speedKmH - 5.0f) / 195.0f));
    return camDefaultDistance;
}

float DriveNew::StepCameraDistance(float distance, float frameTime) {
    // The default is held for as long as the camera is away from it, so a whole zoom is measured
    // from one base. A changed desireDistance is taken up only after the camera has returned.
    if (!hasStoredCamDistance) {
        const GameManager* gm = GameManager::I();
        camDefaultDistance = gm ? gm->desireDistance : 3.75f;
        hasStoredCamDistance = true;
    }
    const float target = CameraZoomTarget();
    if (std::fabs(distance - target) > 0.01f)
        distance = math::MoveTowards(distance, target, (isNos ? 3.0f : 1.0f) * frameTime);
    // Back at the normal distance: read it again next frame, the race may have changed it.
    if (std::fabs(distance - camDefaultDistance) <= 0.01f) hasStoredCamDistance = false;
    return distance;
}

void DriveNew::HandleCameraZoom() {
    if (!isPlayer) return;
    if (drive_links::ZoomCamera(*this, engine::Time::deltaTime())) return;
    // Without a race camera the default distance is still kept up to date.
    if (!hasStoredCamDistance) {
        const GameManager* gm = GameManager::I();
        camDefaultDistance = gm ? gm->desireDistance : 3.75f;
        hasStoredCamDistance = true;
    }
}

// ---- wheel effects and contacts ----

bool DriveNew::AnySkidSoundPlaying() const {
    for (const auto& wheel : m_WheelEffects)
        if (wheel && wheel->PlayingAudio) return true;
    return false;
}

// Takes the velocity at the wheel's own position, so a spinning truck shows slip at its wheels
// even when its centre moves straight. The result is signed, and the caller takes its size.
float DriveNew::WheelSideSlip(const WheelEffects& wheel) const {
    engine::Rigidbody* body = wheel.rbWheel ? wheel.rbWheel.get() : rb.get();
    if (!body) return 0.0f;
    const engine::Transform& at = wheel.transform();
    return at.InverseTransformDirection(body->GetPointVelocity(at.position())).x;
}

void DriveNew::CheckForWheelSpin() {
    if (!grounded) return;  // the step before was airborne: the wheels have only just landed
    const bool braking = isPlayer && drive_links::PlayerBraking();
    if (braking)
        brakeTime += engine::Time::fixedDeltaTime();
    else
        brakeTime = 0;
    const bool steering = std::fabs(drive_links::InputSteering()) > 0.1f;
    for (std::size_t i = 0; i < m_WheelEffects.size(); ++i) {
        WheelEffects* wheel = m_WheelEffects[i].get();
        if (!wheel) continue;
        // The player's brake smokes the front wheels, and after half a second it squeals.
        if (braking && i < 2) {
            wheel->EmitTyreSmoke();
            if (!AnySkidSoundPlaying() && brakeTime > 0.5f) wheel->PlayAudio();
            continue;
        }
        const float slip = std::fabs(WheelSideSlip(*wheel));
        // With SkidEnable at 5, slip above 5 m/s always skids, and above 2.5 m/s it does while
        // steering. In between, the wheel smokes without starting a squeal, but one already
        // playing goes on.
        const bool skidding = slip > SkidEnable || (slip > SkidEnable * 0.5f && steering);
        if (skidding) {
            wheel->EmitTyreSmoke();
            // One squeal per truck, only the player's.
            if (isPlayer && !AnySkidSoundPlaying() && slip > SkidEnable) wheel->PlayAudio();
        } else {
            if (wheel->PlayingAudio && isPlayer) wheel->StopAudio();
            wheel->EndSkidTrail();
        }
    }
}

void DriveNew::OnCollisionEnter(const engine::Collision& collision) {
    const bool scrapes = collision.CompareTag("TrafficCar") || collision.CompareTag("NPC") ||
                         collision.CompareTag("StreetLamb");
    const float speed = glm::length(collision.relativeVelocity);
    // Volume rises from 0 at 2 m/s to full at 50 m/s; an impact of 26 m/s gives 0.5. The flag
    // blocks further scrapes until ResetSparkSoundFlag clears it a second later.
    if (scrapes && speed >= kScrapeMinSpeed && !hasPlayedSparkSound) {
        if (sparkAudio) {
            sparkAudio->SetActive(true);  // its sound plays when shown
            if (auto* source = sparkAudio->GetComponent<engine::AudioSource>())
                source->SetVolume(math::Clamp01((speed - kScrapeMinSpeed) / 48.0f));
        }
        hasPlayedSparkSound = true;
        StartCoroutine(ResetSparkSoundFlag());
    }
    ObjectPooler* pool = ObjectPooler::Instance();
    if (!pool) return;
    for (const engine::ContactPoint& contact : collision.contacts) {
        engine::GameObject* spark = pool->GetPooledObject("Spark");
        // With no spark to be had this contact simply goes without one. Sparks depend on neither
        // the tag nor the speed of the hit.
        if (!spark) continue;
        spark->transform().SetPositionAndRotation(contact.point, transform().rotation());
        spark->SetActive(true);
        StartCoroutine(DeActiveSpark(spark));
    }
}

engine::Routine DriveNew::ResetSparkSoundFlag() {
    co_await engine::Wait::Seconds{1.0};
    // Hiding the object is what lets the next SetActive(true) play the sound again.
    if (sparkAudio) sparkAudio->SetActive(false);
    hasPlayedSparkSound = false;
}

engine::Routine DriveNew::DeActiveSpark(engine::Ref<engine::GameObject> spark) {
    co_await engine::Wait::Seconds{0.5};
    // The spark may have been destroyed during the wait, so the reference is tested again.
    if (spark) spark->SetActive(false);  // back to the pool
}

// ---- creation-time set-up and the physics step ----

void DriveNew::Awake() {
    rb = GetComponent<engine::Rigidbody>();
    if (!rb) engine::Log::Error("DriveNew: truck \"" + gameObject().name + "\" has no rigid body");
    grounded = false;
    if (rb && CentreOfMass) rb->SetCenterOfMass(CentreOfMass->transform().localPosition());
    if (egsozPatlama) egsozPatlama->SetActive(false);
}

Vec3 DriveNew::ForcePoint() const {
    return groundCheck ? groundCheck->transform().position() : transform().position();
}

void DriveNew::FixedUpdate() {
    DriveStep();
}

// Computes all inputs to the forces first, then looks for the ground, then applies them. The order
// matters: the logic methods read carVelocity, speedKmH and the values set here.
void DriveNew::DriveStep() {
    if (!RaceRunning() || !rb) return;
    const float dt = engine::Time::fixedDeltaTime();
    const engine::Transform& body = transform();

    carVelocity = body.InverseTransformDirection(rb->velocity());
    speedKmH = carVelocity.z * 3.6f;
    // Negative while braking, because vertical is negative, so multiplying by forward pushes
    // backwards. With a 0.02 s step the factor is 20: brake 350 at full pedal gives -7000. Drive
    // force scales the same way, so both change with the physics step.
    brakeInput = brake * vertical * dt * 1000.0f;
    accelerationValue = maxTorque * vertical * dt * 1000.0f * torqueCurve.Evaluate(std::fabs(speedKmH));
    fricValue = friction * frictionCurve.Evaluate(glm::length(carVelocity) / 100.0f);
    // The ratio is capped at 1, so nitro speeds above maxSpeed read the end of the curve.
    turnValue = horizontal * 15000.0f * turnCurve.Evaluate(std::min(std::fabs(speedKmH / maxSpeed), 1.0f));

    // The ground ray is cast every other step; the steps between reuse its answer. The very
    // first step therefore counts as airborne.
    ++fixedFrameCounter;
    if (fixedFrameCounter % 2 == 0) {
        // The ray starts under the truck's boxes and points away from them: they are never hit.
        engine::RayQuery ray = engine::RayQuery::Along(ForcePoint(), -body.up(), maxRayLength,
                                                       engine::Physics::kDefaultRaycastLayers, rb.get());
        engine::Physics::Raycast(std::span(&ray, 1));
        isGrounded = ray.found;
        if (ray.found) hit = ray.hit;
    }

    if (isGrounded) {
        AccelarationLogic();
        TurningLogic();
        FrictionLogic();
        CheckForWheelSpin();
        rb->SetAngularDrag(dragAmount * driftCurve.Evaluate(std::fabs(carVelocity.x) / 70.0f));
        // Set only after CheckForWheelSpin, which reads it as the state of the previous step.
        grounded = true;
        // On the ground the centre of mass sits at the body's origin; in the air it returns to the
        // CentreOfMass marker.
        rb->SetCenterOfMass(Vec3(0.0f));
    } else {
        grounded = false;
        rb->SetDrag(0.1f);
        rb->SetCenterOfMass(CentreOfMass ? CentreOfMass->transform().localPosition() : Vec3(0.0f));
        // With airDrag set, the truck keeps the angular drag of its last grounded step.
        if (!airDrag) rb->SetAngularDrag(0.1f);
    }
}

void DriveNew::AccelarationLogic() {
    const Vec3 forward = transform().forward();
    if (vertical > 0.0f && speedKmH < maxSpeed) {
        rb->AddForceAtPosition(accelerationValue * forward, ForcePoint());
    } else if (vertical < 0.0f && speedKmH > 5.0f) {
        // The player's brake grows stronger the first time it is held and stays so.
        if (isPlayer)
            brakePowerFactor = math::MoveTowards(brakePowerFactor, maxBrakeFactor,
                                                 engine::Time::fixedDeltaTime() * brakeChargeRate);
        rb->AddForceAtPosition(brakeInput * brakePowerFactor * forward, ForcePoint());
    }
    // A nearly stopped truck is held in place.
    rb->SetDrag(glm::length(carVelocity) < 1.0f ? 5.0f : 0.1f);
}

void DriveNew::TurningLogic() {
    const float sign = carVelocity.z <= -0.01f ? -1.0f : 1.0f;  // reversing turns the other way
    rb->AddTorque(sign * turnValue * transform().up());
}

// Pushes against the sideways slide, in proportion to its share of the total speed. Sliding 3 m/s
// to the right while going 4 forward gives a side of 0.6. With friction 3500, a curve value of 1
// and the truck upright, that is 315000 to the left. At 1 m/s or less there is no grip force.
void DriveNew::FrictionLogic() {
    const float speed = glm::length(carVelocity);
    if (speed <= 1.0f) return;
    const Vec3 up = transform().up();
    float tilt = 0.0f;
    if (glm::length(up) >= 1e-15f)
        tilt = std::acos(math::Clamp(glm::dot(glm::normalize(up), math::kUp), -1.0f, 1.0f)) * math::kRad2Deg;
    frictionAngle = 1.0f - tilt / 90.0f;  // 1 upright, 0 on its side, -1 on its roof
    const float side = speed > 1e-5f ? carVelocity.x / speed : 0.0f;
    const Vec3 point = fricAt ? fricAt->transform().position() : transform().position();
    rb->AddForceAtPosition(transform().right() * fricValue * frictionAngle * 150.0f * -side, point);
}

void DriveNew::ApplyNosForce(float frameTime) {
    // Out of fuel in an endless run the throttle is cut to a trickle.
    if (drive_links::OutOfGas()) vertical = 0.2f;
    // An impulse in proportion to the frame's length, so the push does not depend on the frame
    // rate. The scale keeps the push players know: a frame's force acting for one 0.02 s physics
    // step, sixty frames a second.
    constexpr float kPushSecondsPerSecond = 0.02f * 60.0f;
    // With nosForce 5000 a frame of 1/60 s gives an impulse of 100 and one of 1/30 s gives 200:
    // 6000 per second either way.
    if (rb)
        rb->AddForceAtPosition(nosForce * kPushSecondsPerSecond * frameTime * transform().forward(),
                               ForcePoint(), engine::ForceMode::Impulse);
}

void DriveNew::Update() {
    DriveFrame();
}

// Revs are worked out before the gear check, so a shift shows in them from the next frame on.
void DriveNew::DriveFrame() {
    if (!RaceRunning()) return;
    TireVisuals();
    Nos();
    CalculateRevs();
    GearChanging();
    HandleCameraZoom();
}

}  // namespace game
