/*
 * Builds the daily gift screen as a hidden tree of widgets and wires it to one DailyChest
 * component on the root. The component gets pointers to the parts it works with, while the two
 * buttons call back into it through a Ref. Both chest pictures, the tick, the badge and both
 * buttons are created together, so what the player sees depends on which of these objects are
 * active.
 */
#include "content/garage/DailyGiftScreen.h"

#include "content/UiPalette.h"
#include "content/garage/GarageWidgets.h"
#include "content/ui/ScreenKit.h"
#include "garage/DailyChest.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

using namespace ui_palette;  // the screens' colours
using engine::Ref;
using engine::Vec2;
using engine::Vec4;
using engine::ui::Animator;
using engine::ui::RectTransform;

engine::GameObject* BuildDailyGiftScreen(RectTransform* parent) {
    engine::ConstructionScope scope;  // the screen wakes once its fields are set
    RectTransform* root = kit::Fill("DailyChestMenu", parent);
    // Only the root is switched off here; the parts below it keep their own active flags, so
    // showing the root brings up those still switched on.
    root->gameObject().SetActive(false);
    auto* chest = root->gameObject().AddComponent<game::DailyChest>();
    // The button callbacks outlive this function, so they hold this Ref and test it before each
    // call.
    Ref<game::DailyChest> self = chest;
    kit::Backdrop(root);
    RectTransform* panel = kit::Panel("Panel", root, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(620, 520));
    chest->dailyChestText =
        kit::Title(panel, "Header", "DAILY GIFT", Vec2(0.5f, 1), Vec2(0, -24), Vec2(560, 70));
    chest->dailyChestText->color = kGold;

    // Full and empty share one position and size, so swapping which is active changes the chest
    // without moving it.
    chest->chestFull =
        &garage::PictureBox(panel, "ChestFull", "chestFull", Vec2(0.5f, 0.5f), Vec2(0, 20), Vec2(288, 240))
             ->gameObject();
    chest->chestEmpty =
        &garage::PictureBox(panel, "ChestEmpty", "chestEmpty", Vec2(0.5f, 0.5f), Vec2(0, 20), Vec2(288, 240))
             ->gameObject();
    engine::ui::Image* tick =
        kit::Icon(panel, "Tick", "check", Vec2(0.5f, 0.5f), Vec2(150, 90), Vec2(96, 96), kGreen);
    chest->okImg = &tick->gameObject();

    RectTransform* badge =
        garage::PictureBox(panel, "Plus1000", "burst", Vec2(0.5f, 0.5f), Vec2(-150, 90), Vec2(170, 170))
            ->rectTransform();
    // A child of the badge, so the text shows and hides together with the burst.
    kit::Label(badge, "Label", "+1000", 40, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(150, 56));
    chest->arti1000 = &badge->gameObject();

    engine::ui::Button* take = kit::TextButton(panel, "Take", "1000", kit::Look::Primary, Vec2(0.5f, 0),
                                               Vec2(0, 28), Vec2(300, 100), [self](Animator* a) {
                                                   if (self) self->GetBTN(a);
                                               });
    // Moves the caption right of centre to leave room for the coin at the button's left edge.
    kit::CaptionOf(take)->rectTransform()->anchoredPosition = Vec2(30, 2);
    kit::Icon(take->GetComponent<RectTransform>(), "Coin", "coin", Vec2(0, 0.5f), Vec2(40, 0), Vec2(64, 64));
    chest->getBtn = &take->gameObject();
    // Close has the same anchor and offset as Take, so the two overlap whenever both are active.
    chest->closeBtn =
        &kit::IconButton(panel, "Close", "cross", kit::Look::Negative, Vec2(0.5f, 0), Vec2(0, 28),
                         [self](Animator* a) {
                             if (self) self->Close(a);
                         })
             ->gameObject();
    return &root->gameObject();
}

}  // namespace content
