/*
 * Builds the upgrade screen as a detached tree of widgets and wires it to one UpgradeMenu
 * component on the root. AbilityLine makes each of the four rows, and BuildUpgradeScreen copies
 * the returned pointers into the menu's fields, so the menu can later change texts, bars and
 * buttons directly. Clicks go the other way: each handler holds a Ref to the menu, tests it and
 * calls one of its methods. RegisterUpgradeScreen offers the builder under the screen's key.
 */
#include "content/garage/UpgradeScreen.h"

#include "content/UiPalette.h"
#include "content/garage/GarageWidgets.h"
#include "content/ui/ScreenKit.h"
#include "garage/CarsMenu.h"
#include "garage/GarageTexts.h"
#include "garage/UpgradeMenu.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content {

using namespace ui_palette;  // the screens' colours
using engine::Ref;
using engine::Vec2;
using engine::ui::Animator;
using engine::ui::RectTransform;

namespace {

// Carries one row's widgets from AbilityLine to BuildUpgradeScreen, which hands them on to the
// menu. The pointers are borrowed; the objects belong to the screen's tree.
struct AbilityWidgets {
    garage::AbilityRow row;
    engine::ui::Text* bill;
    engine::GameObject* buy;
    engine::GameObject* free;
};

// One ability: the row, its price in gold, the buy button and, in the same place, the free offer.
AbilityWidgets AbilityLine(RectTransform* panel, Ref<game::UpgradeMenu> self, int index, const char* name,
                           const char* caption, void (game::UpgradeMenu::*buy)()) {
    // Rows are 104 apart: indexes 0 to 3 start at 16, 120, 224 and 328 below the panel's top. The
    // panel's height of 440 is sized for four rows, so a fifth, starting at 432, needs a taller
    // panel.
    const float top = 16.0f + index * 104.0f;
    AbilityWidgets w{};
    w.row = garage::MakeAbilityRow(panel, name, caption, top, 350);
    w.bill = kit::Money(panel, std::string(name) + "Bill", "300", Vec2(0, 1), Vec2(385, -top - 22), 40,
                        Vec2(200, 56));
    engine::ui::Button* buyButton =
        kit::TextButton(panel, std::string("Get") + name, "+1", kit::Look::Positive, Vec2(1, 1),
                        Vec2(-20, -top - 10), Vec2(150, 84), [self, buy](Animator*) {
                            // The member pointer needs a plain object pointer on its left, hence
                            // get(). It lets one helper serve four abilities, each with its own
                            // purchase method.
                            if (self) (self.get()->*buy)();
                        });
    w.buy = &buyButton->gameObject();
    engine::ui::Button* freeButton =
        kit::TextButton(panel, std::string("Free") + name, "+1", kit::Look::Primary, Vec2(1, 1),
                        Vec2(-20, -top - 10), Vec2(150, 84), [self](Animator*) {
                            // Unlike the buy button, this passes nothing that tells which ability
                            // was pressed; all four rows call the same method.
                            if (self) self->GetFreeAbility();
                        });
    // Shifts the caption right to leave room for the video icon at the button's left edge.
    kit::CaptionOf(freeButton)->rectTransform()->anchoredPosition = Vec2(28, 2);
    kit::Icon(freeButton->GetComponent<RectTransform>(), "Video", "video", Vec2(0, 0.5f), Vec2(14, 0),
              Vec2(56, 56));
    w.free = &freeButton->gameObject();
    return w;
}

}  // namespace

