#pragma once
#include <memory>
#include <string>
#include <vector>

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

// How every menu button routine begins: the click sound (some buttons stay silent) and the
// press pulse "tikla" on the pressed button.
void MenuButtonPress(const engine::Ref<engine::ui::Animator>& button, bool clickSound = true);

// Writes a label that the screen's layout may leave out.
void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text);
// Shows truck `truck`'s picture from a screen's truck pictures (nothing for an unknown truck).
void ShowTruckPicture(const engine::Ref<engine::ui::Image>& image,
                      const std::vector<std::shared_ptr<engine::Texture>>& pictures, int truck);

// A screen whose labels depend on the language; the settings screen asks every live screen to
// fill them again when the player picks another language.
class LocalizedScreen {
  public:
    virtual ~LocalizedScreen() = default;
    virtual void ApplyTexts() = 0;
};

}  // namespace game
