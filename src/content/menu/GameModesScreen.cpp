// The game-modes screen: three big cards, career, league and endless, with back and home.
#include "content/hud/HudIcons.h"
#include "content/menu/MenuScene.h"
#include "content/menu/ScreenButtons.h"
#include "content/ui/ScreenKit.h"
#include "menu/GameModesMenu.h"
#include "menu/MenuController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

using engine::Vec2;
using kit::Look;

// Needs scene.screens as the parent and scene.controller for the last line, so BuildMenuScene sets
// both before calling this.
void BuildGameModesScreen(MenuScene& scene) {
    engine::ui::RectTransform* screen = kit::Fill("GameModesMenu", scene.screens);
    auto* modes = screen->gameObject().AddComponent<game::GameModesMenu>();

    modes->gameModesHeaderText = kit::Title(screen, "Header", "GAME MODES");
    kit::IconButton(screen, "Back", "back", Look::Dark, Vec2(0, 1), Vec2(24, -24),
                    Calls(modes, &game::GameModesMenu::Back));
    kit::IconButton(screen, "Home", "home", Look::Dark, Vec2(0, 1), Vec2(148, -24),
                    Calls(modes, &game::GameModesMenu::Home));

    struct Card {
        const char* name;
        const char* caption;
        const char* icon;
        Look look;
        // Offset of the card's centre from the screen's centre. Cards are 360 wide, so Career
        // covers -580 to -220 and League -180 to 180, a gap of 40.
        float x;
        void (game::GameModesMenu::*op)(engine::Ref<engine::ui::Animator>);
        // Names the menu field that receives the card's caption, so a new mode needs a row in the
        // table but no new code in the loop.
        engine::Ref<engine::ui::Text> game::GameModesMenu::*label;
    };
    const Card cards[] = {
        {"Career", "CAREER", "flag", Look::Primary, -400, &game::GameModesMenu::CareerMenu,
         &game::GameModesMenu::careerText},
        {"League", "LEAGUE", "podium", Look::Secondary, 0, &game::GameModesMenu::LeagueMenu,
         &game::GameModesMenu::leagueText},
        {"Endless", "ENDLESS", "fuel", Look::Positive, 400, &game::GameModesMenu::EndlessMenu,
         &game::GameModesMenu::endlessText},
    };
    for (const Card& c : cards) {
        engine::ui::Button* button = kit::TextButton(screen, c.name, c.caption, c.look, Vec2(0.5f, 0.5f),
                                                     Vec2(c.x, -10), Vec2(360, 380), Calls(modes, c.op));
        engine::ui::Text* caption = kit::CaptionOf(button);
        // The caption sits low on the card, the icon above it.
        auto* rect = caption->gameObject().GetComponent<engine::ui::RectTransform>();
        // Measured from the bottom of the 380-high card, the caption takes 36 to 106. The icon,
        // centred 50 above the middle, takes 155 to 325, so the two stay apart.
        rect->Place(Vec2(0.5f, 0), Vec2(0, 36), Vec2(320, 70));
        caption->fontSize = 52;
        auto* face = button->gameObject().GetComponent<engine::ui::RectTransform>();
        // The race HUD's own pictures: the flag, the podium and the fuel can.
        kit::Icon(face, "Icon", "panel", Vec2(0.5f, 0.5f), Vec2(0, 50), Vec2(170, 170))->texture =
            HudIcon(c.icon);
        // Stores the caption in the field the row names: for League this sets modes->leagueText.
        modes->*c.label = caption;
    }
    // The screen starts hidden, and the controller gets the object by which it can be shown.
    screen->gameObject().SetActive(false);
    scene.controller->gameModesMenu = &screen->gameObject();
}

}  // namespace content
