#pragma once
#include "menu/MenuButton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine::ui {
class Animator;
class Text;
}  // namespace engine::ui

namespace game {

// The menu's rating prompt, an overlay: yes stores "rate" = 1 (the automatic prompt stops) and
// opens the store page; no only closes it.
class RateMenu : public engine::Component, public LocalizedScreen {
  public:
    engine::Ref<engine::ui::Text> yesRate, noRate, rateInfoText;

    void YesRate(engine::Ref<engine::ui::Animator> anim);
    void NoRate(engine::Ref<engine::ui::Animator> anim);
    engine::Routine YesRateRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine NoRateRun(engine::Ref<engine::ui::Animator> anim);

    void RateText();
    void ApplyTexts() override { RateText(); }

  protected:
    void Start() override;
};

}  // namespace game
