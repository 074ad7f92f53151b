/*
 * Turns presses on the start screen into moves to other screens. Each public button method starts
 * a coroutine that plays the press, waits a fraction of a second and then asks MenuController to
 * show the target. Only Forward also changes the camera state and hides the start screen.
 */
#include "menu/StartMenu.h"

#include "menu/MenuButton.h"
#include "menu/MenuController.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace game {

namespace {

using engine::Ref;
using engine::ui::Animator;

// May be null, so each routine checks the result before using it.
MenuController* Menu() {
    return MenuController::I();
}

}  // namespace

void StartMenu::Forward(Ref<Animator> anim) {
    StartCoroutine(ForwardRun(anim));
}
void StartMenu::SettingsMenu(Ref<Animator> anim) {
    StartCoroutine(SettingsRun(anim));
}
void StartMenu::DailyChestMenu(Ref<Animator> anim) {
    StartCoroutine(DailyChestRun(anim));
}
void StartMenu::RateMenu(Ref<Animator> anim) {
    StartCoroutine(RateRun(anim));
}
void StartMenu::RateFromMenu(Ref<Animator> anim) {
    StartCoroutine(RateFromMenuRun(anim));
}

engine::Routine StartMenu::ForwardRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    MenuController* menu = Menu();
    if (!menu) co_return;
    // Without a truck screen in the scene the way on is the game-modes screen it leads to.
    const bool trucks = static_cast<bool>(menu->carsMenu);
    // The camera state changes before the wait and the screens only after it, so the camera gets a
    // head start of 0.3 s.
    menu->SetCameraState(trucks ? "CarsMenuCam" : "GameModesMenuCam");
    co_await engine::Wait::Seconds{0.3};
    if (!trucks) engine::Log::Warning("No truck screen in the menu: Play goes on to the game modes");
    MenuController::Show(trucks ? menu->carsMenu : menu->gameModesMenu, true);
    // The next screen is switched on before this one goes, so there is no step at which neither is
    // shown.
    MenuController::Show(menu->startMenu, false);
}

engine::Routine StartMenu::SettingsRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    co_await engine::Wait::Seconds{0.3};
    // Fetched after the wait rather than before it, so the pointer is current when it is used.
    if (MenuController* menu = Menu()) MenuController::Show(menu->settingsMenu, true);
}

engine::Routine StartMenu::DailyChestRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    co_await engine::Wait::Seconds{0.3};
    MenuController* menu = Menu();
    if (!menu) co_return;
    if (!menu->dailyChestMenu) engine::Log::Warning("No daily gift screen in the menu");
    MenuController::Show(menu->dailyChestMenu, true);
}

engine::Routine StartMenu::RateRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    co_await engine::Wait::Seconds{0.3};
    if (MenuController* menu = Menu()) MenuController::Show(menu->rateMenu, true);
}

// The second rate entry is silent and quicker.
engine::Routine StartMenu::RateFromMenuRun(Ref<Animator> anim) {
    MenuButtonPress(anim, false);
    co_await engine::Wait::Seconds{0.2};
    if (MenuController* menu = Menu()) MenuController::Show(menu->rateMenu, true);
}

}  // namespace game
