/*
 * Small helpers the menu screens share for button presses, labels and truck pictures; each skips a
 * target that is not there.
 */
#include "menu/MenuButton.h"

#include "menu/SesMainMenu.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void MenuButtonPress(const engine::Ref<engine::ui::Animator>& button, bool clickSound) {
    // Sound and pulse are independent: a silent press still pulses the button.
    if (clickSound)
        if (SesMainMenu* sounds = SesMainMenu::Instance()) sounds->TiklamaSesi();
    if (button) button->SetTrigger("tikla");
}

void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void ShowTruckPicture(const engine::Ref<engine::ui::Image>& image,
                      const std::vector<std::shared_ptr<engine::Texture>>& pictures, int truck) {
    // An index outside the list leaves the previous picture in place.
    if (image && truck >= 0 && truck < static_cast<int>(pictures.size()))
        image->texture = pictures[static_cast<std::size_t>(truck)];
}

}  // namespace game
