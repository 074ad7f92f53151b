#include "menu/MenuButton.h"

#include "menu/SesMainMenu.h"
#include "platform/ui/Animator.h"

namespace game {

void MenuButtonPress(const engine::Ref<engine::ui::Animator>& button, bool clickSound) {
    if (clickSound)
        if (SesMainMenu* sounds = SesMainMenu::Instance()) sounds->TiklamaSesi();
    if (button) button->SetTrigger("tikla");
}

}  // namespace game
