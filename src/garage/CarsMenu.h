#pragma once
#include <memory>
#include <string>

#include "menu/MenuButton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace engine {
class Texture;
}
namespace engine::ui {
class Animator;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

inline constexpr const char* kUpgradeScreenKey = "UI_UpgradeMenu";

// The truck screen: the four ability levels of the truck on show, its price or the way on,
// buying it, free money for a rewarded advertisement, and the way to the upgrade screen.
class CarsMenu : public engine::Component, public engine::SingleInstance<CarsMenu>, public LocalizedScreen {
  public:
    engine::Ref<engine::ui::Text> maxSpeedText, accelerationText, stabilityText, nosPowerText;
    engine::Ref<engine::ui::Text> carMenuHeaderText, upgradeText, buyText;
    std::string maxSpeedKey, accelKey, stabilKey, nosPowerKey;
    engine::Ref<engine::ui::Slider> maxSpeedSlider, accelSlider, stabilSlider, nosPowerSlider;
    engine::Ref<engine::ui::Text> maxSpeedRank, accelRank, stabilRank, nosPowerRank;
    engine::Ref<engine::ui::Text> carBill, nameText, coinText;
    engine::Ref<engine::GameObject> buyCarBtn, upgradeCarBtn, kilitImg, getFreeCoinBtn, coinContainer,
        arti1000;
    engine::Ref<engine::ui::Image> forwardBtnImg;
    std::shared_ptr<engine::Texture> noForwardSprite, yesForwardSprite;

    // Fills the screen for truck i: levels, price, balance, owned or locked, name.
    void AbilityAta(int i);
    void BillAta(int i);
    void CarSeninMi(int i);
    // Buys the truck on show when the balance covers its price.
    void BuyCar();

    void VideoFreeMoney(engine::ui::Animator* btnAnim);
    // Paid by the ad service when the free-money advertisement was watched.
    void GiveRewardMoney();

    void Forward(engine::ui::Animator* btnAnim);
    void Back(engine::ui::Animator* btnAnim);
    void Upgrade(engine::ui::Animator* btnAnim);

    void CarsMenuDilAta();
    void ApplyTexts() override { CarsMenuDilAta(); }
    void FirstOneTimeAbility();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    // The truck screen object the menu shows and hides (this screen's own when there is no menu).
    engine::GameObject* Screen();
    engine::Routine ForwardRun(engine::Ref<engine::ui::Animator> btnAnim);
    engine::Routine BackRun(engine::Ref<engine::ui::Animator> btnAnim);
    engine::Routine UpgradeRun(engine::Ref<engine::ui::Animator> btnAnim);
};

}  // namespace game
