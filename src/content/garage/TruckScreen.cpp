/*
 * Builds the screen where the player looks through trucks, buys them and goes on to upgrade them.
 * A CarsMenu component on the root receives pointers to the texts, bars and buttons, and the
 * button callbacks lead back to it. Two other objects take input directly: the side arrows step
 * the CarContainer, and drags on the touch area turn the RotatePlatform. Widgets are filled with
 * starting text only; the component fields are the way to change them later.
 */
#include "content/garage/TruckScreen.h"

#include "content/UiPalette.h"
#include "content/garage/GaragePictures.h"
#include "content/garage/GarageWidgets.h"
#include "content/ui/ScreenIcons.h"
#include "content/ui/ScreenKit.h"
#include "garage/CarContainer.h"
#include "garage/CarsMenu.h"
#include "garage/GarageTexts.h"
#include "garage/RotatePlatform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content {

using namespace ui_palette;  // the screens' colours
using engine::Ref;
using engine::Vec2;
using engine::Vec4;
using engine::ui::Animator;
using engine::ui::RectTransform;

namespace {

// The lock wobbles when the player tries to go on with a truck not yet bought.
void AddLockWobble(engine::GameObject& lock) {
    auto* animator = lock.AddComponent<Animator>();
    // Runs on real time, so the wobble still plays if the game's time scale is 0.
    animator->unscaledTime = true;
    engine::ui::AnimationClip wobble;
    // The swings shrink from 14 to 4 degrees, and both tracks end at 0.36 s on their starting
    // values, so the lock comes back to rest after each play.
    wobble.Turn({{0.0f, 0}, {0.06f, 14}, {0.14f, -12}, {0.22f, 8}, {0.3f, -4}, {0.36f, 0}});
    wobble.Scale({{0.0f, 1.0f}, {0.1f, 1.15f}, {0.36f, 1.0f}});
    animator->AddTrigger("lock", wobble);
}

// A big arrow at the screen's side that steps the showroom.
engine::GameObject* Arrow(RectTransform* root, const std::string& name, bool next,
                          Ref<game::CarContainer> showroom) {
    engine::ui::Button* button = kit::IconButton(
        root, name, "back", kit::Look::Secondary, Vec2(0.5f, 0), Vec2(next ? 290.0f : -290.0f, 80),
        [showroom, next](Animator*) {
            // The arrow reaches the showroom through a Ref that may be empty by the time of a
            // click.
            if (!showroom) return;
            if (next)
                showroom->NextCar();
            else
                showroom->PreviousCar();
        },
        120);
    // The picture points back by default, so only the next arrow needs the half turn. If the
    // button has no child named "Icon", the turn is skipped and the arrow points the wrong way.
    if (engine::Transform* icon = next ? button->transform().Find("Icon") : nullptr)
        icon->SetLocalRotation(engine::math::Euler(0, 0, 180));  // the same chevron, pointing on
    return &button->gameObject();
}

}  // namespace

