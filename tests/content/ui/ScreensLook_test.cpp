// The menu-side screens drawn for real: every label fits its script, and a picture of each can be
// written for a look (MUDLINE_TEST_SHOTS=DIR).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/ui/GameDataObject.h"
#include "content/ui/RaceScreens.h"
#include "data/DATA.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"
#include "support/PrefsFixture.h"

namespace content {
namespace {

class ScreensLookTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetEcho(false);
        engine::Prefs::Open(dir_.path());
        renderer().SetOffscreenSize(1280, 720);
    }
    // The engine goes down while the store is still open, so objects destroyed with it can still
    // reach their preferences.
    void TearDown() override {
        engine::Device::SetLanguageOverride("");
        EngineTest::TearDown();
        engine::Prefs::Close();
    }
    engine::Renderer& renderer() { return engine().System<engine::Renderer>(); }

    // Draws a frame; every shown label must be drawable in the language.
    void ExpectReadable(engine::GameObject* screen, const std::string& shot) {
        engine().System<engine::ui::UI>();
        Frames(60);  // amounts have counted up
        // The returned image is dropped. The call is made for the drawing itself, so that the
        // glyph counts read next come from labels that have been drawn.
        renderer().ReadPixels();
        // Without the true argument that the prefab tests pass, hidden labels are left out and
        // only those on show are checked.
        for (engine::ui::Text* text : screen->GetComponentsInChildren<engine::ui::Text>())
            EXPECT_EQ(text->missingGlyphs(), 0) << text->gameObject().Path() << ": " << text->text;
        if (const char* dir = std::getenv("MUDLINE_TEST_SHOTS"))
            renderer().Screenshot(std::string(dir) + "/" + shot);
    }

    // Googletest makes a new fixture object for each test, so no two tests share a store.
    testing_support::ScratchDir dir_;
};

TEST_F(ScreensLookTest, TheLoadingScreenAndTheNoAdsNoticeReadInEveryLanguage) {
    for (const char* lang : {"en", "tr"}) {
        SCOPED_TRACE(lang);
        // Set before the object is built, so labels that take their wording while waking already
        // get this language.
        engine::Device::SetLanguageOverride(lang);
        game::DATA* data = CreateGameDataObject();
        // Both canvases are dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(data->loadinCanvas && data->noAdsCanvas);
        data->loadinCanvas->SetActive(true);
        ExpectReadable(data->loadinCanvas.get(), std::string("loading_") + lang + ".png");
        // Hidden again before the notice is shown, so each picture holds one canvas.
        data->loadinCanvas->SetActive(false);
        data->noAdsCanvas->SetActive(true);
        ExpectReadable(data->noAdsCanvas.get(), std::string("noads_") + lang + ".png");
        // DATA allows one live copy and a second removes itself, so this one has to be gone before
        // the next language builds its own. The frame after it lets the removal finish.
        engine::Destroy(&data->gameObject());
        Frames(1);
    }
}

TEST_F(ScreensLookTest, TheRaceScreensReadInEveryLanguage) {
    for (const char* lang : {"en", "ru", "ja"}) {
        SCOPED_TRACE(lang);
        engine::Device::SetLanguageOverride(lang);
        // Pairs each builder with the name used in its picture file. The list compiles only while
        // all three builders share one signature, so a builder with other parameters needs a
        // wrapper.
        for (auto [build, name] :
             {std::pair{&BuildPauseScreen, "pause"}, std::pair{&BuildCareerResultScreen, "career"},
              std::pair{&BuildEndlessResultScreen, "endless"}}) {
            // Built as the asset service builds it, so the components wake with their fields set.
            engine::GameObject* screen = engine::Instantiate(build, nullptr);
            ExpectReadable(screen, std::string(name) + "_" + lang + ".png");
            // Removed before the next screen is built, or the two would be drawn on top of each
            // other.
            engine::Destroy(screen);
            Frames(1);
        }
    }
}

}  // namespace
}  // namespace content
