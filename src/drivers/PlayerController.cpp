/*
 * Turns the steering input into a moving target and makes the truck chase it. Update slides the
 * tracker along the road and watches for a stuck truck; FixedUpdate aims at the tracker's latest
 * position and passes steering and throttle to the drive. PlayerStart has to come first, because
 * both return early while drive is unset. Trigger volumes arrive separately and are sorted by
 * driver::OnTrigger. After the finish only Update still acts, braking the truck and hiding the
 * nitro flames.
 */
#include "drivers/PlayerController.h"

#include <cmath>

#include "data/DATA.h"
#include "drivers/AllControl.h"
#include "drivers/DriverRules.h"
#include "drivers/TrackerSteering.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/roads/LevelGenerator.h"
#include "platform/roads/SplinePath.h"
#include "race/AllGameUI.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "race/SesGame.h"
#include "race/TileStartFinish.h"
#include "vehicle/DriveNew.h"

namespace game {

namespace math = engine::math;
using engine::Quat;
using engine::Vec3;

namespace {

bool Paused() {
    const AllGameUI* menus = AllGameUI::I();
    return menus && menus->isPaused;
}

bool OutOfGas() {
    const GameUI* ui = GameUI::I();
    return ui && ui->isOutOfGas;
}

}  // namespace

void PlayerController::PlayerStart() {
    drive = GetComponent<DriveNew>();
    carInfo = GetComponent<CarInfo>();
    GameManager* gm = GameManager::I();
    engine::Transform* road = nullptr;
    if (gm && gm->roadGenerator)
        road = &gm->roadGenerator->transform();
    else if (gm && gm->circuitPath)
        road = &gm->circuitPath->transform();
    // Truck and tracker hang under the same road transform, so moving it carries both. With
    // neither kind of road they keep the parents they have.
    if (road) {
        if (tracker) tracker->transform().SetParent(road, true);
        transform().SetParent(road, true);
    }
    if (!tracker) {
        engine::Log::Warning("PlayerController: no tracker on " + gameObject().name + ", making one");
        tracker = engine::GameObject::Create(gameObject().name, road);
    }
    tracker->name = gameObject().name;
    const Vec3 p = transform().position();
    // The first target lies ahead along world z, whatever way the truck faces. Its height of 0 is
    // replaced by the road's at the first successful projection in TrackerMove.
    tracker->transform().SetPosition(Vec3{p.x, 0, p.z + lookAheadDistance});
}

bool PlayerController::ProjectOnRoad(const Vec3& point, engine::RoadSample& out, engine::RoadHint* roadHint,
                                     engine::PathHint* circuitHint) const {
    const GameManager* gm = GameManager::I();
    if (!gm) return false;
    // A generated road wins over a circuit path, and each takes only its own kind of hint. With
    // neither the result is false.
    if (gm->roadGenerator) return gm->roadGenerator->Project(point, out, false, 4, roadHint);
    if (gm->circuitPath) return gm->circuitPath->Project(point, out, 0, 1, true, 4, circuitHint);
    return false;
}

void PlayerController::Update() {
    const GameManager* gm = GameManager::I();
    if (Paused() || !gm || !gm->isRace || !drive) return;
    if (gm->isFinish) {
        // The brake follows the falling speed only while the truck rolls forward; after that
        // vertical keeps its last value.
        if (drive->rb && transform().InverseTransformDirection(drive->rb->velocity()).z > 0)
            drive->vertical = driver::FinishBrake(drive->speedKmH);
        for (const auto& flame : drive->nosObjects)
            if (flame) flame->SetActive(false);
        return;
    }
    const float t = engine::Time::deltaTime();
    // The order matters: the tracker moves first so that a recovery uses this frame's target, and
    // the timer is updated before it is tested.
    TrackerMove(t);
    MonitorVehicleStatus(t);
    CheckStuckAndRecover();
}

void PlayerController::TrackerMove(float t) {
    if (!tracker) return;
    const AllControl* input = AllControl::I();
    const float horizontal = input ? input->horizontal : 0.0f;
    const GameManager* gm = GameManager::I();
    engine::Transform& tt = tracker->transform();
    trackerPosition = tt.position();
    trackerRotation = tt.rotation();

    // The tracker runs at 100 m/s until it is lookAheadDistance away, then waits for the truck to
    // close up. This holds the gap near 20 m at any lower truck speed. The distance run is counted
    // from these same steps, not from the truck's own movement.
    if (glm::length(transform().position() - trackerPosition) < lookAheadDistance) {
        trackerPosition += tt.forward() * (100 * t);
        if (!(gm && gm->isPistCareer)) travelledDist += 100 * t;
    }
    // Only hard steering builds up the boost, and easing off to 0.75 or less drops it at once.
    if (std::fabs(horizontal) > 0.75f)
        counter = std::min(counter + t, maxCounter);
    else
        counter = 0;
    const float speed = drive ? drive->speedKmH : 0.0f;
    // The fallback of 1 keeps the side step from dividing by zero.
    const float maxSpeed = drive && drive->maxSpeed > 0 ? drive->maxSpeed : 1.0f;
    const float side =
        driver::TrackerSideStep(counter, maxCounter, horizontal, t, trackerSpeed, speed, maxSpeed);
    trackerPosition += (trackerRotation * math::kRight) * side;

    if (ProjectOnRoad(trackerPosition, splineSample, &trackerRoadHint, &trackerCircuitHint)) {
        trackerPosition.y = splineSample.position.y;
        toTracker = trackerPosition - splineSample.position;
        // Height is dropped so that the offset is measured on the level; positive means right of
        // the centre line.
        toTracker.y = 0;
        lateralOffset = glm::dot(toTracker, splineSample.right);
        // Past the limit the tracker is eased back instead of snapped. At an offset of 12.5 the
        // edge is 10.5, and a 0.02 s frame covers 10% of the 2 m between them, so 0.2 m. It also
        // turns toward the road's direction.
        if (std::fabs(lateralOffset) > lateralOffsetLimit) {
            const Vec3 edge =
                splineSample.position +
                splineSample.right * math::Clamp(lateralOffset, -lateralOffsetLimit, lateralOffsetLimit);
            trackerPosition += (edge - trackerPosition) * math::Clamp01(5 * t);
            trackerRotation = math::Slerp(trackerRotation, splineSample.rotation, math::Clamp01(5 * t));
        } else if (std::fabs(horizontal) > 0.01f) {
            // While steering, the tracker turns toward a heading 15 degrees to that side of the
            // truck's, so its forward steps drift sideways too. Without steering it keeps its
            // heading.
            const Quat heading = math::LookRotation(transform().forward(), math::kUp);
            const Quat turned = math::AngleAxis(horizontal > 0 ? 15.0f : -15.0f, math::kUp) * heading;
            trackerRotation = math::Slerp(trackerRotation, turned, math::Clamp01(5 * t));
        }
    }
    tt.SetPositionAndRotation(trackerPosition, trackerRotation);

    // Keeps this object 35 m behind the tracker's point on the centre line.
    if (gm && gm->trafficDestroyer)
        gm->trafficDestroyer->transform().SetPositionAndRotation(
            splineSample.position - splineSample.forward * 35.0f, splineSample.rotation);
}

void PlayerController::MonitorVehicleStatus(float t) {
    stuckCheckTimer =
        steering::StuckTimerStep(transform(), drive ? drive->speedKmH : 0.0f, stuckCheckTimer, t);
}

void PlayerController::CheckStuckAndRecover() {
    const AllControl* input = AllControl::I();
    driver::StuckState s = steering::StuckStateOf(transform(), drive ? drive->speedKmH : 0.0f,
                                                  stuckCheckTimer, stuckThresholdTime);
    // StuckStateOf is given only the pose, speed and timer, so the two excuses for standing still
    // are added here.
    s.braking = input && input->isBrake;
    s.outOfGas = OutOfGas();
    if (driver::ShouldRecover(s)) RecoverCarToLastGood();
}

void PlayerController::RecoverCarToLastGood() {
    // A volume can ask for a recovery before PlayerStart has set drive, hence the search on the
    // truck itself.
    engine::Rigidbody* body = drive && drive->rb ? drive->rb.get() : GetComponent<engine::Rigidbody>();
    steering::PutBackAtTracker(transform(), body, tracker.get());
    // Left above the threshold, the timer could trigger another recovery on the next frame.
    stuckCheckTimer = 0;
}

void PlayerController::FixedUpdate() {
    const GameManager* gm = GameManager::I();
    if (Paused() || !gm || !gm->isRace || gm->isFinish || !drive) return;
    ControlVehicle(engine::Time::fixedDeltaTime());
}

// Needs drive to be set, which FixedUpdate checks before calling.
void PlayerController::ControlVehicle(float dt) {
    AllControl* input = AllControl::I();
    if (!tracker) return;
    engine::Rigidbody* body = drive->rb.get();
    const bool playerSteers = input && std::fabs(input->horizontal) > 0.01f;
    // rotationSpeed goes in and comes back changed, so it carries over from one physics step to
    // the next.
    const steering::Aim aim = steering::AimAtTracker(transform(), body, tracker->transform().position(),
                                                     playerSteers, dt, rotationSpeed);
    localTarget = aim.localTarget;
    targetAngle = aim.targetAngle;
    steer = aim.steer;
    drive->horizontal = steer;
    directionToTracker = aim.direction;
    rotationSpeed = aim.rotationSpeed;

    if (input) {
        if (OutOfGas()) {
            input->isGas = false;
            if (!drive->isNos && body) {
                Vec3 local = transform().InverseTransformDirection(body->velocity());
                // Without fuel the forward speed drops by 1 m/s each second, so 20 m/s takes 20 s
                // to fade. Sideways and vertical speed stay, and running nitro suspends the loss.
                local.z = math::MoveTowards(local.z, 0, dt);
                body->SetVelocity(transform().TransformDirection(local));
            }
        } else {
            // This is the automatic throttle: gas is held whenever the brake is not. It overwrites
            // the flag on every step, so letting go of a gas key has no lasting effect.
            input->isGas = !input->isBrake;
        }
        drive->vertical = input->vertical;
    }
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
    const GameManager* gm = GameManager::I();
    const DATA* data = DATA::I();
    driver::TriggerContext context;
    context.lapBlocked = dontTrigForAWhile;
    context.league = data && data->GAMETYPE == DATA::Types::LEAGUE;
    context.career = data && data->GAMETYPE == DATA::Types::CAREER;
    context.pistCareer = gm && gm->isPistCareer;
    context.lap = carInfo ? carInfo->lap : 0;
    engine::GameObject& volume = other.gameObject();
    switch (driver::OnTrigger(volume.tag, context)) {
        case driver::TriggerAction::CountLap:
            // Set before anything else so that further hits on the line are not counted until
            // DonTrig clears it a second later. The lap goes up before CheckLap runs.
            dontTrigForAWhile = true;
            if (carInfo) ++carInfo->lap;
            if (GameUI* ui = GameUI::I()) ui->CheckLap();
            StartCoroutine(DonTrig());
            break;
        case driver::TriggerAction::Fireworks:
            if (TileStartFinish* gantry = TileStartFinish::I()) gantry->StartCoroutine(gantry->Fiseks());
            break;
        case driver::TriggerAction::CareerFinish:
            if (GameUI* ui = GameUI::I()) ui->CareerFinish();
            break;
        case driver::TriggerAction::Refuel:
            if (GameUI* ui = GameUI::I()) ui->EndlessBenzinSet();
            StartCoroutine(Electric(volume.transform().position()));
            volume.SetActive(false);
            break;
        case driver::TriggerAction::FillNitro:
            StartCoroutine(Electric(volume.transform().position()));
            if (drive) drive->nosTime = 5;
            volume.SetActive(false);
            break;
        case driver::TriggerAction::Recover:
            RecoverCarToLastGood();
            break;
        case driver::TriggerAction::DropLamp:
            // No longer kinematic, the lamp is moved by physics and can be knocked over.
            if (auto* lamp = other.attachedRigidbody()) lamp->SetIsKinematic(false);
            break;
        case driver::TriggerAction::None:
            break;
    }
}

engine::Routine PlayerController::DonTrig() {
    co_await engine::Wait::Seconds{1};
    dontTrigForAWhile = false;
}

engine::Routine PlayerController::Electric(Vec3 position) {
    GameManager* gm = GameManager::I();
    engine::Ref<engine::GameObject> effect = gm ? gm->electric : nullptr;
    if (effect) {
        effect->transform().SetPosition(position);
        effect->SetActive(true);
    }
    if (SesGame* sounds = SesGame::Instance()) sounds->StarSesi();
    co_await engine::Wait::Seconds{1};
    // Tested again because the effect may have gone during the one-second wait.
    if (effect) effect->SetActive(false);
}

}  // namespace game
