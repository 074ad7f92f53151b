// The controls page over the settings screen: the left-handed switch and the tilt calibration on
// the left, the key and gamepad bindings on the right.
#include "content/UiPalette.h"
#include "content/menu/MenuScene.h"
#include "content/menu/ScreenButtons.h"
#include "content/ui/ScreenKit.h"
#include "menu/ControlsMenu.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

using engine::Vec2;
using engine::ui::RectTransform;
using kit::Look;

namespace {

using Op = void (game::ControlsMenu::*)(engine::Ref<engine::ui::Animator>);
// Captions are 240 wide from x 40, so they end at 280 and leave 10 units before the values at 290.
constexpr float kCaptionX = 40, kValuesX = 290;

// Makes a left-aligned caption with no text yet; the caller keeps the result in a field of the
// menu. The anchor is the panel's top left corner, so y is negative and a lower row has a smaller
// y.
engine::Ref<engine::ui::Text> Caption(RectTransform* panel, const std::string& name, float y) {
    return kit::Label(panel, name, "", 30, Vec2(0, 1), Vec2(kCaptionX, y), Vec2(240, 60),
                      engine::ui::TextAlign::Left);
}

// Previous / value / next, as on the settings screen.
engine::Ref<engine::ui::Text> Stepper(RectTransform* panel, game::ControlsMenu* menu, const char* name,
                                      float y, Op less, Op more) {
    // The box is 80 high against the caption's 60, so it starts 10 units higher to share its
    // centre line: with y = -480 the caption runs from -480 to -540 and the box from -470 to -550,
    // both centred on -510.
    RectTransform* values = kit::Box(name, panel, Vec2(0, 1), Vec2(kValuesX, y + 10), Vec2(280, 80));
    kit::TextButton(values, "Previous", "<", Look::Secondary, Vec2(0, 0.5f), Vec2(0, 0), Vec2(80, 80),
                    Calls(menu, less));
    kit::TextButton(values, "Next", ">", Look::Secondary, Vec2(1, 0.5f), Vec2(0, 0), Vec2(80, 80),
                    Calls(menu, more));
    // The two 80-wide buttons leave 120 of the 280 units, room for this 110-wide label. Only the
    // label is returned, since the buttons already reach the menu through their handlers.
    return kit::Label(values, "Value", "", 30, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(110, 64));
}

// Builds one row per bound action and stores its three texts in the menu at the action's own
// index. The cast below needs the BoundAction values to run from 0 to kBoundActions - 1, and the
// menu's three arrays need as many entries.
void BindingRows(RectTransform* panel, game::ControlsMenu* menu) {
    // The height is written for six rows of 70. With the top at -190 the list ends at -610, which
    // leaves 50 units of the 660-high panel below it, so a change in the number of actions means a
    // new layout here.
    RectTransform* list = kit::Box("Bindings", panel, Vec2(1, 1), Vec2(-24, -190), Vec2(540, 6 * 70));
    // The handlers copy this reference and test it before use, so a press after the menu is gone
    // does nothing. Calls does the same for plain operations but has no place for the extra action
    // argument.
    engine::Ref<game::ControlsMenu> target = menu;
    for (int i = 0; i < game::kBoundActions; ++i) {
        const auto action = static_cast<game::BoundAction>(i);
        const auto at = static_cast<std::size_t>(i);
        RectTransform* row =
            kit::Box(game::ActionName(action), list, Vec2(0, 1), Vec2(0, -70.0f * i), Vec2(540, 64));
        menu->actionTexts[at] = kit::Label(row, "Action", "", 26, Vec2(0, 0.5f), Vec2(0, 0), Vec2(200, 56),
                                           engine::ui::TextAlign::Left);
        // Counted from the row's left edge, the action's name takes 0 to 200, the key button 210
        // to 370 and the pad button 380 to 540, with gaps of 10.
        auto* key = kit::TextButton(row, "Key", "", Look::Dark, Vec2(1, 0.5f), Vec2(-170, 0), Vec2(160, 64),
                                    [target, action](engine::ui::Animator* pressed) {
                                        if (target) target->ListenForKey(action, pressed);
                                    });
        // The button starts without text. Its caption is kept so that the menu can write the bound
        // key there.
        menu->keyTexts[at] = kit::CaptionOf(key);
        auto* pad = kit::TextButton(row, "Pad", "", Look::Dark, Vec2(1, 0.5f), Vec2(0, 0), Vec2(160, 64),
                                    [target, action](engine::ui::Animator* pressed) {
                                        if (target) target->ListenForPadButton(action, pressed);
                                    });
        menu->padTexts[at] = kit::CaptionOf(pad);
    }
}

}  // namespace

