/*
 * Lays out one panel holding a working button, a button that is not interactable, a button lying
 * under an image and an inactive panel, so a script can try each case. RegisterCheckScene hands
 * Build to the scene manager by name, and Build assembles the controls through Box, Label and
 * MakeButton. The working button keeps its count in the preferences, so a press shows both in the
 * label and in stored data.
 */
#include "app/CheckScene.h"

#include <string>

#include "content/UiPalette.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

using engine::Vec2;
using engine::Vec4;
namespace ui = engine::ui;
using namespace content::ui_palette;

ui::Image* Box(const std::string& name, ui::RectTransform* parent, Vec2 pos, Vec2 size, Vec4 color) {
    auto* rt = ui::RectTransform::Create(name, parent);
    rt->Place({0.5f, 0.5f}, pos, size);
    auto* image = rt->gameObject().AddComponent<ui::Image>();
    image->color = color;
    return image;
}

ui::Text* Label(const std::string& name, ui::RectTransform* parent, const std::string& text) {
    auto* rt = ui::RectTransform::Create(name, parent);
    rt->Stretch();
    auto* label = rt->gameObject().AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = 36;
    return label;
}

ui::Button* MakeButton(const std::string& name, ui::RectTransform* parent, Vec2 pos,
                       const std::string& caption) {
    ui::Image* image = Box(name, parent, pos, {320, 110}, kOrange);
    Label("Caption", image->gameObject().GetComponent<ui::RectTransform>(), caption);
    return image->gameObject().AddComponent<ui::Button>();
}

void Build() {
    ui::Canvas* canvas = ui::Canvas::Create("Canvas");
    ui::RectTransform* root = &canvas->rectTransform();
    ui::Image* panel = Box("Panel", root, {0, 0}, {1000, 560}, kPanel);
    auto* panelRect = panel->gameObject().GetComponent<ui::RectTransform>();

    ui::Text* status = Label("Status", panelRect, "Not pressed");
    // Replaces the stretch that Label set, so the text gets a fixed 900 by 80 box instead of
    // filling the panel.
    status->gameObject().GetComponent<ui::RectTransform>()->Place({0.5f, 1.0f}, {0, -60}, {900, 80});

    ui::Button* press = MakeButton("PressMe", panelRect, {-250, 40}, "PRESS");
    // The count continues from the stored value: with 4 stored, a press writes 5 and shows
    // "Pressed 5". The listener holds a plain pointer to the label, so the label must outlive the
    // button.
    press->onClick.AddListener([status] {
        int clicks = engine::Prefs::GetInt("scriptCheckClicks") + 1;
        engine::Prefs::SetInt("scriptCheckClicks", clicks);
        status->text = "Pressed " + std::to_string(clicks);
    });

    MakeButton("Disabled", panelRect, {250, 40}, "OFF")->interactable = false;

    MakeButton("Covered", panelRect, {-250, -140}, "UNDER");
    // Created after the button, with the same centre and a larger size, so it reaches 20 units
    // past the button's sides and 15 past its top and bottom.
    Box("Cover", panelRect, {-250, -140}, {360, 140}, kBlue);

    ui::Image* hidden = Box("HiddenPanel", panelRect, {250, -140}, {320, 110}, kBlue);
    hidden->gameObject().SetActive(false);
}

}  // namespace

void RegisterCheckScene() {
    engine::SceneManager::Register("ScriptCheck", Build);
}

}  // namespace app
