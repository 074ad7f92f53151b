/*
 * Runs the truck screen: what the truck on show can do, what it costs and where the player can go
 * next. AbilityAta refills the screen when it opens, after a purchase and when CarContainer
 * changes the truck. Button handlers ask CarContainer for the current index instead of keeping
 * their own. The navigation handlers start coroutines that move the menu camera, wait briefly and
 * then swap screens.
 */
#include "garage/CarsMenu.h"

#include "ads/ReklamScript.h"
#include "data/DATA.h"
#include "data/PrefKeys.h"
#include "data/TruckNames.h"
#include "garage/CarContainer.h"
#include "garage/GarageScreen.h"
#include "garage/GarageTexts.h"
#include "garage/MenuSound.h"
#include "garage/TruckCatalogue.h"
#include "garage/Wallet.h"
#include "menu/MenuController.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "race/HudLinks.h"

namespace game {

using engine::Prefs;

void CarsMenu::Awake() {
    if (!Claim(this)) return;
    // Done in Awake so the starting levels are stored by the time AbilityAta displays them; a
    // duplicate screen has already returned.
    FirstOneTimeAbility();
}

void CarsMenu::Start() {
    CarsMenuDilAta();
}

void CarsMenu::OnEnable() {
    // The truck or its levels can change while this screen is off, so it is refilled at each
    // opening.
    AbilityAta(CarContainer::CurrentTruck());
    RefreshMenuMoneyBar();
}

void CarsMenu::OnDisable() {
    // The screen names itself as leaving because it may still count as active during this call,
    // which would keep the money bar hidden.
    RefreshMenuMoneyBar(this);
}

void CarsMenu::FirstOneTimeAbility() {
    WriteStartingLevelsOnce();
}

void CarsMenu::AbilityAta(int i) {
    // The rows are matched to kAbilities by position, so their order must stay the same.
    // ShowAbilities also writes the chosen truck's preference key into each key string.
    ShowAbilities(i, {{{maxSpeedKey, maxSpeedSlider, maxSpeedRank},
                       {accelKey, accelSlider, accelRank},
                       {stabilKey, stabilSlider, stabilRank},
                       {nosPowerKey, nosPowerSlider, nosPowerRank}}});
    BillAta(i);
    CarSeninMi(i);
    const auto& names = TruckNames();
    // An index without a name leaves the previous name on the label.
    if (i >= 0 && i < static_cast<int>(names.size())) hud::SetText(nameText, names[i]);
}

void CarsMenu::BillAta(int i) {
    hud::SetText(carBill, std::to_string(TruckPrice(i)));
    hud::SetText(coinText, std::to_string(Balance()));
}

void CarsMenu::CarSeninMi(int i) {
    const bool owned = IsTruckOwned(i);
    hud::Show(kilitImg.get(), !owned);
    hud::Show(buyCarBtn.get(), !owned);
    hud::Show(upgradeCarBtn.get(), owned);
    // Once offered, free money stays on offer.
    if (!owned) hud::Show(getFreeCoinBtn.get(), true);
    // Just the picture changes here; the button still takes presses, and ForwardRun checks
    // ownership itself.
    if (forwardBtnImg) forwardBtnImg->texture = owned ? yesForwardSprite : noForwardSprite;
}

void CarsMenu::BuyCar() {
    const int n = CarContainer::CurrentTruck();
    // A failed payment ends here, before ownership or the best truck is written, so a refusal
    // changes no saved progress.
    if (!TryPay(TruckPrice(n))) {
        hud::Fire(hud::AnimatorOf(buyCarBtn.get()), "no");
        hud::Fire(hud::AnimatorOf(coinContainer.get()), "no");
        PlayMenuSound(MenuSound::Refusal);
        return;
    }
    PlayMenuSound(MenuSound::Purchase);
    hud::Fire(hud::AnimatorOf(buyCarBtn.get()), "tikla");
    CarContainer::PlayOnCar(n, "buy");
    Prefs::SetInt(keys::CarOwned(n), 1);
    // The best truck moves up only: with 5 stored, buying 3 keeps 5 and buying 7 stores 7.
    // CarContainer shows this truck at launch.
    if (Prefs::GetInt(keys::kMyBestCar, 1) < n) Prefs::SetInt(keys::kMyBestCar, n);
    // Comes after the payment and the ownership write, so the refill shows the new balance and
    // swaps the lock and buy button for the upgrade button.
    AbilityAta(n);
}

void CarsMenu::VideoFreeMoney(engine::ui::Animator* btnAnim) {
    MenuButtonPress(btnAnim);
    // No money is added here; the flag marks which reward was asked for, and GiveRewardMoney pays
    // it later.
    RequestRewardedAd(&ReklamScript::isFreeMoney);
}

void CarsMenu::GiveRewardMoney() {
    StartCoroutine(FreeMoneyRun(coinText, arti1000));
}

void CarsMenu::CarsMenuDilAta() {
    // The language is read on each call, so ApplyTexts can run this again to redo the captions.
    const engine::Language language = engine::Device::GetLanguage();
    const AbilityCaptionTexts& captions = AbilityCaptions(language);
    hud::SetText(maxSpeedText, captions.maxSpeed);
    hud::SetText(accelerationText, captions.accel);
    hud::SetText(stabilityText, captions.stabil);
    hud::SetText(nosPowerText, captions.nos);
    const TruckScreenTexts& words = TruckScreenWords(language);
    hud::SetText(carMenuHeaderText, words.header);
    hud::SetText(upgradeText, words.upgrade);
    hud::SetText(buyText, words.buy);
}

// ---- navigation ----

void CarsMenu::Forward(engine::ui::Animator* btnAnim) {
    StartCoroutine(ForwardRun(btnAnim));
}
void CarsMenu::Back(engine::ui::Animator* btnAnim) {
    StartCoroutine(BackRun(btnAnim));
}
void CarsMenu::Upgrade(engine::ui::Animator* btnAnim) {
    StartCoroutine(UpgradeRun(btnAnim));
}

engine::GameObject* CarsMenu::Screen() {
    MenuController* menu = MenuController::I();
    return menu && menu->carsMenu ? menu->carsMenu.get() : &gameObject();
}

engine::Routine CarsMenu::ForwardRun(engine::Ref<engine::ui::Animator> btnAnim) {
    // A locked truck stops the coroutine before the camera moves, so the player stays on this
    // screen with the lock animated.
    if (!IsTruckOwned(CarContainer::CurrentTruck())) {
        PlayMenuSound(MenuSound::Refusal);
        hud::Fire(btnAnim, "no");
        hud::Fire(hud::AnimatorOf(kilitImg.get()), "lock");
        co_return;
    }
    MenuButtonPress(btnAnim);
    MenuController* menu = MenuController::I();
    if (menu) menu->SetCameraState("GameModesMenuCam");
    // The camera gets a head start of 0.3 s before the screens change.
    co_await engine::Wait::Seconds{0.3};
    if (menu) MenuController::Show(menu->gameModesMenu, true);
    // Hidden after the next screen is shown, so there is no gap with neither on view. This also
    // runs without a menu, closing the screen's own object.
    Screen()->SetActive(false);
}

engine::Routine CarsMenu::BackRun(engine::Ref<engine::ui::Animator> btnAnim) {
    MenuButtonPress(btnAnim);
    MenuController* menu = MenuController::I();
    if (menu) menu->SetCameraState("StartMenuCam");
    co_await engine::Wait::Seconds{0.3};
    if (menu) MenuController::Show(menu->startMenu, true);
    Screen()->SetActive(false);
}

engine::Routine CarsMenu::UpgradeRun(engine::Ref<engine::ui::Animator> btnAnim) {
    MenuButtonPress(btnAnim);
    MenuController* menu = MenuController::I();
    // Without a menu there is nothing to load the upgrade screen, so this one stays open.
    if (!menu) co_return;
    menu->SetCameraState("UpgradeMenuCam");
    co_await engine::Wait::Seconds{0.2};
    // The truck screen goes once the upgrade screen is in place.
    menu->LoadUIAsync(kUpgradeScreenKey, Screen());
}

}  // namespace game
