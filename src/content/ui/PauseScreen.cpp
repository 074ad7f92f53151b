/*
 * Builds the pause menu as one canvas: a backdrop, then a panel holding three control-layout cards
 * and a bottom row of buttons. The PauseMenu component is added before the cards and buttons,
 * because their click handlers are bound to it and its card and mark fields are filled as the
 * cards are made. A click goes from the kit's button to a handler that fires the press pulse and
 * then calls a PauseMenu method through a checked reference. Which mark shows is not decided here.
 */
#include <functional>
#include <string>

#include "content/UiPalette.h"
#include "content/ui/RaceScreens.h"
#include "content/ui/ScreenKit.h"
#include "data/Localized.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/PauseMenu.h"

namespace content {

using namespace ui_palette;  // the screens' colours
using engine::Vec2;
using engine::Vec4;
using engine::ui::RectTransform;

namespace {

// These tables list their translations in one shared language order, French first and Turkish
// last, and a new entry has to keep it. Now() picks the text while the screen is being built.
const game::Localized kPaused{"PAUSED",
                              {"PAUSE", "PAUSE", "JEDA", "PAUSADO", "ПАУЗА", "PAUSA", "DURAKLATILDI"}};
const game::Localized kControls{
    "CONTROLS", {"COMMANDES", "STEUERUNG", "KONTROL", "CONTROLES", "УПРАВЛЕНИЕ", "CONTROLES", "KONTROLLER"}};
const game::Localized kResume{
    "RESUME", {"REPRENDRE", "WEITER", "LANJUTKAN", "CONTINUAR", "ПРОДОЛЖИТЬ", "CONTINUAR", "DEVAM"}};
const game::Localized kClassic{
    "CLASSIC", {"CLASSIQUE", "KLASSISCH", "KLASIK", "CLÁSSICO", "КЛАССИКА", "CLÁSICO", "KLASİK"}};
const game::Localized kAlternative{
    "ALTERNATIVE",
    {"ALTERNATIF", "ALTERNATIV", "ALTERNATIF", "ALTERNATIVO", "АЛЬТЕРНАТИВА", "ALTERNATIVO", "ALTERNATİF"}};
const game::Localized kTilt{"TILT",
                            {"INCLINAISON", "NEIGEN", "MIRINGKAN", "INCLINAR", "НАКЛОН", "INCLINAR", "EĞ"}};

// A small picture of where a layout puts its buttons on the screen.
void Sketch(RectTransform* card, int layout) {
    RectTransform* screen = kit::Box("Sketch", card, Vec2(0.5f, 1), Vec2(0, -18), Vec2(150, 84));
    // The sketch's shapes opt out of pointer hits, leaving the press to the card's own hit area.
    kit::Rounded(screen, Vec4(1, 1, 1, 0.12f))->raycastTarget = false;
    auto dot = [screen](const char* name, Vec2 anchor, Vec2 at, const Vec4& colour) {
        kit::Rounded(kit::Box(name, screen, anchor, at, Vec2(26, 26)), colour)->raycastTarget = false;
    };
    // A box's pivot sits on its anchor, so offsets run inwards from the corner: positive x from
    // the left, negative x from the right. A 26-wide dot at x = 8 ends at 34, and its neighbour at
    // 40 leaves a gap of 6; -8 and -40 mirror this on the right.
    const Vec2 bl(0, 0), br(1, 0);
    if (layout == 0) {
        dot("Left", bl, Vec2(8, 8), kBlue);
        dot("Right", bl, Vec2(40, 8), kBlue);
        dot("Brake", br, Vec2(-40, 8), kRed);
        dot("Nitro", br, Vec2(-8, 8), kOrange);
    } else if (layout == 1) {
        dot("Left", bl, Vec2(8, 8), kBlue);
        dot("Right", br, Vec2(-8, 8), kBlue);
        dot("Brake", bl, Vec2(8, 44), kRed);
        dot("Nitro", br, Vec2(-8, 44), kOrange);
    } else {
        dot("Brake", bl, Vec2(8, 8), kRed);
        dot("Nitro", br, Vec2(-8, 8), kOrange);
        RectTransform* phone = kit::Box("Phone", screen, Vec2(0.5f, 0.5f), Vec2(0, 4), Vec2(56, 30));
        kit::Rounded(phone, kWhite)->raycastTarget = false;
        phone->transform().SetLocalRotation(engine::math::Euler(0, 0, 18));
    }
}

// One layout choice: a card that grows and shows its green mark when chosen.
engine::GameObject* Choice(RectTransform* parent, const std::string& name, const std::string& caption,
                           float x, int layout, std::function<void()> choose, engine::GameObject*& mark) {
    // The card's handler fires the pulse itself, so `choose` has to be the bare action; passing
    // one that also pulses would trigger it twice.
    engine::ui::Button* card =
        kit::TextButton(parent, name, caption, kit::Look::Secondary, Vec2(0.5f, 0.5f), Vec2(x, 20),
                        Vec2(200, 170), [choose](engine::ui::Animator* pressed) {
                            if (pressed) pressed->SetTrigger("tikla");
                            choose();
                        });
    RectTransform* face = card->gameObject().GetComponent<RectTransform>();
    // The caption sits under the sketch.
    if (engine::ui::Text* label = kit::CaptionOf(card)) {
        // TextButton centres its caption and sizes it from the button's height, here 170 * 0.42 =
        // 71.4. That would cover the sketch, so the label is moved to the bottom edge and set to
        // 28.
        auto* r = label->gameObject().GetComponent<RectTransform>();
        r->Place(Vec2(0.5f, 0), Vec2(0, 10), Vec2(184, 40));
        label->fontSize = 28;
    }
    Sketch(face, layout);
    // Anchored to the top right corner with a positive offset, the mark sticks out of the card by
    // 16 units on both sides.
    RectTransform* green = kit::Box("Green", face, Vec2(1, 1), Vec2(16, 16), Vec2(52, 52));
    kit::Rounded(green, kGreen)->raycastTarget = false;
    kit::Icon(green, "Check", "check", Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(34, 34));
    mark = &green->gameObject();
    return &face->gameObject();
}

}  // namespace

engine::GameObject* BuildPauseScreen() {
    engine::ui::Canvas* canvas = kit::ScreenCanvas("PauseMenu");
    RectTransform* root = &canvas->rectTransform();
    auto* menu = canvas->gameObject().AddComponent<game::PauseMenu>();
    // The handlers keep this reference instead of the raw pointer and test it on each click, so an
    // empty reference turns the click into a no-op.
    engine::Ref<game::PauseMenu> self = menu;
    // Turns a PauseMenu method into a plain action without arguments, the form both Choice and
    // `tap` accept.
    auto call = [self](void (game::PauseMenu::*f)()) {
        return [self, f] {
            if (self) (self.get()->*f)();
        };
    };

    kit::Backdrop(root);
    RectTransform* panel = kit::Panel("Panel", root, Vec2(0.5f, 0.5f), Vec2(0, 10), Vec2(860, 560));
    kit::Title(panel, "Title", kPaused.Now(), Vec2(0.5f, 1), Vec2(0, -20), Vec2(700, 80));
    kit::Label(panel, "ControlsHeader", kControls.Now(), 28, Vec2(0.5f, 1), Vec2(0, -104), Vec2(600, 36))
        ->color = kGold;

    // One variable serves all three cards: each Choice call overwrites it, so it must be copied
    // into the menu's field before the next call.
    engine::GameObject* mark = nullptr;
    // Cards are 200 wide and their centres 250 apart, which leaves gaps of 50. The outer edges lie
    // at -350 and 350, inside the 860-wide panel's -430 to 430.
    menu->conClassic =
        Choice(panel, "Classic", kClassic.Now(), -250, 0, call(&game::PauseMenu::SetClassic), mark);
    menu->greenClassic = mark;
    menu->conAlternative =
        Choice(panel, "Alternative", kAlternative.Now(), 0, 1, call(&game::PauseMenu::SetAlternative), mark);
    menu->greenAlternative = mark;
    menu->conGyro = Choice(panel, "Gyro", kTilt.Now(), 250, 2, call(&game::PauseMenu::SetGyro), mark);
    menu->greenGyro = mark;

    // Adds the press pulse to an action for the bottom buttons. The animator may be null, in which
    // case the action still runs.
    auto tap = [](std::function<void()> action) {
        return [action](engine::ui::Animator* pressed) {
            if (pressed) pressed->SetTrigger("tikla");
            action();
        };
    };
    // Home spans 40 to 150 at the default size of 110, so Restart at 170 follows after a gap of
    // 20. Resume hangs from the right corner and spans 440 to 820.
    kit::IconButton(panel, "Home", "home", kit::Look::Secondary, Vec2(0, 0), Vec2(40, 36),
                    tap(call(&game::PauseMenu::Home)));
    kit::IconButton(panel, "Restart", "restart", kit::Look::Negative, Vec2(0, 0), Vec2(170, 36),
                    tap(call(&game::PauseMenu::Restart)));
    kit::TextButton(panel, "Resume", kResume.Now(), kit::Look::Primary, Vec2(1, 0), Vec2(-40, 36),
                    Vec2(380, 110), tap(call(&game::PauseMenu::Resume)));
    return &canvas->gameObject();
}

}  // namespace content
