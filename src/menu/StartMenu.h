#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine::ui {
class Animator;
}

namespace game {

// The start screen: on to the trucks, the settings, the daily gift and the rating prompt.
// Each button takes the pressed button's animation controller and starts its routine.
class StartMenu : public engine::Component {
  public:
    void Forward(engine::Ref<engine::ui::Animator> anim);
    void SettingsMenu(engine::Ref<engine::ui::Animator> anim);
    void DailyChestMenu(engine::Ref<engine::ui::Animator> anim);
    void RateMenu(engine::Ref<engine::ui::Animator> anim);
    void RateFromMenu(engine::Ref<engine::ui::Animator> anim);

    engine::Routine ForwardRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine SettingsRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine DailyChestRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine RateRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine RateFromMenuRun(engine::Ref<engine::ui::Animator> anim);
};

}  // namespace game
