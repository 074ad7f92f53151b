#pragma once
#include <memory>
#include <vector>

#include "menu/MenuButton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Texture;
namespace ui {
class Animator;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The endless screen: the player's truck, both best scores, the objective, and the two runs.
class EndlessMenu : public engine::Component, public LocalizedScreen {
  public:
    engine::Ref<engine::ui::Image> monsterYouImg;
    engine::Ref<engine::ui::Text> endlessHeaderText, objectiveText, upgradeText, bestOffroadText,
        bestTrafficText;
    // The showroom's ten truck pictures, by truck index.
    std::vector<std::shared_ptr<engine::Texture>> monsterSPs;

    void OffroadForward(engine::Ref<engine::ui::Animator> anim);
    void TrafficForward(engine::Ref<engine::ui::Animator> anim);
    void Back(engine::Ref<engine::ui::Animator> anim);
    void Home(engine::Ref<engine::ui::Animator> anim);
    void UpgradeYourCar(engine::Ref<engine::ui::Animator> anim);
    engine::Routine OffroadForwardRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine TrafficForwardRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine BackRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine HomeRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine UpgradeYourCarRun(engine::Ref<engine::ui::Animator> anim);

    void ApplyTexts() override;

  protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace game
