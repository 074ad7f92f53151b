// The rating prompt overlay: the question, Yes and No.
#include "content/menu/MenuScene.h"
#include "content/menu/ScreenButtons.h"
#include "content/ui/ScreenKit.h"
#include "menu/MenuController.h"
#include "menu/RateMenu.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

using engine::Vec2;
using engine::ui::RectTransform;
using kit::Look;

// Builds the prompt in the overlay layer, so scene.overlays and scene.controller must be set
// first.
void BuildRateScreen(MenuScene& scene) {
    RectTransform* screen = kit::Fill("RateMenu", scene.overlays);
    kit::Backdrop(screen);
    auto* rate = screen->gameObject().AddComponent<game::RateMenu>();
    RectTransform* panel = kit::Panel("Panel", screen, Vec2(0.5f, 0.5f), Vec2(0, 20), Vec2(760, 420));
    // The stars are a plain row of pictures with no handlers. Their centres run from -180 to 180
    // in steps of 90, which leaves 10 units between stars 80 wide.
    for (int i = 0; i < 5; ++i)
        kit::Icon(panel, "Star" + std::to_string(i + 1), "star", Vec2(0.5f, 1), Vec2(-180.0f + 90 * i, -30),
                  Vec2(80, 80), engine::Vec4(1.0f, 0.784f, 0.239f, 1.0f));
    rate->rateInfoText = kit::Label(panel, "Question", "Do you like the game? Please rate us.", 36,
                                    Vec2(0.5f, 1), Vec2(0, -140), Vec2(680, 110));
    rate->rateInfoText->wrap = true;
    // The menu keeps the captions, not the buttons, so it can change their words. The buttons are
    // 280 wide and centred on -160 and 160, which leaves 40 between them.
    rate->yesRate =
        kit::CaptionOf(kit::TextButton(panel, "Yes", "Yes", Look::Positive, Vec2(0.5f, 0), Vec2(-160, 32),
                                       Vec2(280, 100), Calls(rate, &game::RateMenu::YesRate)));
    rate->noRate =
        kit::CaptionOf(kit::TextButton(panel, "No", "No", Look::Negative, Vec2(0.5f, 0), Vec2(160, 32),
                                       Vec2(280, 100), Calls(rate, &game::RateMenu::NoRate)));
    // Hidden from the start; the controller holds the object needed to bring it up.
    screen->gameObject().SetActive(false);
    scene.controller->rateMenu = &screen->gameObject();
}

}  // namespace content
