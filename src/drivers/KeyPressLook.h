#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine::ui {
class Animator;
class Button;
}  // namespace engine::ui

namespace game {

// Shows an on-screen control button pressed while its key (or pad button) holds the same
// control, as a finger on it would: the press pulse when the hold starts, the pressed tint while
// it lasts. Added after the button, so its tint wins the frame.
class KeyPressLook : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Animator> pulse;
    std::function<bool()> held;  // the control the button drives is held

  protected:
    void LateUpdate() override;

  private:
    bool wasHeld_ = false;
};

}  // namespace game
