// "UI_CareerMenu": the career briefing, loaded by key into the menu, with its well-done overlay.
#include "content/UiPalette.h"
#include "content/menu/MenuScene.h"
#include "content/menu/ModePictures.h"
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
#include "progression/CareerMenu.h"

namespace content {

namespace {

using engine::Vec2;
using engine::ui::RectTransform;
using engine::ui::Text;
using kit::Look;

// Makes an image that keeps its proportions and lets presses through to what lies behind. It has
// no texture yet; the pictures made with it are stored in the component's fields for that.
engine::ui::Image* Picture(RectTransform* parent, const std::string& name, Vec2 anchor, Vec2 position,
                           Vec2 size) {
    RectTransform* r = kit::Box(name, parent, anchor, position, size);
    auto* image = r->gameObject().AddComponent<engine::ui::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// Builds the overlay and passes its texts to the component. The header has its wording already,
// whereas the info and the gift caption are empty and the gift reads "+0" until they are written.
void BuildWellDone(game::CareerMenu& career, RectTransform* screen) {
    RectTransform* overlay = kit::Fill("WellDoneMenu", screen);
    kit::Backdrop(overlay, 0.7f);
    RectTransform* panel = kit::Panel("Panel", overlay, Vec2(0.5f, 0.5f), Vec2(0, 20), Vec2(900, 600));
    career.wellDoneHeaderText = kit::Title(panel, "Header", "WELL DONE", Vec2(0.5f, 1), Vec2(0, -24));
    career.wellDoneHeaderText->color = ui_palette::kGreen;
    Text* info = kit::Label(panel, "Info", "", 28, Vec2(0.5f, 1), Vec2(0, -110), Vec2(820, 140));
    // The info can be longer than one line, so it wraps within its 820 by 140 box.
    info->wrap = true;
    career.wellDoneInfoText = info;
    kit::Icon(panel, "Coin", "coin", Vec2(0.5f, 0.5f), Vec2(-150, -30), Vec2(90, 90));
    career.wellGiftText = kit::BigNumber(panel, "Gift", "+0", Vec2(0.5f, 0.5f), Vec2(60, -30), Vec2(340, 110),
                                         ui_palette::kGold);
    career.wellGiftInfoText =
        kit::Label(panel, "GiftCaption", "", 30, Vec2(0.5f, 0), Vec2(0, 150), Vec2(760, 44));
    // Calls turns the component and one of its methods into a button handler; the other buttons on
    // this screen are connected the same way.
    kit::IconButton(panel, "WellDone", "check", Look::Positive, Vec2(0.5f, 0), Vec2(0, 20),
                    Calls(&career, &game::CareerMenu::WellDone), 100);
    // Starts hidden; the component keeps the overlay's root and can show the whole group by
    // activating it.
    overlay->gameObject().SetActive(false);
    career.wellDoneMenu = &overlay->gameObject();
}

// The root is a bare rectangle and not a canvas, so it has to be put under one, where Stretch
// makes it fill its parent. The component is added first because the remaining steps store widgets
// and pictures in it.
engine::GameObject* BuildCareerScreen() {
    RectTransform* screen = engine::ui::RectTransform::Create("UI_CareerMenu");
    screen->Stretch();
    auto* career = screen->gameObject().AddComponent<game::CareerMenu>();
    career->monsterSPs = TruckPictures();
    // The four mode pictures are looked up by name here and given to the component as a set, so
    // that levelImg can be switched between them. Note that offroadRaceSP takes the picture named
    // "rival".
    career->offroadSP = ModePicture("offroad");
    career->pistSP = ModePicture("circuit");
    career->trafficSP = ModePicture("traffic");
    career->offroadRaceSP = ModePicture("rival");

    kit::IconButton(screen, "Back", "back", Look::Dark, Vec2(0, 1), Vec2(24, -24),
                    Calls(career, &game::CareerMenu::Back));
    kit::IconButton(screen, "Home", "home", Look::Dark, Vec2(0, 1), Vec2(148, -24),
                    Calls(career, &game::CareerMenu::Home));
    career->careerHeaderText =
        kit::Title(screen, "Header", "CAREER", Vec2(0.5f, 1), Vec2(0, -30), Vec2(600, 80));

    // Left: the level and its mode.
    RectTransform* level = kit::Panel("LevelPanel", screen, Vec2(0, 0.5f), Vec2(40, 10), Vec2(580, 470));
    career->levelText = kit::Label(level, "Level", "LEVEL 1", 48, Vec2(0.5f, 1), Vec2(0, -16), Vec2(540, 64));
    career->levelText->color = ui_palette::kGold;
    career->levelImg = Picture(level, "ModePicture", Vec2(0.5f, 1), Vec2(0, -86), Vec2(540, 236));
    // This header and the info under it are placed from the panel's bottom: the info covers 14 to
    // 90 and the header 92 to 140. The picture above ends 148 from the bottom, which leaves 8
    // units free.
    career->objectiveHeaderText =
        kit::Label(level, "ObjectiveHeader", "", 32, Vec2(0.5f, 0), Vec2(0, 92), Vec2(540, 48));
    Text* info = kit::Label(level, "ObjectiveInfo", "", 24, Vec2(0.5f, 0), Vec2(0, 14), Vec2(540, 76));
    info->wrap = true;
    career->objectiveInfoText = info;

    // Right: the rivals, the player's truck and the time box.
    RectTransform* rivals = kit::Panel("RivalsPanel", screen, Vec2(1, 0.5f), Vec2(-40, 130), Vec2(600, 200));
    career->rivalsHeaderText =
        kit::Label(rivals, "RivalsHeader", "RIVALS", 32, Vec2(0.5f, 1), Vec2(0, -10), Vec2(560, 44));
    // Both arrays are read with the same index, so rival k + 1 gets the image and the name field
    // of the same number.
    engine::Ref<engine::ui::Image>* images[] = {&career->monster1img, &career->monster2img,
                                                &career->monster3img};
    engine::Ref<Text>* names[] = {&career->monster1Text, &career->monster2Text, &career->monster3Text};
    for (int k = 0; k < 3; ++k) {
        // Pictures are 180 wide and stand at -190, 0 and 190 around the panel's middle, leaving
        // gaps of 10. The 44 units below them are for the names.
        engine::ui::Image* picture = Picture(rivals, "Rival" + std::to_string(k + 1), Vec2(0.5f, 0),
                                             Vec2(-190.0f + 190 * k, 44), Vec2(180, 110));
        // The name is attached to the picture's rectangle and hangs 36 below its lower edge. Being
        // 34 high, it ends 2 units under the picture and stays with it if the picture is moved.
        auto* rect = picture->gameObject().GetComponent<RectTransform>();
        *names[k] = kit::Label(rect, "Name", "", 24, Vec2(0.5f, 0), Vec2(0, -36), Vec2(180, 34));
        *images[k] = picture;
    }

    // The time box takes the right 280 units from -40 to -320, so this panel ends at -340 with a
    // gap of 20. Its left side at -640 lines up with the rivals panel, which is 600 wide.
    RectTransform* you = kit::Panel("YouPanel", screen, Vec2(1, 0.5f), Vec2(-340, -75), Vec2(300, 180));
    kit::Label(you, "YouHeader", "YOU", 28, Vec2(0.5f, 1), Vec2(0, -8), Vec2(260, 36));
    career->monsterYouImg = Picture(you, "YourTruck", Vec2(0.5f, 0), Vec2(0, 6), Vec2(240, 130));

    RectTransform* time = kit::Panel("TimeBox", screen, Vec2(1, 0.5f), Vec2(-40, -75), Vec2(280, 180));
    career->timeHeaderText =
        kit::Label(time, "TimeHeader", "TIME", 30, Vec2(0.5f, 1), Vec2(0, -12), Vec2(240, 40));
    career->timeText = kit::BigNumber(time, "Time", "", Vec2(0.5f, 0), Vec2(0, 24), Vec2(250, 90));
    // Replaces the size that BigNumber chose, so the time is set at 64 in its 250 wide box.
    career->timeText->fontSize = 64;
    // The whole box is handed over, not just the number, so hiding it takes the caption and the
    // frame along.
    career->timeContainer = &time->gameObject();

    // Bottom right: upgrade, and the big way into the race (the bottom strip stays free for the banner).
    career->upgradeText = kit::CaptionOf(kit::TextButton(screen, "Upgrade", "UPGRADE", Look::Secondary,
                                                         Vec2(1, 0), Vec2(-410, 80), Vec2(260, 100),
                                                         Calls(career, &game::CareerMenu::UpgradeYourCar)));
    // The button reads START but calls Forward. Its left side is at -380, which leaves 30 units to
    // the upgrade button ending at -410.
    kit::TextButton(screen, "Start", "START", Look::Primary, Vec2(1, 0), Vec2(-40, 80), Vec2(340, 110),
                    Calls(career, &game::CareerMenu::Forward));

    // Comes last so that the overlay lies above the panels and buttons built before it.
    BuildWellDone(*career, screen);
    return &screen->gameObject();
}

}  // namespace

// Stores a factory under the key and builds nothing yet; the screen is made when the factory is
// called.
void RegisterCareerScreen() {
    engine::Assets::Register("UI_CareerMenu", [] { return BuildCareerScreen(); });
}

}  // namespace content
