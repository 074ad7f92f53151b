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
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "race/HudLinks.h"

namespace game {

using engine::Prefs;

void CarsMenu::Awake() {
    if (!Claim(this)) return;
    FirstOneTimeAbility();
}

void CarsMenu::Start() {
    CarsMenuDilAta();
}

void CarsMenu::OnEnable() {
    AbilityAta(CarContainer::CurrentTruck());
}

void CarsMenu::FirstOneTimeAbility() {
    WriteStartingLevelsOnce();
}

void CarsMenu::AbilityAta(int i) {
    maxSpeedKey = AbilityKey(Ability::MaxSpeed, i);
    accelKey = AbilityKey(Ability::Accel, i);
    stabilKey = AbilityKey(Ability::Stabil, i);
    nosPowerKey = AbilityKey(Ability::Nos, i);
    ShowAbilityLevel(maxSpeedSlider, maxSpeedRank, ShownAbilityLevel(Ability::MaxSpeed, i));
    ShowAbilityLevel(accelSlider, accelRank, ShownAbilityLevel(Ability::Accel, i));
    ShowAbilityLevel(stabilSlider, stabilRank, ShownAbilityLevel(Ability::Stabil, i));
    ShowAbilityLevel(nosPowerSlider, nosPowerRank, ShownAbilityLevel(Ability::Nos, i));
    BillAta(i);
    CarSeninMi(i);
    const auto& names = TruckNames();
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
    if (forwardBtnImg) forwardBtnImg->texture = owned ? yesForwardSprite : noForwardSprite;
}

void CarsMenu::BuyCar() {
    const int n = CarContainer::CurrentTruck();
    if (!TryPay(TruckPrice(n))) {
        hud::Fire(hud::AnimatorOf(buyCarBtn.get()), "no");
        hud::Fire(hud::AnimatorOf(coinContainer.get()), "no");
        PlayMenuSound(MenuSound::Refusal);
        return;
    }
    PlayMenuSound(MenuSound::Purchase);
    hud::Fire(hud::AnimatorOf(buyCarBtn.get()), "tikla");
    if (CarContainer* showroom = CarContainer::I();
        showroom && n < static_cast<int>(showroom->allCars.size()))
        hud::Fire(hud::AnimatorOf(showroom->allCars[n].get()), "buy");
    Prefs::SetInt(keys::CarOwned(n), 1);
    if (Prefs::GetInt(keys::kMyBestCar, 1) < n) Prefs::SetInt(keys::kMyBestCar, n);
    AbilityAta(n);
}

void CarsMenu::VideoFreeMoney(engine::ui::Animator* btnAnim) {
    PlayMenuSound(MenuSound::Click);
    hud::Fire(btnAnim, "tikla");
    RequestRewardedAd(&ReklamScript::isFreeMoney);
}

void CarsMenu::GiveRewardMoney() {
    StartCoroutine(FreeMoneyRun(coinText, arti1000));
}

CarsMenu::Texts CarsMenu::TextsFor(engine::Language language) {
    using engine::Language;
    const auto captions = AbilityCaptions(language);
    Texts t{captions[0], captions[1], captions[2], captions[3], "", "", ""};
    switch (language) {
        case Language::Turkish:
            t.header = "CANAVAR KAMYONUNU SEÇ", t.upgrade = "YÜKSELT", t.buy = "SATIN AL";
            break;
        case Language::Spanish:
            t.header = "ELIGE TU CAMIÓN MONSTRUO", t.upgrade = "MEJORA", t.buy = "COMPRAR";
            break;
        case Language::Portuguese:
            t.header = "ESCOLHA SEU MONSTER TRUCK", t.upgrade = "ATUALIZAR", t.buy = "COMPRAR";
            break;
        case Language::Indonesian:
            t.header = "PILIH TRUK MONSTER ANDA", t.upgrade = "MENINGKATKAN", t.buy = "BELI";
            break;
        case Language::German:
            t.header = "WÄHLE DEINEN MONSTERTRUCK", t.upgrade = "AUFRÜSTEN", t.buy = "KAUFEN";
            break;
        case Language::French:
            t.header = "CHOISISSEZ VOTRE MONSTER TRUCK", t.upgrade = "MISE À NIVEAU", t.buy = "ACHETER";
            break;
        case Language::Russian:
            t.header = "ВЫБЕРИТЕ СВОЙ МОНСТР-ТРАК", t.upgrade = "ОБНОВЛЕНИЕ", t.buy = "КУПИТЬ";
            break;
        default:
            break;
    }
    return t;
}

void CarsMenu::CarsMenuDilAta() {
    const Texts t = TextsFor(engine::Device::GetLanguage());
    SetTextIfAny(maxSpeedText, t.maxSpeed);
    SetTextIfAny(accelerationText, t.acceleration);
    SetTextIfAny(stabilityText, t.stability);
    SetTextIfAny(nosPowerText, t.nos);
    SetTextIfAny(carMenuHeaderText, t.header);
    SetTextIfAny(upgradeText, t.upgrade);
    SetTextIfAny(buyText, t.buy);
}

}  // namespace game
