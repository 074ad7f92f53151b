#pragma once
#include <cstdint>
#include <string>

#include "garage/TruckCatalogue.h"
#include "menu/MenuButton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace engine::ui {
class Animator;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

// The upgrade screen: raises the current truck's four abilities a level at a time for money,
// or one randomly offered ability for a rewarded advertisement, and offers free money.
class UpgradeMenu : public engine::Component,
                    public engine::SingleInstance<UpgradeMenu>,
                    public LocalizedScreen {
  public:
    std::string maxSpeedKey, accelKey, stabilKey, nosPowerKey;
    engine::Ref<engine::ui::Slider> maxSpeedSlider, accelSlider, stabilSlider, nosPowerSlider;
    engine::Ref<engine::ui::Text> maxSpeedRank, accelRank, stabilRank, nosPowerRank;
    engine::Ref<engine::ui::Text> maxSpeedBill, accelBill, stabilBill, nosBill;
    engine::Ref<engine::ui::Text> nameText, coinText;
    engine::Ref<engine::ui::Text> maxSpeedText, accelerationText, stabilityText, nosPowerText;
    engine::Ref<engine::ui::Text> upgradeMenuHeaderText;
    engine::Ref<engine::GameObject> getMaxSpeedBtn, getAccelBtn, getStabilBtn, getNosBtn;
    engine::Ref<engine::GameObject> freeMaxSpeed, freeAccel, freeStabil, freeNos, videoAd;
    engine::Ref<engine::GameObject> coinContainer, arti1000;
    bool deFreeMaxSpeed = false, deFreeAccel = false, deFreeStabil = false, deFreeNos = false;
    // The ability the free-upgrade offer raises: 1 top speed ... 4 nitro; 0 before any offer.
    int hangiFreeBtn = 0;

    // Refreshes the whole screen for truck i, drawing a new offer.
    void AbilityAta(int i);
    void BillAta(int i);
    // Draws the offer: one ability for free (0-3) or free money (4), one chance in five each.
    void RandomFreeAbility();
    // Puts up the offer of draw r (0-4).
    void ShowOffer(int r);

    void GetMaxSpeed();
    void GetAccel();
    void GetStabil();
    void GetNos();

    void GetFreeAbility();
    // Paid by the ad service: the offered ability rises one level at no cost.
    void GiveReward();
    void VideoFreeMoney(engine::ui::Animator* btnAnim);
    void GiveRewardMoney();
    // Started by the ad service when free money was earned on this screen.
    void GiveMoneyRun();

    void Back(engine::ui::Animator* btnAnim);
    void Home(engine::ui::Animator* btnAnim);

    void CarsMenuDilAta();
    void ApplyTexts() override { CarsMenuDilAta(); }

    // The offers are drawn from one generator for the run, seeded for repeatable runs.
    static void SeedOffers(std::uint32_t seed);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    void BuyLevel(Ability ability);
    engine::Ref<engine::GameObject> BuyButton(Ability ability) const;
    engine::Ref<engine::GameObject> FreeOffer(Ability ability) const;
    bool& TopLevelFlag(Ability ability);
    engine::Routine BackRun(engine::Ref<engine::ui::Animator> btnAnim);
    engine::Routine HomeRun(engine::Ref<engine::ui::Animator> btnAnim);
};

}  // namespace game