engine::GameObject* BuildUpgradeScreen() {
    engine::ConstructionScope scope;  // the screen wakes once its fields are set
    RectTransform* root = RectTransform::Create(game::kUpgradeScreenKey);
    root->Stretch();
    // The menu is added before any widget, since the click handlers below capture a Ref to it.
    auto* menu = root->gameObject().AddComponent<game::UpgradeMenu>();
    Ref<game::UpgradeMenu> self = menu;
    const auto& captions = game::AbilityCaptions(engine::Language::English);

    menu->upgradeMenuHeaderText =
        kit::Title(root, "Header", game::UpgradeScreenHeader(engine::Language::English), Vec2(0.5f, 1),
                   Vec2(-30, -24), Vec2(600, 70));
    menu->nameText = kit::Label(root, "Name", "Bull Frog", 48, Vec2(0.5f, 1), Vec2(0, -100), Vec2(560, 60));
    menu->nameText->color = kOrange;

    kit::IconButton(root, "Back", "back", kit::Look::Dark, Vec2(0, 1), Vec2(24, -24), [self](Animator* a) {
        if (self) self->Back(a);
    });
    kit::IconButton(root, "Home", "home", kit::Look::Dark, Vec2(0, 1), Vec2(150, -24), [self](Animator* a) {
        if (self) self->Home(a);
    });

    garage::MoneyBox money = garage::MakeMoneyBox(root);
    menu->coinText = money.amount;
    menu->coinContainer = money.box;
    menu->arti1000 = money.badge;

    // The lines below pass 0 to 3 as row index. Each must pair its caption with the matching
    // purchase method, or a button would buy another ability than the one it stands beside.
    RectTransform* panel = kit::Panel("Abilities", root, Vec2(1, 0), Vec2(-24, 80), Vec2(740, 440));
    const AbilityWidgets speed =
        AbilityLine(panel, self, 0, "MaxSpeed", captions.maxSpeed, &game::UpgradeMenu::GetMaxSpeed);
    const AbilityWidgets accel =
        AbilityLine(panel, self, 1, "Accel", captions.accel, &game::UpgradeMenu::GetAccel);
    const AbilityWidgets stabil =
        AbilityLine(panel, self, 2, "Stabil", captions.stabil, &game::UpgradeMenu::GetStabil);
    const AbilityWidgets nos = AbilityLine(panel, self, 3, "Nos", captions.nos, &game::UpgradeMenu::GetNos);
    // From here the rows are spread over the menu's separate fields, several assignments to a
    // statement, joined by commas. A new ability needs its caption, bar, rank, bill, buy and free
    // fields all set here, before the construction scope closes.
    menu->maxSpeedText = speed.row.caption, menu->maxSpeedSlider = speed.row.bar,
    menu->maxSpeedRank = speed.row.rank;
    menu->accelerationText = accel.row.caption, menu->accelSlider = accel.row.bar,
    menu->accelRank = accel.row.rank;
    menu->stabilityText = stabil.row.caption, menu->stabilSlider = stabil.row.bar,
    menu->stabilRank = stabil.row.rank;
    menu->nosPowerText = nos.row.caption, menu->nosPowerSlider = nos.row.bar,
    menu->nosPowerRank = nos.row.rank;
    menu->maxSpeedBill = speed.bill, menu->accelBill = accel.bill, menu->stabilBill = stabil.bill,
    menu->nosBill = nos.bill;
    menu->getMaxSpeedBtn = speed.buy, menu->getAccelBtn = accel.buy, menu->getStabilBtn = stabil.buy,
    menu->getNosBtn = nos.buy;
    menu->freeMaxSpeed = speed.free, menu->freeAccel = accel.free, menu->freeStabil = stabil.free,
    menu->freeNos = nos.free;

    engine::ui::Button* video = kit::TextButton(root, "VideoAd", "+1000", kit::Look::Positive, Vec2(0, 0),
                                                Vec2(24, 80), Vec2(260, 100), [self](Animator* a) {
                                                    if (self) self->VideoFreeMoney(a);
                                                });
    kit::CaptionOf(video)->rectTransform()->anchoredPosition = Vec2(40, 2);
    kit::Icon(video->GetComponent<RectTransform>(), "Video", "video", Vec2(0, 0.5f), Vec2(22, 0),
              Vec2(60, 60));
    // The menu gets the whole button object, not just its caption, so it can act on the offer as
    // one piece.
    menu->videoAd = &video->gameObject();
    return &root->gameObject();
}

// Registers a function rather than a finished screen: nothing is built at this point, and each
// call of the function makes a new, independent screen.
void RegisterUpgradeScreen() {
    engine::Assets::Register(game::kUpgradeScreenKey, [] { return BuildUpgradeScreen(); });
}

}  // namespace content