// Fills `parent` with the screen and also writes to `showroom`, which gets the two arrow objects
// at the end. The root is not deactivated here, unlike the daily gift's, so its visibility is left
// to the caller.
engine::GameObject* BuildTruckScreen(RectTransform* parent, game::CarContainer& showroom,
                                     game::RotatePlatform* platform) {
    engine::ConstructionScope scope;  // the screen wakes once its fields are set
    RectTransform* root = kit::Fill("CarsMenu", parent);
    auto* menu = root->gameObject().AddComponent<game::CarsMenu>();
    // Shared by the callbacks below, each of which tests it before calling the menu.
    Ref<game::CarsMenu> self = menu;
    const auto& captions = game::AbilityCaptions(engine::Language::English);
    const auto& words = game::TruckScreenWords(engine::Language::English);

    // Behind every widget: the touch area that turns the platform.
    RectTransform* touch = kit::Box("TurnArea", root, Vec2(0.5f, 0.5f), Vec2(0, 20), Vec2(560, 420));
    // Vec4(0) has zero alpha, so the area is invisible; the Image is there to give the pointer
    // something to hit.
    touch->gameObject().AddComponent<engine::ui::Image>()->color = Vec4(0);
    auto* events = touch->gameObject().AddComponent<engine::ui::EventTrigger>();
    Ref<game::RotatePlatform> turner = platform;
    events->onPointerDown.AddListener([turner](const engine::ui::PointerEventData&) {
        if (turner) turner->OnPointerDown();
    });
    // Only the horizontal part of the drag is passed on, since the platform is turned by sideways
    // swipes.
    events->onDrag.AddListener([turner](const engine::ui::PointerEventData& e) {
        if (turner) turner->OnDrag(e.screenDelta.x);
    });
    events->onPointerUp.AddListener([turner](const engine::ui::PointerEventData&) {
        if (turner) turner->OnPointerUp();
    });

    menu->carMenuHeaderText =
        kit::Title(root, "Header", words.header, Vec2(0.5f, 1), Vec2(-20, -24), Vec2(640, 70));
    // Starting text, to be replaced through nameText when a truck is shown.
    menu->nameText = kit::Label(root, "Name", "Bull Frog", 52, Vec2(0.5f, 1), Vec2(0, -104), Vec2(600, 64));
    menu->nameText->color = kOrange;

    kit::IconButton(root, "Back", "back", kit::Look::Dark, Vec2(0, 1), Vec2(24, -24), [self](Animator* a) {
        if (self) self->Back(a);
    });

    // The box object is kept as well as the amount, because the shake plays on the whole box and
    // not on the text.
    garage::MoneyBox money = garage::MakeMoneyBox(root);
    menu->coinText = money.amount;
    menu->coinContainer = money.box;
    menu->arti1000 = money.badge;
    engine::ui::Button* freeCoins =
        kit::TextButton(root, "FreeCoins", "+1000", kit::Look::Positive, Vec2(1, 1), Vec2(-24, -118),
                        Vec2(240, 84), [self](Animator* a) {
                            if (self) self->VideoFreeMoney(a);
                        });
    // Shifts the caption right to clear the video icon at the left edge.
    kit::CaptionOf(freeCoins)->rectTransform()->anchoredPosition = Vec2(36, 2);
    kit::Icon(freeCoins->GetComponent<RectTransform>(), "Video", "video", Vec2(0, 0.5f), Vec2(18, 0),
              Vec2(56, 56));
    menu->getFreeCoinBtn = &freeCoins->gameObject();

    // The abilities, at the left.
    RectTransform* abilities = kit::Panel("Abilities", root, Vec2(0, 0.5f), Vec2(24, 30), Vec2(420, 370));
    // These captions, the object names below and the rows[] indices further down share one order:
    // speed, acceleration, stability, nitro. Changing it in one place alone would put values under
    // the wrong caption.
    const char* names[4] = {captions.maxSpeed, captions.accel, captions.stabil, captions.nos};
    const char* objects[4] = {"MaxSpeed", "Accel", "Stabil", "Nos"};
    // The pointers are indeterminate until the loop fills them, so the fields can be wired only
    // after it.
    garage::AbilityRow rows[4];
    for (int i = 0; i < 4; ++i)
        rows[i] = garage::MakeAbilityRow(abilities, objects[i], names[i], 14.0f + i * 88.0f, 380);
    // Each ability hands over three parts: its caption, its bar and its digits. The bar redraws
    // its own cells when its value changes, but the digits need setting separately.
    menu->maxSpeedText = rows[0].caption, menu->maxSpeedSlider = rows[0].bar,
    menu->maxSpeedRank = rows[0].rank;
    menu->accelerationText = rows[1].caption, menu->accelSlider = rows[1].bar, menu->accelRank = rows[1].rank;
    menu->stabilityText = rows[2].caption, menu->stabilSlider = rows[2].bar, menu->stabilRank = rows[2].rank;
    menu->nosPowerText = rows[3].caption, menu->nosPowerSlider = rows[3].bar,
    menu->nosPowerRank = rows[3].rank;

    // The price with the lock above the buy and upgrade buttons, bottom centre.
    RectTransform* price = kit::Box("PriceBox", root, Vec2(0.5f, 0), Vec2(0, 184), Vec2(420, 90));
    engine::ui::Image* lock =
        garage::PictureBox(price, "Lock", "lock", Vec2(0, 0.5f), Vec2(40, 0), Vec2(64, 80));
    // The wobble sits on the lock object itself, so whoever holds kilitImg can find the Animator
    // there and fire "lock".
    AddLockWobble(lock->gameObject());
    menu->kilitImg = &lock->gameObject();
    // Set 40 to the right of centre to make room for the lock on the left.
    menu->carBill = kit::BigNumber(price, "Price", "0", Vec2(0.5f, 0.5f), Vec2(40, 0), Vec2(300, 84), kGold);

    // Buy and Upgrade have the same anchor, offset and size, so they cover each other exactly if
    // both are active. Both objects go to the menu so it can switch between them.
    engine::ui::Button* buy = kit::TextButton(root, "Buy", words.buy, kit::Look::Primary, Vec2(0.5f, 0),
                                              Vec2(0, 80), Vec2(320, 100), [self](Animator*) {
                                                  if (self) self->BuyCar();
                                              });
    menu->buyCarBtn = &buy->gameObject();
    menu->buyText = kit::CaptionOf(buy);
    engine::ui::Button* upgrade =
        kit::TextButton(root, "Upgrade", words.upgrade, kit::Look::Secondary, Vec2(0.5f, 0), Vec2(0, 80),
                        Vec2(320, 100), [self](Animator* a) {
                            if (self) self->Upgrade(a);
                        });
    menu->upgradeCarBtn = &upgrade->gameObject();
    menu->upgradeText = kit::CaptionOf(upgrade);

    // The way on, bottom right: an arrow for an owned truck, barred for a locked one.
    engine::ui::Button* forward = kit::IconButton(
        root, "Forward", "forward", kit::Look::Primary, Vec2(1, 0), Vec2(-40, 80),
        [self](Animator* a) {
            if (self) self->Forward(a);
        },
        150);
    // Looks the picture up by its child name; if that name changes in the kit, forwardBtnImg is
    // silently left unset.
    if (engine::Transform* icon = forward->transform().Find("Icon"))
        menu->forwardBtnImg = icon->gameObject().GetComponent<engine::ui::Image>();
    // The two looks for that picture, both loaded now so that a swap needs no lookup by name.
    menu->yesForwardSprite = ScreenIcon("forward");
    menu->noForwardSprite = GaragePicture("lockedForward");

    // The arrows are stored in the showroom and not in the menu, so the object they step also
    // holds them. They stand 290 units either side of the centre, level with Buy and Upgrade.
    showroom.previousCar = Arrow(root, "PreviousCar", false, &showroom);
    showroom.nextCar = Arrow(root, "NextCar", true, &showroom);
    return &root->gameObject();
}

}  // namespace content
