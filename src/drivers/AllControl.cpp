/*
 * Turns the player's buttons, keys and tilt into horizontal and vertical once a frame. The layout
 * methods save the chosen controller, show its button group and give its gauges to the
 * GameManager. The brake handlers set a flag that StepInput ramps, while nitro and the brake light
 * go straight to the player's drive.
 */
#include "drivers/AllControl.h"

#include "data/PrefKeys.h"
#include "drivers/DriverRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "race/GameManager.h"
#include "vehicle/DriveNew.h"

namespace game {

void AllControl::Awake() {
    // When the claim fails, the stored controller, tilt and bindings are not loaded.
    if (!Claim(this)) return;
    // A new player starts on the classic layout.
    controllerType = engine::Prefs::GetInt(keys::kControllerType, 0);
    tilt = TiltCalibration::Stored();
    bindings = BindingSet::Stored();
}

void AllControl::ShowLayout(engine::GameObject* shown) {
    // Passing null hides every group that exists, since none equals it.
    for (engine::GameObject* group : {contClassic.get(), contAlternative.get(), contGyro.get()})
        if (group) group->SetActive(group == shown);
}

void AllControl::SetClassic() {
    controllerType = 0;
    engine::Prefs::SetInt(keys::kControllerType, 0);
    ShowLayout(contClassic.get());
    // Only the right gauge is handed over; the left slider and animator keep their last values.
    if (GameManager* gm = GameManager::I()) {
        gm->nosRightSlider = classicSliderRight;
        gm->sliderRightBgAnim = GaugeAnimator(classicSliderRight);
    }
}

void AllControl::SetAlternative() {
    controllerType = 1;
    engine::Prefs::SetInt(keys::kControllerType, 1);
    ShowLayout(contAlternative.get());
    if (GameManager* gm = GameManager::I()) {
        gm->nosRightSlider = alternativeSliderRight;
        gm->nosLeftSlider = alternativeSliderLeft;
        gm->sliderRightBgAnim = GaugeAnimator(alternativeSliderRight);
        gm->sliderLeftBgAnim = GaugeAnimator(alternativeSliderLeft);
    }
}

void AllControl::SetGyro() {
    controllerType = 2;
    // Stored as the same number StepInput tests, so Awake can restore the choice: 0 and 1 steer by
    // buttons, 2 by tilt.
    engine::Prefs::SetInt(keys::kControllerType, 2);
    ShowLayout(contGyro.get());
    if (GameManager* gm = GameManager::I()) {
        gm->nosRightSlider = gyroSliderRight;
        gm->nosLeftSlider = gyroSliderLeft;
        gm->sliderRightBgAnim = GaugeAnimator(gyroSliderRight);
        gm->sliderLeftBgAnim = GaugeAnimator(gyroSliderLeft);
    }
}

void AllControl::NosDown() {
    if (GameManager* gm = GameManager::I(); gm && gm->playerDrive) gm->playerDrive->isNos = true;
}

void AllControl::NosUp() {
    if (GameManager* gm = GameManager::I(); gm && gm->playerDrive) gm->playerDrive->isNos = false;
}

void AllControl::SetBrakeLight(bool on) {
    GameManager* gm = GameManager::I();
    if (gm && gm->playerDrive && gm->playerDrive->frenLamba) gm->playerDrive->frenLamba->SetActive(on);
}

void AllControl::BrakeDown() {
    isBrake = true;
    SetBrakeLight(true);
}

void AllControl::BrakeUp() {
    isBrake = false;
    SetBrakeLight(false);
}

// Time and tilt come in as arguments, so the step reads no clock or sensor itself. A
// controllerType outside 0 to 2 leaves horizontal at its last value.
void AllControl::StepInput(float t, float tiltX) {
    if (controllerType == 0 || controllerType == 1) {
        // A released steering button lets go at once; both held cancel out.
        _l = driver::RampDown(_l, isLeft, cons1, -1, t);
        _r = driver::RampUp(_r, isRight, cons1, -1, t);
        horizontal = _l + _r;
    } else if (controllerType == 2) {
        horizontal = tilt.Steering(tiltX);
    }
    // The pedals ramp in every layout and pass cons2 for the release, where steering passes -1 to
    // let go at once.
    _g = driver::RampUp(_g, isGas, cons1, cons2, t);
    _b = driver::RampDown(_b, isBrake, cons1, cons2, t);
    vertical = _g + _b;
}

void AllControl::Update() {
    // Read first, so a key pressed now already counts in this frame's step.
    ReadKeys();
    StepInput(engine::Time::deltaTime(), TiltX());
}

}  // namespace game
