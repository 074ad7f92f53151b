// The built menu scene: its parts are wired, and each way back from a race opens the right screen.
#include "content/menu/MenuScene.h"

#include <gtest/gtest.h>

#include "data/DATA.h"
#include "menu/MenuController.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace content {
namespace {

using engine::GameObject;

// Every test gets its own engine with the menu scene freshly loaded, and works on `data_`, which
// is fetched once that scene is up. When the scene leaves no DATA behind, the ASSERT in SetUp
// keeps the test body from running, so the bodies use `data_` without a check.
class MenuSceneTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetEcho(false);
        engine::Prefs::Close();
        // The career test compares a label with the English "LEVEL 2", so the language must be
        // fixed before the scene writes its texts.
        engine::Device::SetLanguageOverride("en");
        RegisterMenuScene();
        engine::SceneManager::LoadScene("MainMenu");
        Frames(2);
        data_ = game::DATA::I();
        ASSERT_NE(data_, nullptr);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Prefs::Close();
        engine::Device::SetLanguageOverride("");
    }
    // Asks for the menu again and steps until the loading screen has gone (or a time limit).
    bool ReturnToMenu(void (game::DATA::*open)()) {
        (data_->*open)();
        // The loop below ends as soon as the canvas is inactive, so the request first gets time to
        // bring it up. Without this wait a canvas not yet shown would pass for one already gone,
        // and the test would look at the old menu.
        Seconds(0.6);
        for (int i = 0; i < 600 && data_->loadinCanvas->activeSelf(); ++i) Frames(1);
        // False when the canvas is still up after 600 frames, which the caller's ASSERT turns into
        // a failure rather than an endless wait.
        return !data_->loadinCanvas->activeSelf();
    }
    std::string Label(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
        // A missing object or label yields a text with its path in it, so the comparison fails
        // with a readable message instead of a null access.
        return text ? text->text : "<missing " + path + ">";
    }
    game::DATA* data_ = nullptr;
};

TEST_F(MenuSceneTest, EveryPartIsWired) {
    game::MenuController* menu = game::MenuController::I();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->startMenu && menu->gameModesMenu && menu->settingsMenu && menu->rateMenu);
    EXPECT_TRUE(menu->screenContainer && menu->animCamera && menu->menuTheme);
    for (const char* state : {"StartMenuCam", "CarsMenuCam", "GameModesMenuCam", "UpgradeMenuCam"})
        EXPECT_TRUE(menu->animCamera->HasTrigger(state)) << state;
    EXPECT_TRUE(engine::Assets::IsRegistered("UI_CareerMenu"));
    EXPECT_TRUE(engine::Assets::IsRegistered("UI_EndlessMenu"));
    EXPECT_NE(GameObject::Find("CarPlatform"), nullptr);
    EXPECT_NE(GameObject::Find("DisplayMonster0"), nullptr) << "the current truck stands on the platform";
}

TEST_F(MenuSceneTest, TheCameraGlidesToEachStateAndBack) {
    game::MenuController* menu = game::MenuController::I();
    engine::Transform& camera = menu->animCamera->transform();
    const engine::Vec3 home = camera.position();
    const engine::Vec3 homeForward = camera.forward();
    // StartMenuCam has to stay last: the checks after the loop compare the camera with the pose it
    // had before the first move.
    for (const char* state : {"CarsMenuCam", "GameModesMenuCam", "UpgradeMenuCam", "StartMenuCam"}) {
        SCOPED_TRACE(state);
        const engine::Vec3 from = camera.position();
        menu->SetCameraState(state);
        Seconds(0.4);
        const engine::Vec3 halfway = camera.position();
        EXPECT_GT(glm::length(halfway - from), 0.1f) << "a glide, not a cut";
        // With the 0.4 s above, each view has one second to settle before the truck is looked for
        // and the next glide begins.
        Seconds(0.6);
        // Whatever the view, the truck on its platform stays in sight.
        const engine::Vec3 toTruck = glm::normalize(engine::Vec3(0, 1, 0) - camera.position());
        // A dot product of 0.8 allows about 37 degrees between the view direction and a point one
        // unit above the origin.
        EXPECT_GT(glm::dot(camera.forward(), toTruck), 0.8f);
    }
    EXPECT_LT(glm::length(camera.position() - home), 1e-3f);
    EXPECT_GT(glm::dot(camera.forward(), homeForward), 0.9999f) << "no turn the long way round";
}

