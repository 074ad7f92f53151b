/*
 * Builds the blocks the result screens have in common and hands back the labels that a screen
 * fills in later. Prize and total rows start with an empty caption and "0", and each amount label
 * gets a PrizeCounter on its own object. Rows hang from the panel's top right corner and buttons
 * stand along its bottom edge, so the offsets here depend on the size set in ResultPanel. Click
 * handlers are passed straight on to the kit's buttons.
 */
#include "content/ui/ResultScreenParts.h"

#include "content/UiPalette.h"
#include "data/Localized.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PrizeCounter.h"

namespace content::result_parts {

using namespace ui_palette;  // the screens' colours
using engine::Vec2;
using engine::Vec4;
using engine::ui::TextAlign;

std::string DoublePrizeHint() {
    // The table is created on the first call and kept, while Now() is asked again on each call.
    static const game::Localized kHint{
        "DOUBLE YOUR PRIZE",
        {"DOUBLE TON PRIX", "VERDOPPLE DEINEN PREIS", "GANDAKAN HADIAHMU", "DOBRE SEU PRÊMIO", "УДВОЙТЕ ПРИЗ",
         "DUPLICA TU PREMIO", "ÖDÜLÜNÜ İKİYE KATLA"}};
    return kHint.Now();
}

kit::RectTransform* ResultPanel(kit::RectTransform* root) {
    kit::Backdrop(root, 0.5f);
    return kit::Panel("Panel", root, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(1060, 680));
}

void CountUp(engine::ui::Text* label, bool coinSound) {
    // The counter needs its label set explicitly, even though both sit on the same object.
    auto* counter = label->gameObject().AddComponent<game::PrizeCounter>();
    counter->label = label;
    counter->coinSound = coinSound;
}

engine::ui::Text* PrizeRow(kit::RectTransform* parent, const std::string& name, float y,
                           engine::ui::Text*& caption, kit::RectTransform** rowOut) {
    // In the 1060-wide panel a row spans x = 400 to 1020, which leaves the left part free for
    // other content. `y` is measured from the panel's top edge and is negative going down.
    kit::RectTransform* row = kit::Box(name + "Row", parent, Vec2(1, 1), Vec2(-40, y), Vec2(620, 58));
    kit::Rounded(row, Vec4(1, 1, 1, 0.07f))->raycastTarget = false;
    caption =
        kit::Label(row, name + "Header", "", 26, Vec2(0, 0.5f), Vec2(18, 0), Vec2(430, 50), TextAlign::Left);
    engine::ui::Text* amount =
        kit::Label(row, name, "0", 36, Vec2(1, 0.5f), Vec2(-18, 0), Vec2(160, 54), TextAlign::Right);
    amount->color = kGold;
    CountUp(amount, false);
    // `rowOut` is optional; the caption reference is not and is always overwritten.
    if (rowOut) *rowOut = row;
    return amount;
}

engine::ui::Text* TotalRow(kit::RectTransform* parent, float y, engine::ui::Text*& caption) {
    kit::RectTransform* row = kit::Box("TotalRow", parent, Vec2(1, 1), Vec2(-40, y), Vec2(620, 84));
    kit::Rounded(row, Vec4(1.0f, 0.784f, 0.239f, 0.18f))->raycastTarget = false;
    caption =
        kit::Label(row, "TotalHeader", "", 38, Vec2(0, 0.5f), Vec2(18, 0), Vec2(260, 70), TextAlign::Left);
    // Measured from the row's left edge, the coin spans 312 to 370 and the amount's box 372 to
    // 602. Widening the amount means moving the coin as well.
    kit::Icon(row, "Coin", "coin", Vec2(1, 0.5f), Vec2(-250, 0), Vec2(58, 58));
    engine::ui::Text* total =
        kit::Label(row, "Total", "0", 60, Vec2(1, 0.5f), Vec2(-18, 0), Vec2(230, 78), TextAlign::Right);
    total->color = kGold;
    total->outlineWidth = 4;
    CountUp(total, true);
    return total;
}

BottomRow Buttons(kit::RectTransform* panel, kit::Clicked doublePrize, kit::Clicked restart,
                  kit::Clicked forward) {
    BottomRow row;
    engine::ui::Button* doubleIt =
        kit::TextButton(panel, "DoublePrize", "x2", kit::Look::Positive, Vec2(0, 0), Vec2(40, 30),
                        Vec2(250, 110), std::move(doublePrize));
    // The kit puts the Button component on the face object itself, so its rectangle is the right
    // parent for the icon and the hint.
    auto* face = doubleIt->gameObject().GetComponent<kit::RectTransform>();
    kit::Icon(face, "Video", "video", Vec2(0, 0.5f), Vec2(20, 0), Vec2(64, 64));
    // With its pivot on its own top edge, the 30-high hint raised by 36 sits 6 to 36 units above
    // the button.
    row.hint = kit::Label(face, "Hint", DoublePrizeHint(), 22, Vec2(0.5f, 1), Vec2(0, 36), Vec2(250, 30));
    row.hint->color = kGreen;
    row.doublePrize = &doubleIt->gameObject();
    row.restartCaption =
        kit::CaptionOf(kit::TextButton(panel, "Restart", "RESTART", kit::Look::Negative, Vec2(0.5f, 0),
                                       Vec2(0, 30), Vec2(330, 110), std::move(restart)));
    // IconButton makes a square of 120, which is then resized to 250 by 110. The pivot in the
    // bottom right corner keeps that corner in place, the stretched body and shadow follow the new
    // size, and the icon stays at 120 * 0.6 = 72. The three buttons then span 40 to 290, 365 to
    // 695 and 770 to 1020, with gaps of 75.
    kit::IconButton(panel, "Forward", "forward", kit::Look::Primary, Vec2(1, 0), Vec2(-40, 30),
                    std::move(forward), 120)
        ->gameObject()
        .GetComponent<kit::RectTransform>()
        ->sizeDelta = Vec2(250, 110);
    return row;
}

}  // namespace content::result_parts
