// "UI_EndlessMenu": the two endless runs with their best scores, loaded by key into the menu.
#include "content/UiPalette.h"
#include "content/hud/HudIcons.h"
#include "content/menu/MenuScene.h"
#include "content/menu/ScreenButtons.h"
#include "content/trucks/TruckPictures.h"
#include "content/ui/ScreenKit.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/EndlessMenu.h"

namespace content {

namespace {

using engine::Vec2;
using engine::ui::RectTransform;
using engine::ui::Text;
using kit::Look;
using Op = void (game::EndlessMenu::*)(engine::Ref<engine::ui::Animator>);

// Makes a new screen on each call, with no parent of its own. Unlike the screens built into the
// menu scene, it is left active and is not recorded in the controller; the caller gets the object.
engine::GameObject* BuildEndlessScreen() {
    RectTransform* screen = engine::ui::RectTransform::Create("UI_EndlessMenu");
    screen->Stretch();
    auto* endless = screen->gameObject().AddComponent<game::EndlessMenu>();
    // The menu receives the set of truck pictures here and, further down, the image to show one
    // on.
    endless->monsterSPs = TruckPictures();

    kit::IconButton(screen, "Back", "back", Look::Dark, Vec2(0, 1), Vec2(24, -24),
                    Calls(endless, &game::EndlessMenu::Back));
    kit::IconButton(screen, "Home", "home", Look::Dark, Vec2(0, 1), Vec2(148, -24),
                    Calls(endless, &game::EndlessMenu::Home));
    endless->endlessHeaderText =
        kit::Title(screen, "Header", "SELECT ENDLESS MODE", Vec2(0.5f, 1), Vec2(0, -30), Vec2(600, 80));
    endless->objectiveText =
        kit::Label(screen, "Objective", "", 30, Vec2(0.5f, 1), Vec2(0, -120), Vec2(1000, 44));

    // Left: the player's truck and the upgrade button.
    RectTransform* you = kit::Panel("YouPanel", screen, Vec2(0, 0.5f), Vec2(40, -10), Vec2(380, 380));
    RectTransform* picture = kit::Box("YourTruck", you, Vec2(0.5f, 1), Vec2(0, -20), Vec2(340, 226));
    auto* image = picture->gameObject().AddComponent<engine::ui::Image>();
    image->preserveAspect = true;
    // The picture takes no pointer input, so it can't catch presses meant for something else.
    image->raycastTarget = false;
    // No texture is set here; choosing the picture is left to the menu.
    endless->monsterYouImg = image;
    endless->upgradeText =
        kit::CaptionOf(kit::TextButton(you, "Upgrade", "UPGRADE", Look::Secondary, Vec2(0.5f, 0), Vec2(0, 24),
                                       Vec2(300, 96), Calls(endless, &game::EndlessMenu::UpgradeYourCar)));

    // Right: one card per run, each with its best score.
    struct Card {
        const char* name;
        const char* caption;
        const char* icon;
        Look look;
        // Offset of the card's right edge from the screen's right edge. With cards 340 wide,
        // Offroad covers 740 to 400 units from that edge and Traffic 380 to 40, a gap of 20.
        float x;
        Op op;
        // A pointer to a member of the menu, so the table can name the field that receives this
        // card's score label and the loop needs no branch per run.
        engine::Ref<Text> game::EndlessMenu::*best;
    };
    const Card cards[] = {
        {"Offroad", "OFFROAD", "fuel", Look::Primary, -400, &game::EndlessMenu::OffroadForward,
         &game::EndlessMenu::bestOffroadText},
        {"Traffic", "TRAFFIC", "truck", Look::Positive, -40, &game::EndlessMenu::TrafficForward,
         &game::EndlessMenu::bestTrafficText},
    };
    for (const Card& c : cards) {
        engine::ui::Button* button = kit::TextButton(screen, c.name, c.caption, c.look, Vec2(1, 0.5f),
                                                     Vec2(c.x, -10), Vec2(340, 380), Calls(endless, c.op));
        Text* caption = kit::CaptionOf(button);
        // The caption moves to the top of the card, taking 20 to 84 of its 380 units, which frees
        // the middle for the icon and the bottom for the score.
        caption->gameObject().GetComponent<RectTransform>()->Place(Vec2(0.5f, 1), Vec2(0, -20),
                                                                   Vec2(300, 64));
        caption->fontSize = 48;
        auto* face = button->gameObject().GetComponent<RectTransform>();
        // The icon is made with the "panel" picture and at once given the HUD picture in its
        // place.
        kit::Icon(face, "Icon", "panel", Vec2(0.5f, 0.5f), Vec2(0, 30), Vec2(140, 140))->texture =
            HudIcon(c.icon);
        kit::Label(face, "BestCaption", "BEST", 26, Vec2(0.5f, 0), Vec2(0, 86), Vec2(280, 36));
        // Shows 0 until the menu writes a score into it.
        Text* best =
            kit::BigNumber(face, "Best", "0", Vec2(0.5f, 0), Vec2(0, 14), Vec2(280, 76), ui_palette::kGold);
        best->fontSize = 60;
        // The member is picked by the card: for Traffic this sets endless->bestTrafficText. The
        // dot binds tighter than ->*, so no brackets are needed.
        endless->*c.best = best;
    }
    return &screen->gameObject();
}

}  // namespace

// Only stores the builder under its key; the screen is made when that key is loaded. This has to
// run before the first load, and RegisterMenuScene takes care of it.
void RegisterEndlessScreen() {
    engine::Assets::Register("UI_EndlessMenu", [] { return BuildEndlessScreen(); });
}

}  // namespace content
