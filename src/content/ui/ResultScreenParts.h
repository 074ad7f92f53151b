#pragma once
// Pieces the result screens share: the panel they sit on, a prize row, the total and the
// double-prize button.
#include <string>

#include "content/ui/ScreenKit.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Animator;
class Text;
}  // namespace engine::ui

namespace content::result_parts {

// Backdrop and the big panel; returns the panel.
kit::RectTransform* ResultPanel(kit::RectTransform* root);
// A row: caption on the left, the amount (counting up) on the right. `rowOut` gets the row.
engine::ui::Text* PrizeRow(kit::RectTransform* parent, const std::string& name, float y,
                           engine::ui::Text*& caption, kit::RectTransform** rowOut = nullptr);
// The total: caption and a big gold amount with the coin sound.
engine::ui::Text* TotalRow(kit::RectTransform* parent, float y, engine::ui::Text*& caption);
// The line over the double-prize button, in the device language.
std::string DoublePrizeHint();
// A click handler that calls a result screen's button operation with the pressed button.
template <class Screen>
kit::Clicked Press(engine::Ref<Screen> screen, void (Screen::*operation)(engine::Ref<engine::ui::Animator>)) {
    return [screen, operation](engine::ui::Animator* pressed) {
        if (screen) (screen.get()->*operation)(pressed);
    };
}

// The bottom row: the double-prize button ("DoublePrize", a video and "x2", its hint line above
// it), "Restart" (red, its caption returned) and "Forward" (orange).
struct BottomRow {
    engine::GameObject* doublePrize = nullptr;
    engine::ui::Text* hint = nullptr;
    engine::ui::Text* restartCaption = nullptr;
};
BottomRow Buttons(kit::RectTransform* panel, kit::Clicked doublePrize, kit::Clicked restart,
                  kit::Clicked forward);

// Makes a label count up to the amounts written into it.
void CountUp(engine::ui::Text* label, bool coinSound);

}  // namespace content::result_parts
