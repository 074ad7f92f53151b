/*
 * Drives an opponent truck and reacts to the triggers it enters. AiStart must come first: it finds
 * the drive model and places the tracker ahead. While the race is on, DriveFrame ramps the
 * throttle, moves the tracker along the generated road or the circuit, steers at it and checks for
 * a stuck truck. isBrake carries the bend and obstacle decisions from the tracker step to
 * ControlVehicle.
 */
#include "drivers/AiController.h"

#include <cmath>

#include "drivers/AiControllerRules.h"
#include "drivers/AllControl.h"
#include "drivers/DriverRules.h"
#include "drivers/TrackerSteering.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/roads/LevelGenerator.h"
#include "platform/roads/SplinePath.h"
#include "race/AllGameUI.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "vehicle/DriveNew.h"

namespace game {

using engine::Vec3;

void AiController::AiStart() {
    _isAiFinished = false;
    drive = GetComponent<DriveNew>();
    layerMask = engine::Physics::GetMask({"InterActive"});
    GameManager* gm = GameManager::I();
    engine::Transform* road = nullptr;
    if (gm && gm->roadGenerator) {
        road = &gm->roadGenerator->transform();
        isLG = true;
    } else if (gm && gm->circuitPath) {
        road = &gm->circuitPath->transform();
    }
    if (road) {
        if (tracker) tracker->transform().SetParent(road, true);
        transform().SetParent(road, true);
    }
    if (!tracker) tracker = engine::GameObject::Create(gameObject().name, road);
    const Vec3 p = transform().position();
    // World x serves as the offset from the centre line: a truck at x = 3, z = 0 gets its tracker
    // at x = 3, z = 20 with the default lookAheadDistance.
    lateralOffset = p.x;
    tracker->name = gameObject().name;
    tracker->transform().SetPosition(Vec3{lateralOffset, 0, p.z + lookAheadDistance});
    // The circuit step measures from its working copy of the tracker's position.
    trackerPosition = tracker->transform().position();
}

void AiController::Update() {
    const GameManager* gm = GameManager::I();
    const AllGameUI* menus = AllGameUI::I();
    // Inert until AiStart has found the drive model.
    if (!drive || !gm || !gm->isRace || (menus && menus->isPaused) || _isAiFinished) return;
    DriveFrame(engine::Time::deltaTime());
}

void AiController::DriveFrame(float t) {
    // Works from the isGas that ControlVehicle set a frame ago, so a bend found below lifts the
    // throttle on the next frame.
    GasOrBrake(t);
    if (isLG)
        TrackerMovementLG(t);
    else
        TrackerMovementSC(t);
    ControlVehicle(t);
    MonitorVehicleStatus(t);
    CheckStuckAndRecover();
}

void AiController::GasOrBrake(float t) {
    // The opponent only lifts off; it never uses the brake.
    _g = driver::RampUp(_g, isGas, cons1, cons2, t);
    vertical = _g;
}

void AiController::ControlVehicle(float t) {
    if (!tracker || !drive) return;
    const AllControl* input = AllControl::I();
    const bool playerSteers = input && std::fabs(input->horizontal) > 0.01f;
    const steering::Aim aim = steering::AimAtTracker(
        transform(), drive->rb.get(), tracker->transform().position(), playerSteers, t, rotationSpeed);
    drive->horizontal = aim.steer;
    // rotationSpeed is both input and result of the aim, so it has to persist between frames.
    rotationSpeed = aim.rotationSpeed;
    isGas = !isBrake;
    drive->vertical = vertical;
}

void AiController::MonitorVehicleStatus(float t) {
    stuckCheckTimer = steering::StuckTimerStep(transform(), SpeedKmH(), stuckCheckTimer, t);
}

void AiController::CheckStuckAndRecover() {
    const driver::StuckState s =
        steering::StuckStateOf(transform(), SpeedKmH(), stuckCheckTimer, stuckThresholdTime);
    if (driver::ShouldRecover(s)) RecoverCarToLastGood();
}

void AiController::RecoverCarToLastGood() {
    // The drive is unset before AiStart, yet a trigger can already lead here, hence the fallback
    // to the truck's own body.
    engine::Rigidbody* body = drive && drive->rb ? drive->rb.get() : GetComponent<engine::Rigidbody>();
    steering::PutBackAtTracker(transform(), body, tracker.get());
    // Left as it was, the old time could call for another recovery on the next frame.
    stuckCheckTimer = 0;
    // Two out-of-track volumes entered in one step put the truck back once.
    const long long frame = engine::Time::frameCount();
    if (frame != lastRecoveryFrame_) ++recoveryCount;
    lastRecoveryFrame_ = frame;
}

void AiController::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == "Lap") {
        CarInfo* info = GetComponent<CarInfo>();
        if (!info) return;
        ++info->lap;
        const GameManager* gm = GameManager::I();
        // With no manager both flags are false, which counts as a lap race: lap 3 goes on, lap 4
        // finishes.
        if (ai::FinishesAtLap(info->lap, gm && gm->isCareer, gm && gm->isPistCareer)) {
            // Update returns early from now on, so this class sends the drive no more steering or
            // throttle.
            _isAiFinished = true;
            info->MarkFinished();
        }
    } else if (tag == "OutOfPist") {
        RecoverCarToLastGood();
    } else if (tag == "StreetLamb") {
        if (auto* lamp = other.attachedRigidbody()) lamp->SetIsKinematic(false);
    }
}

float AiController::SpeedKmH() const {
    return drive ? drive->speedKmH : 0.0f;
}

void AiController::ShowBrakeLight(bool on) const {
    // ShortestPathLG calls this every frame, so the lamp is switched only when its state differs.
    if (drive && drive->frenLamba && drive->frenLamba->activeSelf() != on) drive->frenLamba->SetActive(on);
}

void AiController::AllowNitro(bool on) const {
    if (drive) drive->isShouldAiNos = on;
}

}  // namespace game
