#include "vehicle/DriveNew.h"

#include <cmath>

#include "data/DATA.h"
#include "data/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "vehicle/TruckStats.h"

namespace game {

using engine::Prefs;
using engine::Vec3;
namespace math = engine::math;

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
        levels.maxSpeed = Prefs::GetInt(keys::MaxSpeedLevel(n), n);
        levels.accel = Prefs::GetInt(keys::AccelLevel(n), n);
        levels.stabil = Prefs::GetInt(keys::StabilLevel(n), n);
        levels.nos = Prefs::GetInt(keys::NosLevel(n), n);
    } else {
        levels = {CAR_ID, CAR_ID, CAR_ID, CAR_ID};
    }
    const GameManager* gm = GameManager::I();
    const bool careerRace = gm && gm->isCareer;
    const int careerLevel = DATA::I() ? DATA::I()->GetCareerLevel() : Prefs::GetInt(keys::kCareerLevel, 1);

    TruckStats stats = CalculateTruckStats(levels, isPlayer, careerRace, careerLevel);
    maxSpeed = stats.maxSpeed;
    maxTorque = stats.maxTorque;
    friction = stats.friction;
    dragAmount = stats.dragAmount;
    brake = stats.brake;
    nosForce = stats.nosForce;
    torqueCurve = std::move(stats.torqueCurve);

    if (CarInfo* info = gameObject().GetComponent<CarInfo>())
        info->maxSpeedReal = maxSpeed;
    else
        engine::Log::Error("DriveNew: truck \"" + gameObject().name + "\" has no race record");
}

void DriveNew::CalculateGearFactor() {
    const float f = 1.0f / NoOfGears;
    const float lo = f * static_cast<float>(m_GearNum);
    const float hi = f * static_cast<float>(m_GearNum + 1);
    const float r = std::fabs(speedKmH / maxSpeed);
    const float target = lo == hi ? 0.0f : math::Clamp01((r - lo) / (hi - lo));
    m_GearFactor = math::LerpUnclamped(m_GearFactor, target, math::Clamp01(5.0f * engine::Time::deltaTime()));
}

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
    if (g > 0 && r < f * static_cast<float>(g)) {
        m_GearNum = g - 1;
        shifted = true;
    }
    if (r > f * static_cast<float>(g + 1) && m_GearNum < NoOfGears - 1) {
        m_GearNum = m_GearNum + 1;
        shifted = true;
    }
    if (!shifted) return;
    // The HUD's gear label follows the player's shifts once the race HUD provides it.
    EgsozGasPatlama();
}

void DriveNew::EgsozGasPatlama() {
    StartCoroutine(EgsozGasRun());
}

engine::Routine DriveNew::EgsozGasRun() {
    co_await engine::Wait::Seconds{0.1};
    if (egsozPatlama) egsozPatlama->SetActive(true);
    co_await engine::Wait::Seconds{0.3};
    if (egsozPatlama) egsozPatlama->SetActive(false);
}

void DriveNew::TireVisuals() {
    const float t = engine::Time::deltaTime();
    for (auto& tire : TireMeshes) {
        if (!tire) continue;
        tire->transform().Rotate(Vec3(speedKmH * 10.0f * t, 0.0f, 0.0f));
        tire->transform().SetLocalPosition(Vec3(0.0f));
    }
    for (auto& tire : TurnTires) {
        if (!tire) continue;
        const Vec3 e = tire->transform().localEulerAngles();
        const engine::Quat goal = math::Euler(e.x, TurnAngle * horizontal, e.z);
        tire->transform().SetLocalRotation(math::Slerp(tire->transform().localRotation(), goal, slerpTime));
    }
}

void DriveNew::ShowNosObjects(bool show) {
    for (auto& flame : nosObjects)
        if (flame) flame->SetActive(show);
}

void DriveNew::Nos() {
    const float t = engine::Time::deltaTime();
    if (isPlayer) {
        // The HUD's nitro gauges show nosTime once the race HUD provides them.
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
        isNos = false;
        RechargeNos(t);
    }
}

void DriveNew::RechargeNos(float t) {
    const GameManager* gm = GameManager::I();
    const bool endless = gm && gm->isEndless;
    if (!endless && nosTime < 5.0f) nosTime = std::min(nosTime + t / (isPlayer ? 2.0f : 3.0f), 5.0f);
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
    if (speedKmH <= maxSpeed + 20.0f) ApplyNosForce();
    if (nosTime <= 0.0f) {
        isNos = false;
        isNosingNow = false;
        ShowNosObjects(false);
    }
}

float DriveNew::CameraZoomTarget() const {
    if (isNos) return camDefaultDistance + 1.0f;
    if (vertical < 0.0f && speedKmH > 5.0f)
        return camDefaultDistance - (0.25f + 0.5f * math::Clamp01((speedKmH - 5.0f) / 195.0f));
    return camDefaultDistance;
}

float DriveNew::StepCameraDistance(float distance, float frameTime) {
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
    // The chase camera's distance is moved here once the race camera exists; until then the
    // default distance is still kept up to date.
    if (!hasStoredCamDistance) {
        const GameManager* gm = GameManager::I();
        camDefaultDistance = gm ? gm->desireDistance : 3.75f;
        hasStoredCamDistance = true;
    }
}

void DriveNew::Update() {
    if (!RaceRunning()) return;
    TireVisuals();
    Nos();
    CalculateRevs();
    GearChanging();
    HandleCameraZoom();
}

}  // namespace game
