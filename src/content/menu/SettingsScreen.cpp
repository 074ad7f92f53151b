// The settings overlay: volume, language, graphics quality, and the privacy policy.
#include "content/UiPalette.h"
#include "content/menu/MenuScene.h"
#include "content/menu/ScreenButtons.h"
#include "content/ui/ScreenKit.h"
#include "menu/MenuController.h"
#include "menu/SettingsMenu.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content {

using engine::Vec2;
using engine::ui::RectTransform;
using kit::Look;

namespace {

using Op = void (game::SettingsMenu::*)(engine::Ref<engine::ui::Animator>);

// A slider to drag: a dark track, a blue fill and a round white handle.
engine::ui::Slider* VolumeSlider(RectTransform* parent, Vec2 position) {
    // The track is 44 high and the handle 60, so the handle stands out by 8 units above and below.
    RectTransform* track = kit::Box("VolumeSlider", parent, Vec2(0.5f, 1), position, Vec2(380, 44));
    kit::Rounded(track, ui_palette::kDark);
    RectTransform* area = kit::Fill("FillArea", track);
    RectTransform* fill = kit::Fill("Fill", area);
    // The fill and the handle ignore the pointer, so a press on either lands on the track, the
    // object that carries the slider.
    kit::Rounded(fill, ui_palette::kBlue)->raycastTarget = false;
    RectTransform* handle = kit::Box("Handle", area, Vec2(1, 0.5f), Vec2(0, 0), Vec2(60, 60));
    kit::Rounded(handle, ui_palette::kWhite)->raycastTarget = false;
    auto* slider = track->gameObject().AddComponent<engine::ui::Slider>();
    // The slider is given the two rectangles it moves as its value changes, so they must be made
    // before this.
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetRange(0, 1);
    // Starts at full volume without telling listeners, so building the screen doesn't count as a
    // change made by the player.
    slider->SetValueWithoutNotify(1);
    return slider;
}

}  // namespace

void BuildSettingsScreen(MenuScene& scene) {
    RectTransform* screen = kit::Fill("SettingsMenu", scene.overlays);
    kit::Backdrop(screen);
    auto* settings = screen->gameObject().AddComponent<game::SettingsMenu>();

    RectTransform* panel = kit::Panel("Panel", screen, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(820, 660));
    settings->settingsText =
        kit::Title(panel, "Header", "SETTINGS", Vec2(0.5f, 1), Vec2(0, -24), Vec2(640, 80));
    kit::IconButton(panel, "Close", "cross", Look::Negative, Vec2(1, 1), Vec2(-20, -20),
                    Calls(settings, &game::SettingsMenu::Close), 90);

    // The two are measured from different places: captions from the panel's left edge, values from
    // its centre line. In the 820-wide panel a 460-wide value box is therefore centred on 540 and
    // covers 310 to 770, clear of the captions, which end at 260.
    const float captionX = 40, valueX = 130;
    settings->volumeCaption = kit::Label(panel, "VolumeCaption", "VOLUME", 34, Vec2(0, 1),
                                         Vec2(captionX, -150), Vec2(220, 60), engine::ui::TextAlign::Left);
    // The slider is 44 high and the caption 60, so it starts 8 units lower to share the caption's
    // centre line at -180.
    settings->volumeSlider = VolumeSlider(panel, Vec2(valueX, -158));

    // A row of choices: the caption, then previous / the chosen value / next.
    auto row = [&](const char* name, const char* caption, float y, Op previous, Op next,
                   engine::Ref<engine::ui::Text>& captionField, engine::Ref<engine::ui::Text>& valueField) {
        captionField = kit::Label(panel, std::string(name) + "Caption", caption, 34, Vec2(0, 1),
                                  Vec2(captionX, y), Vec2(220, 60), engine::ui::TextAlign::Left);
        // Two buttons of 84 leave 292 of the 460 units between them, enough for the 270-wide
        // value.
        RectTransform* values = kit::Box(name, panel, Vec2(0.5f, 1), Vec2(valueX, y + 10), Vec2(460, 84));
        kit::TextButton(values, "Previous", "<", Look::Secondary, Vec2(0, 0.5f), Vec2(0, 0), Vec2(84, 84),
                        Calls(settings, previous));
        kit::TextButton(values, "Next", ">", Look::Secondary, Vec2(1, 0.5f), Vec2(0, 0), Vec2(84, 84),
                        Calls(settings, next));
        // Left empty for the menu to fill with the current choice. Both texts go out through
        // reference parameters, so each row fills its own pair of fields.
        valueField = kit::Label(values, "Value", "", 32, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(270, 70));
    };
    row("Language", "LANGUAGE", -250, &game::SettingsMenu::PreviousLanguage,
        &game::SettingsMenu::NextLanguage, settings->languageCaption, settings->languageText);
    row("Quality", "GRAPHICS", -350, &game::SettingsMenu::PreviousQuality, &game::SettingsMenu::NextQuality,
        settings->qualityCaption, settings->qualityText);

    // This button and the one below are placed from the panel's bottom edge: the lower covers 28
    // to 112 and this one 124 to 208, a gap of 12.
    settings->controlsText = kit::CaptionOf(kit::TextButton(panel, "Controls", "CONTROLS", Look::Primary,
                                                            Vec2(0.5f, 0), Vec2(0, 124), Vec2(420, 84),
                                                            Calls(settings, &game::SettingsMenu::Controls)));
    // The menu gets no reference to this caption, so the text given here is the one that stays.
    kit::TextButton(panel, "PrivacyPolicy", "PRIVACY POLICY", Look::Dark, Vec2(0.5f, 0), Vec2(0, 28),
                    Vec2(420, 84), Calls(settings, &game::SettingsMenu::PrivacyPolicy));
    // Called after the panel is made so that the page is drawn over it. The parent is the whole
    // screen, not the panel, which lets the page's backdrop cover everything.
    settings->controlsMenu = BuildControlsScreen(screen);
    screen->gameObject().SetActive(false);
    scene.controller->settingsMenu = &screen->gameObject();
}

}  // namespace content
