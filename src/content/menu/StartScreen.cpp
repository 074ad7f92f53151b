// The start screen: the game's name, Play, and the settings, daily gift and rating entries.
#include "content/menu/MenuScene.h"
#include "content/menu/ScreenButtons.h"
#include "content/ui/ScreenKit.h"
#include "menu/MenuController.h"
#include "menu/StartMenu.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

using engine::Vec2;
using engine::Vec4;
using kit::Look;

void BuildStartScreen(MenuScene& scene) {
    engine::ui::RectTransform* screen = kit::Fill("StartMenu", scene.screens);
    auto* start = screen->gameObject().AddComponent<game::StartMenu>();

    // The name, big, top left; the truck turns on the right.
    engine::ui::Text* title =
        kit::Title(screen, "GameTitle", "MUDLINE", Vec2(0, 1), Vec2(60, -50), Vec2(560, 130));
    title->fontSize = 110;
    title->color = Vec4(1.0f, 0.784f, 0.239f, 1.0f);
    title->outlineWidth = 6;
    title->shadowOffset = Vec2(0, -7);
    kit::Label(screen, "Tagline", "MONSTER TRUCK RACING", 30, Vec2(0, 1), Vec2(66, -182), Vec2(540, 40),
               engine::ui::TextAlign::Left);

    // The buttons keep clear of the bottom strip, where the banner shows.
    kit::TextButton(screen, "Play", "PLAY", Look::Primary, Vec2(0, 0.5f), Vec2(60, 25), Vec2(420, 130),
                    Calls(start, &game::StartMenu::Forward));
    kit::TextButton(screen, "Settings", "SETTINGS", Look::Secondary, Vec2(0, 0.5f), Vec2(60, -125),
                    Vec2(420, 90), Calls(start, &game::StartMenu::SettingsMenu));
    kit::TextButton(screen, "DailyGift", "DAILY GIFT", Look::Positive, Vec2(0, 0.5f), Vec2(60, -230),
                    Vec2(200, 90), Calls(start, &game::StartMenu::DailyChestMenu));
    kit::TextButton(screen, "Rate", "RATE US", Look::Secondary, Vec2(0, 0.5f), Vec2(280, -230), Vec2(200, 90),
                    Calls(start, &game::StartMenu::RateMenu));
    // The quick rating entry: a star in the top corner, next to the balance.
    kit::IconButton(screen, "RateStar", "star", Look::Dark, Vec2(1, 1), Vec2(-330, -24),
                    Calls(start, &game::StartMenu::RateFromMenu), 90);
    screen->gameObject().SetActive(false);  // the controller brings it in 1.5 s after the start
    scene.controller->startMenu = &screen->gameObject();
}

}  // namespace content