// Builds the page as a child of the settings screen and returns its object, hidden, for the caller
// to keep. BuildSettingsScreen calls this after making its own panel, so the page is drawn above
// that panel.
engine::GameObject* BuildControlsScreen(RectTransform* settingsScreen) {
    RectTransform* screen = kit::Fill("ControlsMenu", settingsScreen);
    kit::Backdrop(screen, 0.94f);  // the settings panel stays out of sight beneath
    // The component has to exist before the widgets, because the handlers refer to it and the
    // texts are stored in its fields.
    auto* menu = screen->gameObject().AddComponent<game::ControlsMenu>();

    RectTransform* panel = kit::Panel("Panel", screen, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(1200, 660));
    menu->headerText = kit::Title(panel, "Header", "CONTROLS", Vec2(0.5f, 1), Vec2(0, -24), Vec2(700, 80));
    kit::IconButton(panel, "Close", "cross", Look::Negative, Vec2(1, 1), Vec2(-20, -20),
                    Calls(menu, &game::ControlsMenu::Close), 90);

    // A switch: its caption, and a button showing ON or OFF.
    auto toggle = [&](const char* name, float y, Op flip, engine::Ref<engine::ui::Text>& caption,
                      engine::Ref<engine::ui::Text>& value) {
        // The two fields come in by reference, so the same steps fill a different pair of menu
        // fields for each switch.
        caption = Caption(panel, std::string(name) + "Caption", y);
        value = kit::CaptionOf(kit::TextButton(panel, name, "", Look::Secondary, Vec2(0, 1),
                                               Vec2(kValuesX, y + 10), Vec2(280, 80), Calls(menu, flip)));
    };
    // The left column steps down by 100 per row, from -180 to -580. The last stepper's box ends at
    // -650, just inside the 660-high panel.
    toggle("LeftHanded", -180, &game::ControlsMenu::ToggleLeftHanded, menu->leftHandedCaption,
           menu->leftHandedText);
    toggle("Ghosts", -280, &game::ControlsMenu::ToggleGhosts, menu->ghostsCaption, menu->ghostsText);

    menu->levelCaption = Caption(panel, "LevelCaption", -380);
    // The button and the level beside it fill the same width as the other rows: 290 to 450 for the
    // button, then 460 to 570 for the text.
    auto* set = kit::TextButton(panel, "SetLevel", "", Look::Primary, Vec2(0, 1), Vec2(kValuesX, -370),
                                Vec2(160, 80), Calls(menu, &game::ControlsMenu::SetLevel));
    menu->setLevelText = kit::CaptionOf(set);
    menu->levelText =
        kit::Label(panel, "Level", "", 30, Vec2(0, 1), Vec2(kValuesX + 170, -380), Vec2(110, 60));

    menu->sensitivityCaption = Caption(panel, "SensitivityCaption", -480);
    menu->sensitivityText = Stepper(panel, menu, "Sensitivity", -480, &game::ControlsMenu::LessSensitive,
                                    &game::ControlsMenu::MoreSensitive);
    menu->deadZoneCaption = Caption(panel, "DeadZoneCaption", -580);
    menu->deadZoneText = Stepper(panel, menu, "DeadZone", -580, &game::ControlsMenu::NarrowerDeadZone,
                                 &game::ControlsMenu::WiderDeadZone);

    // Anchored at the top right and 540 wide, the right column covers 636 to 1176 of the 1200-wide
    // panel, clear of the left column, which ends at 570.
    menu->bindingsCaption = kit::Label(panel, "BindingsCaption", "", 30, Vec2(1, 1), Vec2(-24, -120),
                                       Vec2(540, 56), engine::ui::TextAlign::Left);
    BindingRows(panel, menu);
    // Hidden as the last step, once the widgets are in place and the menu's fields are filled.
    screen->gameObject().SetActive(false);
    return &screen->gameObject();
}

}  // namespace content
