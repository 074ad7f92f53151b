#pragma once
#include "platform/core/Ref.h"

namespace engine::ui {
class Animator;
}

namespace game {

// How every menu button routine begins: the click sound (some buttons stay silent) and the
// press pulse "tikla" on the pressed button.
void MenuButtonPress(const engine::Ref<engine::ui::Animator>& button, bool clickSound = true);

// A screen whose labels depend on the language; the settings screen asks every live screen to
// fill them again when the player picks another language.
class LocalizedScreen {
  public:
    virtual ~LocalizedScreen() = default;
    virtual void ApplyTexts() = 0;
};

}  // namespace game
