/*
 * Runs the screen where the current truck's abilities are raised. AbilityAta redraws it in layers:
 * the bars, then prices, buy buttons and top-level flags from BillAta, then a randomly drawn offer
 * on top. BuyLevel and GiveReward store a new level and call AbilityAta again, so each also draws
 * a new offer. Watching an advertisement only files a request; the level or the money arrives
 * later through GiveReward or GiveMoneyRun. Back and Home leave through short coroutines that hand
 * over to MenuController.
 */
#include "garage/UpgradeMenu.h"

#include <algorithm>
#include <random>

#include "ads/ReklamScript.h"
#include "data/TruckNames.h"
#include "garage/CarContainer.h"
#include "garage/GarageScreen.h"
#include "garage/GarageTexts.h"
#include "garage/MenuSound.h"
#include "garage/Wallet.h"
#include "menu/MenuController.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Animator.h"
#include "race/HudLinks.h"

namespace game {

using engine::Prefs;

namespace {

std::mt19937& OfferRandom() {
    // One generator lives for the whole run, so reopening the screen continues the sequence.
    // Without a call to SeedOffers the seed is 1 and every run draws the same offers.
    static std::mt19937 rng(1);
    return rng;
}

int Index(Ability a) {
    // Abilities are numbered from 1, arrays from 0: Nos (4) becomes slot 3.
    return static_cast<int>(a) - 1;
}

}  // namespace

void UpgradeMenu::SeedOffers(std::uint32_t seed) {
    OfferRandom().seed(seed);
}

void UpgradeMenu::Awake() {
    Claim(this);
}

void UpgradeMenu::Start() {
    CarsMenuDilAta();
}

void UpgradeMenu::OnEnable() {
    AbilityAta(CarContainer::CurrentTruck());
    RefreshMenuMoneyBar();
}

void UpgradeMenu::OnDisable() {
    // Passes itself as the screen on its way out, so that it is not counted among those still
    // shown.
    RefreshMenuMoneyBar(this);
}

engine::Ref<engine::GameObject> UpgradeMenu::BuyButton(Ability a) const {
    // The array order must follow the Ability numbering, as in FreeOffer, TopLevelFlag and
    // BillAta, since Index picks the slot.
    const engine::Ref<engine::GameObject>* buttons[] = {&getMaxSpeedBtn, &getAccelBtn, &getStabilBtn,
                                                        &getNosBtn};
    return *buttons[Index(a)];
}

engine::Ref<engine::GameObject> UpgradeMenu::FreeOffer(Ability a) const {
    const engine::Ref<engine::GameObject>* offers[] = {&freeMaxSpeed, &freeAccel, &freeStabil, &freeNos};
    return *offers[Index(a)];
}

bool& UpgradeMenu::TopLevelFlag(Ability a) {
    bool* flags[] = {&deFreeMaxSpeed, &deFreeAccel, &deFreeStabil, &deFreeNos};
    return *flags[Index(a)];
}

void UpgradeMenu::AbilityAta(int i) {
    ShowAbilities(i, {{{maxSpeedKey, maxSpeedSlider, maxSpeedRank},
                       {accelKey, accelSlider, accelRank},
                       {stabilKey, stabilSlider, stabilRank},
                       {nosPowerKey, nosPowerSlider, nosPowerRank}}});
    // Must come before the offer is drawn: it brings back the buy button hidden by the previous
    // offer and sets the flags that ShowOffer reads.
    BillAta(i);
    RandomFreeAbility();
    const auto& names = TruckNames();
    if (i >= 0 && i < static_cast<int>(names.size())) hud::SetText(nameText, names[i]);
    // BillAta only ever raises these flags, so they are cleared here; otherwise a truck at the top
    // would block the free offer for the next truck shown.
    for (Ability a : kAbilities) TopLevelFlag(a) = false;
}

void UpgradeMenu::BillAta(int i) {
    const engine::Ref<engine::ui::Text>* bills[] = {&maxSpeedBill, &accelBill, &stabilBill, &nosBill};
    for (Ability a : kAbilities) {
        // Uses the shown level, the same one BuyLevel charges for: acceleration at level 4 is
        // priced 4 * 250 = 1000.
        const int level = ShownAbilityLevel(a, i);
        // The price of the next level shows even at the top, where there is nothing to buy.
        hud::SetText(*bills[Index(a)], std::to_string(level * UpgradeUnitPrice(a)));
        const bool atTop = level == kTopAbilityLevel;
        hud::Show(BuyButton(a).get(), !atTop);
        if (atTop) TopLevelFlag(a) = true;
    }
    hud::SetText(coinText, std::to_string(Balance()));
}

void UpgradeMenu::RandomFreeAbility() {
    ShowOffer(static_cast<int>(OfferRandom()() % 5));
}

void UpgradeMenu::ShowOffer(int r) {
    // Clears all five offers first, so at most one is up afterwards.
    for (Ability a : kAbilities) hud::Show(FreeOffer(a).get(), false);
    hud::Show(videoAd.get(), false);
    if (r >= 0 && r < 4) {
        const Ability a = kAbilities[r];
        // The offered ability is had by watching, not by paying; at the top it has neither.
        hud::Show(BuyButton(a).get(), false);
        if (!TopLevelFlag(a)) hud::Show(FreeOffer(a).get(), true);
        // Stored numbered from 1 for GiveReward: draw 2 offers stability and stores 3.
        hangiFreeBtn = r + 1;
    } else {
        hud::Show(videoAd.get(), true);
    }
}

void UpgradeMenu::BuyLevel(Ability a) {
    const int n = CarContainer::CurrentTruck();
    // The price is the one on the label: the shown level times the unit price.
    const int price = ShownAbilityLevel(a, n) * UpgradeUnitPrice(a);
    // The price follows the shown level, but the top check and the new value follow the stored
    // one. The two differ only while the key is absent.
    const int level = StoredAbilityLevel(a, n);
    // The level is tested first, so at the top TryPay is not reached and no money leaves the
    // balance. Past this test the price has already been paid.
    if (level >= kTopAbilityLevel || !TryPay(price)) {
        hud::Fire(hud::AnimatorOf(BuyButton(a).get()), "no");
        hud::Fire(hud::AnimatorOf(coinContainer.get()), "no");
        PlayMenuSound(MenuSound::Refusal);
        return;
    }
    hud::Fire(hud::AnimatorOf(BuyButton(a).get()), "tikla");
    PlayMenuSound(MenuSound::Upgrade);
    CarContainer::PlayOnCar(n, "upgrade");
    Prefs::SetInt(AbilityKey(a, n), level + 1);
    // Redraws bars, prices and balance from what was just stored, and draws the next offer.
    AbilityAta(n);
}

void UpgradeMenu::GetMaxSpeed() {
    BuyLevel(Ability::MaxSpeed);
}
void UpgradeMenu::GetAccel() {
    BuyLevel(Ability::Accel);
}
void UpgradeMenu::GetStabil() {
    BuyLevel(Ability::Stabil);
}
void UpgradeMenu::GetNos() {
    BuyLevel(Ability::Nos);
}

void UpgradeMenu::GetFreeAbility() {
    MenuButtonPress(nullptr);
    RequestRewardedAd(&ReklamScript::isFreeAbility);
}

void UpgradeMenu::GiveReward() {
    // The reward goes to the truck that is current when it arrives, not the one shown when the
    // advertisement was requested.
    const int n = CarContainer::CurrentTruck();
    // While no ability has been offered this is 0 and no level is stored, though the sound and
    // redraw still follow. A value of 3 picks kAbilities[2], stability.
    if (hangiFreeBtn >= 1 && hangiFreeBtn <= 4) {
        const Ability a = kAbilities[hangiFreeBtn - 1];
        // Levels stop at the top even if a stale request pays late.
        Prefs::SetInt(AbilityKey(a, n), std::min(StoredAbilityLevel(a, n) + 1, kTopAbilityLevel));
    }
    PlayMenuSound(MenuSound::Upgrade);
    CarContainer::PlayOnCar(n, "upgrade");
    AbilityAta(n);
}

void UpgradeMenu::VideoFreeMoney(engine::ui::Animator* btnAnim) {
    MenuButtonPress(btnAnim);
    RequestRewardedAd(&ReklamScript::isFreeMoney);
}

void UpgradeMenu::GiveRewardMoney() {
    GiveMoneyRun();
}

void UpgradeMenu::GiveMoneyRun() {
    StartCoroutine(FreeMoneyRun(coinText, arti1000));
}

void UpgradeMenu::CarsMenuDilAta() {
    const engine::Language language = engine::Device::GetLanguage();
    const AbilityCaptionTexts& captions = AbilityCaptions(language);
    hud::SetText(maxSpeedText, captions.maxSpeed);
    hud::SetText(accelerationText, captions.accel);
    hud::SetText(stabilityText, captions.stabil);
    hud::SetText(nosPowerText, captions.nos);
    hud::SetText(upgradeMenuHeaderText, UpgradeScreenHeader(language));
}

// ---- leaving ----

void UpgradeMenu::Back(engine::ui::Animator* btnAnim) {
    StartCoroutine(BackRun(btnAnim));
}
void UpgradeMenu::Home(engine::ui::Animator* btnAnim) {
    StartCoroutine(HomeRun(btnAnim));
}

engine::Routine UpgradeMenu::BackRun(engine::Ref<engine::ui::Animator> btnAnim) {
    MenuButtonPress(btnAnim);
    MenuController* menu = MenuController::I();
    if (!menu) co_return;
    // Read before the wait because the camera moves at once: to the game modes view when the
    // screen was opened from career, league or endless, otherwise to the truck list.
    const bool fromScreen = menu->upgradeFromCareer || menu->upgradeFromLeague || menu->upgradeFromEndless;
    menu->SetCameraState(fromScreen ? "GameModesMenuCam" : "CarsMenuCam");
    co_await engine::Wait::Seconds{0.2};
    // Loading the screen it came from releases this one.
    if (menu->upgradeFromCareer) {
        // The origin flag is used up here, in each branch, so a later visit from the truck screen
        // does not return to career.
        menu->upgradeFromCareer = false;
        menu->LoadUIAsync("UI_CareerMenu");
    } else if (menu->upgradeFromLeague) {
        menu->upgradeFromLeague = false;
        menu->LoadUIAsync("UI_LeagueMenu");
    } else if (menu->upgradeFromEndless) {
        menu->upgradeFromEndless = false;
        menu->LoadUIAsync("UI_EndlessMenu");
    } else {
        MenuController::Show(menu->carsMenu, true);
        menu->UnloadUI();
    }
}

engine::Routine UpgradeMenu::HomeRun(engine::Ref<engine::ui::Animator> btnAnim) {
    MenuButtonPress(btnAnim);
    co_await engine::Wait::Seconds{0.2};
    // Looked up after the wait, so a controller that went away in the meantime is not used.
    MenuController* menu = MenuController::I();
    if (!menu) co_return;
    // Going home forgets where the screen was opened from; a flag left set would misdirect the
    // next Back.
    menu->upgradeFromCareer = menu->upgradeFromLeague = menu->upgradeFromEndless = false;
    menu->SetCameraState("StartMenuCam");
    MenuController::Show(menu->startMenu, true);
    menu->UnloadUI();
}

}  // namespace game
