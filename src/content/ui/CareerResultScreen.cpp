/*
 * Builds the career result screen in code and wires it to the game::FinishCareer component that
 * sits on the same canvas object. The function creates the widgets from the top of the panel down
 * and stores pointers to the ones the component needs in its fields. The texts get only start
 * values such as "LEVEL 1" or an empty string, so the real results have to come through those
 * fields later. Button presses travel the other way, through handlers bound to the component.
 */
#include "content/UiPalette.h"
#include "content/ui/RaceScreens.h"
#include "content/ui/ResultScreenParts.h"
#include "content/ui/ScreenKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/FinishCareer.h"

namespace content {

using namespace ui_palette;  // the screens' colours
using engine::Vec2;
using engine::Vec4;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {

// The passed (green, stars) or failed (red, cross) banner.
engine::GameObject* Banner(RectTransform* panel, const std::string& name, const Vec4& colour, bool passed,
                           Text*& caption) {
    RectTransform* banner = kit::Box(name, panel, Vec2(0.5f, 1), Vec2(0, -100), Vec2(560, 96));
    kit::Rounded(banner, colour)->raycastTarget = false;
    caption = kit::Label(banner, "Caption", passed ? "PASSED" : "FAILED", 56, Vec2(0.5f, 0.5f), Vec2(0, 0),
                         Vec2(380, 86));
    // Side is -1, then 1, which mirrors the icon about the centre. A star 64 wide at offset 230
    // covers 198 to 262, clear of the caption that ends at 190 and inside the banner edge at 280.
    for (int side = -1; side <= 1; side += 2) {
        if (passed)
            kit::Icon(banner, side < 0 ? "StarLeft" : "StarRight", "star", Vec2(0.5f, 0.5f),
                      Vec2(side * 230.0f, 0), Vec2(64, 64), kGold);
        else
            kit::Icon(banner, side < 0 ? "CrossLeft" : "CrossRight", "cross", Vec2(0.5f, 0.5f),
                      Vec2(side * 230.0f, 0), Vec2(50, 50));
    }
    return &banner->gameObject();
}

}  // namespace

engine::GameObject* BuildCareerResultScreen() {
    engine::ui::Canvas* canvas = kit::ScreenCanvas("FinishCareer");
    RectTransform* root = &canvas->rectTransform();
    auto* screen = canvas->gameObject().AddComponent<game::FinishCareer>();
    engine::Ref<game::FinishCareer> self = screen;

    RectTransform* panel = result_parts::ResultPanel(root);
    screen->levelText = kit::Title(panel, "Level", "LEVEL 1", Vec2(0.5f, 1), Vec2(0, -18), Vec2(700, 80));
    Text* caption = nullptr;
    // Both banners are built at the same place and neither is switched off here, so whoever uses
    // passCon and failCon has to show one and hide the other.
    screen->passCon = Banner(panel, "Passed", kGreen, true, caption);
    screen->passText = caption;
    screen->failCon = Banner(panel, "Failed", kRed, false, caption);
    screen->failText = caption;

    // Position: the first child is the label that shows it.
    RectTransform* pos = kit::Panel("Position", panel, Vec2(0, 1), Vec2(50, -210), Vec2(300, 280));
    // Has to be created before the podium icon: posContainer passes on the panel alone, and the
    // label is found as its first child.
    kit::BigNumber(pos, "Place", "1.", Vec2(0.5f, 0.5f), Vec2(0, 20), Vec2(260, 150));
    kit::Icon(pos, "Podium", "podium", Vec2(0.5f, 0), Vec2(0, 16), Vec2(80, 60));
    screen->posContainer = &pos->gameObject();

    Text* header = nullptr;
    RectTransform* row = nullptr;
    // Each call overwrites header, so it must be stored in its field before the next row is built.
    screen->prize1FinishText = result_parts::PrizeRow(panel, "FinishPrize", -210, header);
    screen->prize1FinishHeaderText = header;
    // The extra argument also returns the row itself, which lets the component reach this row as a
    // whole; prize3FirstContainer is therefore the first-prize row, not the time row below.
    screen->prize2FirstText = result_parts::PrizeRow(panel, "FirstPrize", -274, header, &row);
    screen->prize2FirstHeaderText = header;
    screen->prize3FirstContainer = &row->gameObject();
    screen->prize3TimeText = result_parts::PrizeRow(panel, "TimePrize", -338, header);
    screen->prize3TimeHeaderText = header;
    screen->totalPrizeText = result_parts::TotalRow(panel, -406, header);
    screen->totalPrizeHeaderText = header;
    screen->suggestText = kit::Label(panel, "Suggestion", "", 24, Vec2(1, 0), Vec2(-40, 152), Vec2(620, 34));
    screen->suggestText->color = Vec4(1, 1, 1, 0.8f);

    using game::FinishCareer;
    const result_parts::BottomRow buttons = result_parts::Buttons(
        panel, result_parts::Press(self, &FinishCareer::X2VideoAd),
        result_parts::Press(self, &FinishCareer::Restart), result_parts::Press(self, &FinishCareer::Forward));
    screen->videoAdBtn = buttons.doublePrize;
    // The hint is handed over as a game object rather than as a text, so it can be switched on and
    // off.
    screen->rewardGivenTextTR = &buttons.hint->gameObject();
    screen->restartText = buttons.restartCaption;
    return &canvas->gameObject();
}

}  // namespace content
