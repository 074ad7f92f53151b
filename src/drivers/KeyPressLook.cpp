#include "drivers/KeyPressLook.h"

#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace game {

void KeyPressLook::LateUpdate() {
    const bool now = held && held();
    engine::ui::Button* b = button.get();
    // A finger on the button already shows it pressed.
    if (b && !b->pressed()) {
        if (now && !wasHeld_ && pulse) pulse->SetTrigger("tikla");
        if (now)
            if (engine::ui::Graphic* g = b->targetGraphic.get()) g->tint = b->pressedTint;
    }
    wasHeld_ = now;
}

}  // namespace game
