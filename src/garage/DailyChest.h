#pragma once
#include <string>

#include "menu/MenuButton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/device/Device.h"

namespace engine::ui {
class Animator;
class Text;
}  // namespace engine::ui

namespace game {

// The daily gift over the start screen: 1000 money once per run of the app. Until it is taken
// the only way out is taking it; afterwards the chest is empty and the screen can be closed.
class DailyChest : public engine::Component, public LocalizedScreen {
  public:
    engine::Ref<engine::ui::Text> dailyChestText;
    engine::Ref<engine::GameObject> getBtn, closeBtn, chestFull, chestEmpty, okImg, arti1000;

    static constexpr int kGift = 1000;

    void GetBTN(engine::ui::Animator* anim);
    void Close(engine::ui::Animator* anim);
    void SetDailyGiftText();
    void ApplyTexts() override { SetDailyGiftText(); }
    static std::string HeaderFor(engine::Language language);

  protected:
    void OnEnable() override;
    void Start() override;

  private:
    engine::Routine GetBtnRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine CloseRun(engine::Ref<engine::ui::Animator> anim);
};

}  // namespace game
