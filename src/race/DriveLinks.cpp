/*
 * Each function looks up the scene object it needs on every call and keeps no state of its own, so
 * the drive model can run with or without a race around it. A missing piece reads as fuel left,
 * brake released and steering 0.
 */
#include "race/DriveLinks.h"

#include <string>

#include "drivers/AllControl.h"
#include "drivers/CameraFollow.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "race/HudLinks.h"
#include "race/SesGame.h"
#include "vehicle/DriveNew.h"

namespace game::drive_links {

void ShowNitro(float nosTime) {
    const GameManager* gm = GameManager::I();
    if (!gm) return;
    const AllControl* control = AllControl::I();
    // The classic layout has one gauge, on the right.
    const bool bothSides = control && control->controllerType != 0;
    // The glow starts at a charge of 4.8, so 4.79 still shows a plain gauge.
    const bool full = nosTime >= 4.8f;
    hud::SetValue(gm->nosRightSlider, nosTime);
    hud::SetFlag(gm->sliderRightBgAnim, "Full", full);
    if (bothSides) {
        hud::SetValue(gm->nosLeftSlider, nosTime);
        hud::SetFlag(gm->sliderLeftBgAnim, "Full", full);
    }
}

void ShowGear(int gear) {
    if (const GameManager* gm = GameManager::I()) hud::SetText(gm->gearText, std::to_string(gear));
}

bool OutOfGas() {
    const GameUI* ui = GameUI::I();
    return ui && ui->isOutOfGas;
}

bool ZoomCamera(DriveNew& drive, float frameTime) {
    CameraFollow* camera = CameraFollow::I();
    if (!camera) return false;
    // The camera's current distance goes in and the next one comes out, so the zoom continues from
    // whatever the last frame or GameManager::CameraFirstSlow left there.
    camera->distance = drive.StepCameraDistance(camera->distance, frameTime);
    return true;
}

void PlayExhaustPop() {
    if (SesGame* sounds = SesGame::Instance()) sounds->EgsozPatSesi();
}

bool PlayerBraking() {
    const AllControl* control = AllControl::I();
    return control && control->isBrake;
}

float InputSteering() {
    const AllControl* control = AllControl::I();
    return control ? control->horizontal : 0.0f;
}

}  // namespace game::drive_links
