/*
 * Joins the garage to an already built menu scene: the platform and truck on show pass to the
 * turntable, whose parts then feed the truck screen, and the finished screens go to the menu
 * controller.
 */
#include "content/garage/GarageContent.h"

#include "content/garage/DailyGiftScreen.h"
#include "content/garage/TruckScreen.h"
#include "content/garage/Turntable.h"
#include "content/garage/UpgradeScreen.h"
#include "content/menu/MenuScene.h"
#include "garage/GarageScreen.h"
#include "menu/MenuController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace content {

void BuildGarage(MenuScene& scene) {
    const Turntable turntable = TakeOverPlatform(scene.platform, scene.truckOnShow);
    // The truck now belongs to the turntable's side, so the scene drops its pointer.
    scene.truckOnShow = nullptr;
    // Needs the turntable first, as its container is dereferenced here.
    scene.controller->carsMenu = BuildTruckScreen(scene.screens, *turntable.container, turntable.platform);
    scene.controller->dailyChestMenu = BuildDailyGiftScreen(scene.overlays);
    // The garage screens count the balance in their own money box, where the menu's stands.
    if (engine::Transform* bar = scene.root->transform().Find("MoneyBar"))
        game::SetMenuMoneyBar(&bar->gameObject());
}

void RegisterGarageScreens() {
    RegisterUpgradeScreen();
}

}  // namespace content
