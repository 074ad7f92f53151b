// The menu scene controller: first screen by the come-back flags, loads by key, music and quality.
#include "menu/MenuController.h"

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "support/MenuFixture.h"

namespace game {
namespace {

using engine::Log;

class MenuControllerTest : public testing_support::MenuTest {};

TEST(MenuQuality, OperatingSystemVersionPicksTheLevel) {
    struct Case {
        const char* os;
        int version, level;
    } cases[] = {
        {"Android OS 10 / API-29 (QKQ1)", 10, 0},
        {"Android OS 11 / API-30", 11, 1},
        {"Android OS 13 / API-33", 13, 2},
        {"Android OS 9.0 / API-28", 12, 2},  // a dotted version is no whole number
        {"Linux 6.1.0 x86_64", 12, 2},       // the desktop has no "OS n" piece
        {"", 12, 2},
        {"OS  10", 12, 2},        // two spaces leave an empty piece after "OS"
        {"OS x OS 8", 8, 0},      // the first "OS" followed by a number counts
        {"Android OS", 12, 2},    // nothing after "OS"
        {"android os 10", 12, 2}  // the piece must read "OS" exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.os);
        EXPECT_EQ(MenuController::ExtractAndroidVersion(c.os), c.version);
        EXPECT_EQ(MenuController::QualityForVersion(c.version), c.level);
    }
}

TEST_F(MenuControllerTest, PlainVisitShowsTheStartScreenAfterOneAndAHalfSeconds) {
    MenuController* menu = MakeMenu();
    engine::Device::SetQualityLevel(0);
    Frames(1);
    EXPECT_EQ(engine::Device::QualityLevel(), 2) << "the desktop counts as version 12";
    EXPECT_TRUE(menu->canShowNowScene) << "the loader may reveal the menu at once";
    EXPECT_FALSE(menu->startMenu->activeSelf());
    EXPECT_FALSE(menu->gameModesMenu->activeSelf());
    Seconds(1.45);
    EXPECT_FALSE(menu->startMenu->activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(menu->startMenu->activeSelf());
}

TEST(MenuQuality, AProcessorRasteriserTakesTheLowestLevelWhateverTheVersion) {
    struct Case {
        int version;
        bool software;
        int level;
    } cases[] = {{12, false, 2}, {12, true, 0}, {11, false, 1}, {11, true, 0}, {10, false, 0}, {10, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << (c.software ? " software" : " gpu"));
        EXPECT_EQ(MenuController::AutomaticQuality(c.version, c.software), c.level);
    }
}

// The renderer learns what draws with the menu's first frame, after the menu picked its level.
TEST_F(MenuControllerTest, TheAutomaticLevelFollowsTheRendererWhenItReportsLater) {
    engine::Device::SetSoftwareRendering(false);
    MenuController* menu = MakeMenu();
    Frames(1);
    EXPECT_EQ(engine::Device::QualityLevel(), 2);
    engine::Device::SetSoftwareRendering(true);
    EXPECT_EQ(engine::Device::QualityLevel(), 0);
    engine::Device::SetQualityOverride(1);  // the player's own choice wins
    engine::Device::SetSoftwareRendering(false);
    EXPECT_EQ(engine::Device::QualityLevel(), 1);
    engine::Device::SetQualityOverride(-1);
    EXPECT_EQ(engine::Device::QualityLevel(), 2);
    engine::Destroy(&menu->gameObject());
    Frames(1);
    engine::Device::SetSoftwareRendering(true);  // nobody listens once the menu is gone
    EXPECT_EQ(engine::Device::QualityLevel(), 2);
    engine::Device::SetSoftwareRendering(false);
}

TEST_F(MenuControllerTest, ComingBackFromALeagueRaceLoadsTheLeagueScreenBeforeTheMenuMayShow) {
    RegisterScreen("UI_LeagueMenu");
    RegisterScreen("UI_CareerMenu");
    data_->didComeBackFromLeague = true;
    data_->didComeBackFromCareer = true;  // the league wins
    MenuController* menu = MakeMenu();
    Frames(1);
    EXPECT_FALSE(menu->canShowNowScene) << "nothing to show before the league screen is in place";
    EXPECT_FALSE(menu->startMenu->activeSelf());
    EXPECT_FALSE(menu->gameModesMenu->activeSelf());
    Frames(3);
    ASSERT_TRUE(menu->assignedUI);
    EXPECT_EQ(menu->assignedUI->name, "UI_LeagueMenu");
    EXPECT_EQ(menu->assignedUI->transform().parent(), &menu->screenContainer->transform());
    EXPECT_TRUE(menu->canShowNowScene);
    EXPECT_EQ(Builds("UI_CareerMenu"), 0);
    Seconds(2);
    EXPECT_FALSE(menu->startMenu->activeSelf()) << "no entrance on a come-back";
}

TEST_F(MenuControllerTest, ComingBackToAScreenThatCannotLoadLogsAndKeepsTheLoaderWaiting) {
    RegisterFailingScreen("UI_CareerMenu");
    data_->didComeBackFromCareer = true;
    MenuController* menu = MakeMenu();
    Frames(3);
    EXPECT_TRUE(Log::Contains("UI yüklenemedi: UI_CareerMenu"));
    EXPECT_FALSE(menu->canShowNowScene);
    EXPECT_FALSE(menu->isLoadingUI) << "later requests are still taken";
}

TEST_F(MenuControllerTest, OneLoadAtATimeTheOldScreenGoesFirstAndTheAskerHidesOnlyOnSuccess) {
    RegisterScreen("UI_EndlessMenu");
    RegisterScreen("UI_CareerMenu");
    MenuController* menu = MakeMenu();
    Frames(1);
    engine::GameObject* asker = menu->gameModesMenu.get();
    asker->SetActive(true);
    // Two requests in one frame: only the first is made.
    menu->LoadUIAsync("UI_EndlessMenu", asker);
    menu->LoadUIAsync("UI_CareerMenu", asker);
    EXPECT_TRUE(menu->isLoadingUI);
    EXPECT_TRUE(asker->activeSelf()) << "hidden only once the new screen is in place";
    Frames(3);
    EXPECT_EQ(Builds("UI_EndlessMenu"), 1);
    EXPECT_EQ(Builds("UI_CareerMenu"), 0);
    ASSERT_TRUE(menu->assignedUI);
    EXPECT_FALSE(asker->activeSelf());
    EXPECT_EQ(menu->assignedKey, "UI_EndlessMenu");

    // The next load releases the endless screen before the career screen arrives.
    engine::Ref<engine::GameObject> old = menu->assignedUI;
    menu->LoadUIAsync("UI_CareerMenu");
    EXPECT_FALSE(menu->assignedUI);
    Frames(1);
    EXPECT_FALSE(old);
    Frames(2);
    ASSERT_TRUE(menu->assignedUI);
    EXPECT_EQ(menu->assignedUI->name, "UI_CareerMenu");

    menu->UnloadUI();
    EXPECT_FALSE(menu->assignedUI);
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("UI_CareerMenu", true), nullptr);
}

TEST_F(MenuControllerTest, AScreenNobodyRegisteredFailsAndTheAskerStays) {
    RegisterScreen("UI_EndlessMenu");
    MenuController* menu = MakeMenu();
    Frames(1);
    menu->LoadUIAsync("UI_EndlessMenu");
    Frames(3);
    engine::Ref<engine::GameObject> endless = menu->assignedUI;
    ASSERT_TRUE(endless);
    menu->LoadUIAsync("UI_UpgradeMenu", endless.get());
    Frames(3);
    EXPECT_TRUE(Log::Contains("UI yüklenemedi: UI_UpgradeMenu"));
    EXPECT_TRUE(endless) << "the screen that asked is still there";
    EXPECT_TRUE(endless->activeSelf());
    EXPECT_EQ(menu->assignedUI, endless);
    EXPECT_FALSE(menu->isLoadingUI);
}

TEST_F(MenuControllerTest, MusicFadesInToHalfVolumeAndOutToSilence) {
    MenuController* menu = MakeMenu();
    Frames(1);
    engine::AudioSource* theme = menu->menuTheme.get();
    EXPECT_TRUE(theme->isPlaying());
    EXPECT_NEAR(theme->volume(), 0.0f, 1e-3f) << "starts from silence";
    Frames(59);  // one second since the first step, which ran in the start frame
    EXPECT_NEAR(theme->volume(), 0.25f, 1e-3f);
    Frames(60);
    EXPECT_EQ(theme->volume(), 0.5f);
    Frames(10);
    EXPECT_EQ(theme->volume(), 0.5f) << "the fade has ended";

    // The fade-out runs on the game data, as the scene loader starts it.
    data_->StartCoroutine(menu->FadeOutMenuTheme());
    Frames(15);  // a quarter second: half way down the smooth step
    EXPECT_NEAR(theme->volume(), 0.25f, 0.02f);
    Frames(20);
    EXPECT_EQ(theme->volume(), 0.0f);
    EXPECT_FALSE(theme->isPlaying());
}

TEST_F(MenuControllerTest, FadeOutOutlivesTheMenuScene) {
    MenuController* menu = MakeMenu();
    Frames(130);
    data_->StartCoroutine(menu->FadeOutMenuTheme());
    engine::Destroy(&menu->gameObject());
    engine::Destroy(&menu->menuTheme->gameObject());
    Frames(40);  // the routine finds its music gone and ends quietly
    EXPECT_EQ(MenuController::I(), nullptr);
}

TEST_F(MenuControllerTest, ASecondControllerRemovesItself) {
    MenuController* first = MakeMenu();
    auto* second = engine::GameObject::Create("Second")->AddComponent<MenuController>();
    Frames(1);
    EXPECT_EQ(MenuController::I(), first);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    (void)second;
}

}  // namespace
}  // namespace game