TEST_F(MenuSceneTest, BackFromACareerRaceTheBriefingOfTheNextLevelOpens) {
    // The level is set before the return, because the briefing is filled on the way in and its
    // label must show this number.
    data_->SetCareerLevel(2);  // level 1 was passed
    ASSERT_TRUE(ReturnToMenu(&game::DATA::OpenMainMenuFromCareer));
    game::MenuController* menu = game::MenuController::I();
    EXPECT_EQ(menu->assignedKey, "UI_CareerMenu");
    EXPECT_EQ(Label("LevelPanel/Level"), "LEVEL 2");
    EXPECT_EQ(Label("Rival1/Name"), "Dino");
    EXPECT_FALSE(menu->startMenu->activeSelf());
    // The start screen comes in after 1.5 s on the ordinary way back, as the endless test checks,
    // so two seconds outlast it.
    Seconds(2);
    EXPECT_FALSE(menu->startMenu->activeSelf()) << "no entrance under the briefing";
}

TEST_F(MenuSceneTest, BackFromALeagueRaceTheLeagueScreenIsInBeforeTheLoaderLeaves) {
    if (!engine::Assets::IsRegistered("UI_LeagueMenu"))
        engine::Assets::Register("UI_LeagueMenu", [] { return GameObject::Create("UI_LeagueMenu"); });
    data_->OpenMainMenuFromLeague();
    bool sawLoaderWithoutScreen = false;
    // The first 40 frames run even with the canvas inactive, so a loader that is slow to appear
    // does not end the loop. After that it lasts as long as the loader, up to 600 frames.
    for (int i = 0; i < 600 && (data_->loadinCanvas->activeSelf() || i < 40); ++i) {
        Frames(1);
        // Fetched anew in each frame, because loading the scene replaces the controller and a kept
        // pointer would go stale.
        game::MenuController* menu = game::MenuController::I();
        if (!menu || engine::SceneManager::ActiveSceneName() != "MainMenu") continue;
        if (!menu->assignedUI) {
            EXPECT_TRUE(data_->loadinCanvas->activeSelf()) << "the loader waits for the league screen";
            sawLoaderWithoutScreen = true;
        }
        EXPECT_FALSE(menu->startMenu->activeSelf());
        EXPECT_FALSE(menu->gameModesMenu->activeSelf());
    }
    // Proves that the check inside the loop ran at least once; otherwise the test could pass
    // without having seen the loader wait.
    EXPECT_TRUE(sawLoaderWithoutScreen);
    EXPECT_FALSE(data_->loadinCanvas->activeSelf());
    EXPECT_EQ(game::MenuController::I()->assignedKey, "UI_LeagueMenu");
}

TEST_F(MenuSceneTest, BackFromAnEndlessRunTheStartScreenComesAfterOneAndAHalfSeconds) {
    data_->didComeBackFromCareer = true;
    data_->OpenMainMenu();  // clears both flags
    for (int i = 0; i < 600 && engine::SceneManager::ActiveSceneName() == "MainMenu" &&
                    game::MenuController::I() && game::MenuController::I()->canShowNowScene;
         ++i)
        Frames(1);  // until the old menu is replaced
    // The old controller is gone by now and the new one may take some frames to appear. The timing
    // below counts from the frame in which it is found.
    for (int i = 0; i < 600 && !game::MenuController::I(); ++i) Frames(1);
    game::MenuController* menu = game::MenuController::I();
    ASSERT_NE(menu, nullptr);
    Seconds(1.4);
    EXPECT_FALSE(menu->startMenu->activeSelf());
    // The two looks, at 1.4 s and 1.6 s, enclose the expected 1.5 s with a tenth of a second to
    // either side.
    Seconds(0.2);
    EXPECT_TRUE(menu->startMenu->activeSelf());
    EXPECT_FALSE(menu->assignedUI);
}

}  // namespace
}  // namespace content
