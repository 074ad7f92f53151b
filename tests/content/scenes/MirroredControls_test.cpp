// The left-handed switch mirrors every control layout's touch buttons (the steering arrows keep
// their order), and at 16:9 and 4:3 every
// button of every layout stays whole on the screen.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/scenes/RaceScenes.h"
#include "data/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "support/RaceFixture.h"

namespace {

using engine::GameObject;
using engine::ui::RectTransform;

class MirroredControlsTest : public testing_support::RaceTest {
  protected:
    void TearDown() override {
        // The override is set through a static call and the test ends at 1024x768, so the usual
        // size is put back for whatever test runs next.
        engine::Input::SetScreenSizeOverride(1280, 720);
        RaceTest::TearDown();
    }

    // Loads the time trial and lays every layout's buttons out: path "ContClassic/Brake" → bounds.
    std::map<std::string, engine::ui::UIRect> ButtonsOf(bool leftHanded, engine::ui::UIRect& screen) {
        // The switch is stored before the scene is loaded, and each call loads the scene again, so
        // the bounds returned belong to the setting asked for.
        engine::Prefs::SetInt(game::keys::kLeftHanded, leftHanded ? 1 : 0);
        content::RegisterRaceScenes(7);
        MakeData(game::DATA::Types::CAREER);
        engine::SceneManager::LoadScene("Level1");
        Frames(2);
        std::map<std::string, engine::ui::UIRect> out;
        GameObject* hud = GameObject::Find("GameUIElements", true);
        EXPECT_TRUE(hud);
        // ASSERT macros return without a value and can't be used in a function that returns a map,
        // hence the plain check and early return. The caller then gets an empty map and fails its
        // count of at least ten.
        if (!hud) return out;
        hud->SetActive(true);
        for (const char* layout : {"ContClassic", "ContAlternative", "ContGyro"}) {
            GameObject* group = GameObject::Find(layout, true);
            // One layout at a time is switched on, laid out, measured and switched off again.
            // Layout has to run after the switch, before any bounds are read.
            group->SetActive(true);
            engine().System<engine::ui::UI>().Layout();
            screen = hud->GetComponent<RectTransform>()->CanvasBounds();
            engine::Transform& t = group->transform();
            for (int i = 0; i < t.childCount(); ++i) {
                GameObject& button = t.GetChild(i)->gameObject();
                // Only direct children that carry a Button are recorded; other children of the
                // group are skipped.
                if (!button.GetComponent<engine::ui::Button>()) continue;
                out[std::string(layout) + "/" + button.name] =
                    button.GetComponent<RectTransform>()->CanvasBounds();
            }
            group->SetActive(false);
        }
        return out;
    }
};

TEST_F(MirroredControlsTest, EveryButtonMirroredAndOnScreenAtWideAndSquarerScreens) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The size is set before the scenes are loaded, so both the right-handed and the
        // left-handed buttons are measured on the same screen.
        engine::Input::SetScreenSizeOverride(w, h);
        engine::ui::UIRect screen;
        const auto right = ButtonsOf(false, screen);
        const auto left = ButtonsOf(true, screen);
        // Equal counts come first, because the lookup by name further down throws if the
        // right-handed map lacks a button.
        ASSERT_EQ(left.size(), right.size());
        EXPECT_GE(left.size(), 10u) << "four buttons in each button layout, two in the tilt one";
        const float middle = screen.center().x;
        for (const auto& [path, box] : left) {
            SCOPED_TRACE(path);
            // Half a unit of slack on each edge absorbs rounding in the layout.
            EXPECT_GE(box.min.x, screen.min.x - 0.5f);
            EXPECT_LE(box.max.x, screen.max.x + 0.5f);
            EXPECT_GE(box.min.y, screen.min.y - 0.5f);
            EXPECT_LE(box.max.y, screen.max.y + 0.5f);
            // The steering arrows keep their order: each takes the mirrored place of the other.
            std::string mirrorOf = path;
            // "ContClassic/Left" is looked up as "ContClassic/Right" and the other way round. The
            // slash in the test keeps out a name that merely ends in one of these words.
            if (path.ends_with("/Left"))
                mirrorOf.replace(mirrorOf.size() - 4, 4, "Right");
            else if (path.ends_with("/Right"))
                mirrorOf.replace(mirrorOf.size() - 5, 5, "Left");
            const engine::ui::UIRect& was = right.at(mirrorOf);
            // Both sides are signed distances from the middle. With the middle at 640, a button
            // centred at 100 must move to 1180: 1180 - 640 equals 640 - 100.
            EXPECT_NEAR(box.center().x - middle, middle - was.center().x, 0.5f) << "mirrored";
            EXPECT_NEAR(box.center().y, was.center().y, 0.5f);
        }
    }
}

TEST_F(MirroredControlsTest, AStoredSwitchOutOfRangeCountsAsOnWithAWarning) {
    // The value is stored before the load, so it is the scene's own set-up that meets the 7, takes
    // it as 1 and logs the warning checked at the end.
    engine::Prefs::SetInt(game::keys::kLeftHanded, 7);
    content::RegisterRaceScenes(7);
    MakeData(game::DATA::Types::CAREER);
    engine::SceneManager::LoadScene("Level1");
    Frames(2);
    GameObject* nitro = GameObject::Find("ContClassic/Nitro", true);
    ASSERT_TRUE(nitro);
    // An anchor of 0 is the left edge of the parent, so the value tells the side without depending
    // on screen size.
    EXPECT_FLOAT_EQ(nitro->GetComponent<RectTransform>()->anchorMin.x, 0) << "the nitro moved to the left";
    EXPECT_TRUE(engine::Log::Contains("Stored \"leftHanded\" = 7 is out of range, using 1"));
}

}  // namespace
