#pragma once
// Pieces the result screens share: the panel they sit on, a prize row, the total and the
// double-prize button.
#include <string>

#include "content/ui/ScreenKit.h"

namespace engine::ui {
class Text;
}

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
// Makes a label count up to the amounts written into it.
void CountUp(engine::ui::Text* label, bool coinSound);

}  // namespace content::result_parts
