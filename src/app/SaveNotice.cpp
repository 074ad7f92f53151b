/*
 * Builds a banner on its own canvas showing the text the preferences store gives as its save
 * problem, or builds nothing when that text is empty. The canvas outlives scene loads, so it needs
 * its own ways to go away: the OK button and a component that watches the active scene. Both only
 * deactivate the canvas object, and nothing here destroys it.
 */
#include "app/SaveNotice.h"

#include <string>

#include "content/UiPalette.h"
#include "platform/core/Component.h"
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

namespace ui = engine::ui;
using namespace content::ui_palette;

// Hides the notice once the player has moved on from the screen it was shown over.
class CloseOnSceneChange : public engine::Component {
  public:
    std::string firstScene;

  protected:
    void Update() override {
        const bool onFirst = engine::SceneManager::ActiveSceneName() == firstScene;
        // The notice can be created before its scene is active, so a different scene name counts
        // as leaving only after firstScene has been seen once. Without seenFirst_ the first Update
        // could hide the notice before the player saw it.
        if (seenFirst_ && !onFirst) gameObject().SetActive(false);
        seenFirst_ |= onFirst;
    }

  private:
    bool seenFirst_ = false;
};

ui::RectTransform* Child(const std::string& name, ui::RectTransform* parent, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size) {
    auto* rt = ui::RectTransform::Create(name, parent);
    rt->Place(anchor, pos, size);
    return rt;
}

}  // namespace

void ShowSaveNoticeIfNeeded(const std::string& firstScene) {
    const std::string problem = engine::Prefs::SaveProblem();
    if (problem.empty()) return;
    ui::Canvas* canvas = ui::Canvas::Create("SaveNotice");
    canvas->sortingOrder = 1000;  // over every screen of the game
    engine::SceneManager::DontDestroyOnLoad(&canvas->gameObject());
    canvas->gameObject().AddComponent<CloseOnSceneChange>()->firstScene = firstScene;

    ui::RectTransform* panel = Child("Panel", &canvas->rectTransform(), {0.5f, 1.0f}, {0, -70}, {960, 110});
    panel->gameObject().AddComponent<ui::Image>()->color = kDark;
    ui::RectTransform* line = Child("Message", panel, {0.5f, 0.5f}, {-85, 0}, {700, 90});
    auto* text = line->gameObject().AddComponent<ui::Text>();
    text->text = problem;
    text->fontSize = 26;

    ui::RectTransform* ok = Child("SaveNoticeOk", panel, {1.0f, 0.5f}, {-80, 0}, {130, 80});
    ok->gameObject().AddComponent<ui::Image>()->color = kOrange;
    auto* caption = ui::RectTransform::Create("Caption", ok);
    caption->Stretch();
    caption->gameObject().AddComponent<ui::Text>()->text = "OK";
    engine::GameObject* root = &canvas->gameObject();
    // The lambda holds a plain pointer to the canvas object. The button sits below that object, so
    // a click can only come while the canvas is there.
    ok->gameObject().AddComponent<ui::Button>()->onClick.AddListener([root] { root->SetActive(false); });
}

}  // namespace app
