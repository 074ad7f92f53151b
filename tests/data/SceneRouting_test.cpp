// Scene changes through the game data: which scene each request opens, the rating check, the
// loading screen and the loader's guards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ReklamScript.h"
#include "content/ads/AdService.h"
#include "content/ui/GameDataObject.h"
#include "data/DATA.h"
#include "data/MenuSceneLink.h"
#include "data/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "race/GameManager.h"
#include "support/EngineFixture.h"
#include "support/PrefsFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Prefs;
using engine::SceneManager;

// Stands in for the menu scene's controller: counts what the loader asks of it.
class FakeMenu : public engine::Component, public MenuSceneLink {
  public:
    // Copied into ready when a menu is built, so a change affects menus created later, not the one
    // already in the scene.
    static inline bool readyAtOnce = true;
    static inline int rateMenuShown = 0;
    static inline int fadeOuts = 0;
    bool ready = readyAtOnce;

    bool MenuCanShowNowScene() const override { return ready; }
    // Finishes at its first step without yielding, so the fake fade adds no wait of its own; the
    // count is what the tests look at.
    engine::Routine FadeOutMenuTheme() override {
        ++fadeOuts;
        co_return;
    }
    void ShowRateMenu() override { ++rateMenuShown; }

  protected:
    void Awake() override { Register(this, this); }
};

// Registers small builders under the real scene names, so the real loader can run without any
// scene content. Each test starts in the menu with scratch prefs and one data object, which lives
// on through the scene changes the test makes.
class SceneRoutingTest : public testing_support::EngineTest {
  protected:
    static inline bool raceReadyAtOnce = true;

    // The static switches and counters outlive a test, so they are reset here before the menu is
    // loaded. Prefs are opened before the data object is created, and the frame after each
    // creation lets the new objects start.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetEcho(false);
        Prefs::Open(dir_.path());
        raceReadyAtOnce = true;
        FakeMenu::readyAtOnce = true;
        FakeMenu::rateMenuShown = 0;
        FakeMenu::fadeOuts = 0;
        SceneManager::Register("MainMenu", [] { GameObject::Create("Menu")->AddComponent<FakeMenu>(); });
        for (const char* race : {"Level1", "Level3", "Level4", "Level2_1", "Level2_2", "Level2_3", "Level2_4",
                                 "EndlessOffroad", "EndlessTraffic"})
            SceneManager::Register(race, [] {
                // The orchestrator's flags only: its race is not run here.
                auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
                gm->SetEnabled(false);
                // Read when the scene is built, not when it is registered, so a test can still
                // clear raceReadyAtOnce after SetUp, as long as it does so before its request.
                gm->canShowNowScene = raceReadyAtOnce;
            });
        SceneManager::LoadScene("MainMenu");
        Frames(1);
        data_ = content::CreateGameDataObject();
        Frames(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Prefs::Close();
    }

    // Steps until the loader has finished (at most a minute of frames).
    void UntilIdle() {
        // The bound of 3600 frames at 60 a second makes a load that hangs fail in the caller's
        // checks instead of blocking the run. It is well above the ten seconds after which the
        // loader gives up waiting.
        for (int i = 0; i < 3600 && data_->IsLoading(); ++i) Frames(1);
    }
    std::string Scene() { return SceneManager::ActiveSceneName(); }
    bool LoadingShown() { return data_->loadinCanvas && data_->loadinCanvas->activeSelf(); }
    // A failed ASSERT here returns from this helper only; the calling test carries on with its
    // next line.
    void BackToMenu() {
        data_->OpenMainMenu();
        UntilIdle();
        ASSERT_EQ(Scene(), "MainMenu");
    }

    testing_support::ScratchDir dir_;
    DATA* data_ = nullptr;
};

TEST_F(SceneRoutingTest, RaceStartsFromTheMenuAreCountedAndSomeShowTheRatingPrompt) {
    struct Case {
        int startsBefore;
        int rate;
        bool fromMenu;
        bool prompt;
    };
    // The start being made is counted first, so the prompt falls on starts 3, 7, 12, 20 and 30: a
    // stored 2 becomes 3 and prompts, a stored 3 becomes 4 and loads. A rate of 1 turns the prompt
    // off but not the counting, and a start from a race does neither.
    const std::vector<Case> cases{
        {0, 0, true, false},  {1, 0, true, false}, {2, 0, true, true},  {3, 0, true, false},
        {6, 0, true, true},   {11, 0, true, true}, {19, 0, true, true}, {29, 0, true, true},
        {30, 0, true, false}, {2, 1, true, false}, {6, 1, true, false}, {2, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("starts " + std::to_string(c.startsBefore) + " rate " + std::to_string(c.rate) +
                     (c.fromMenu ? " from the menu" : " from a race"));
        Prefs::SetInt(keys::kRaceStartCount, c.startsBefore);
        Prefs::SetInt(keys::kRate, c.rate);
        FakeMenu::rateMenuShown = 0;
        data_->OpenCareerLevelGame(c.fromMenu);
        UntilIdle();
        EXPECT_EQ(FakeMenu::rateMenuShown, c.prompt ? 1 : 0);
        EXPECT_EQ(Scene(), c.prompt ? "MainMenu" : "Level1");
        // A prompted press is counted although no race opens; otherwise the next press would land
        // on the same number and prompt again.
        EXPECT_EQ(Prefs::GetInt(keys::kRaceStartCount, 0), c.startsBefore + (c.fromMenu ? 1 : 0));
        EXPECT_EQ(data_->GAMETYPE, DATA::Types::CAREER);  // set by the request even when prompted
        if (Scene() != "MainMenu") BackToMenu();
    }
}

// Runs on the stored count alone, from an empty store: presses 1 and 2 load, press 3 stays in the
// menu, and press 4 loads because the count has moved past 3.
TEST_F(SceneRoutingTest, AFreshInstallLoadsTwoStartsPromptsOnTheThirdAndLoadsTheNext) {
    std::vector<std::string> scenes;
    for (int press = 1; press <= 4; ++press) {
        data_->OpenCareerLevelGame(true);
        UntilIdle();
        scenes.push_back(Scene());
        if (Scene() != "MainMenu") BackToMenu();
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Level1", "Level1", "MainMenu", "Level1"}));
    EXPECT_EQ(FakeMenu::rateMenuShown, 1);
    EXPECT_EQ(Prefs::GetInt(keys::kRaceStartCount, 0), 4);
}

TEST_F(SceneRoutingTest, LevelsChooseTheirScenes) {
    struct Case {
        bool league;
        int level;
        const char* scene;
    };
    // The league rows repeat every four levels: 5 gives (5 - 1) % 4 + 1 = 1, so Level2_1, and 11
    // gives 3, so Level2_3. The career rows follow no such cycle. Levels below 1 open the same
    // scene as level 1.
    for (const Case& c : std::vector<Case>{{false, 1, "Level1"},
                                           {false, 4, "Level4"},
                                           {false, 6, "Level2_2"},
                                           {false, 7, "Level3"},
                                           {false, 18, "Level2_1"},
                                           {false, 0, "Level1"},  // a damaged store plays level 1
                                           {true, 1, "Level2_1"},
                                           {true, 5, "Level2_1"},
                                           {true, 8, "Level2_4"},
                                           {true, 11, "Level2_3"},
                                           {true, -2, "Level2_1"}}) {
        SCOPED_TRACE((c.league ? "league " : "career ") + std::to_string(c.level));
        if (c.league) {
            data_->SetLeagueLevel(c.level);
            // Passing false keeps the start count and the rating prompt out of this test, so each
            // request goes straight to its scene.
            data_->OpenLeagueLevelGame(false);
        } else {
            data_->SetCareerLevel(c.level);
            data_->OpenCareerLevelGame(false);
        }
        UntilIdle();
        EXPECT_EQ(Scene(), c.scene);
        EXPECT_EQ(data_->GAMETYPE, c.league ? DATA::Types::LEAGUE : DATA::Types::CAREER);
        // Starting each case from the menu means that a request which loads nothing cannot pass on
        // the scene left by the case before.
        BackToMenu();
    }
}

TEST_F(SceneRoutingTest, MenuReturnsSetTheFlagsTheMenuOpensBy) {
    data_->SetLeagueLevel(4);
    // Cleared first, so that the true checked below can only come from the return, which also
    // moves the league level from 4 to 5.
    data_->SetIsNewLeagueFalse();
    data_->OpenMainMenuFromLeague();
    UntilIdle();
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(data_->GetLeagueLevel(), 5);
    EXPECT_TRUE(data_->GetIsNewLeague());
    EXPECT_TRUE(data_->didComeBackFromLeague);
    EXPECT_FALSE(data_->didComeBackFromCareer);

    data_->OpenMainMenuFromCareer();
    UntilIdle();
    EXPECT_FALSE(data_->didComeBackFromLeague);
    EXPECT_TRUE(data_->didComeBackFromCareer);

    data_->OpenOffroadEndless(false);
    UntilIdle();
    EXPECT_EQ(Scene(), "EndlessOffroad");
    // The default of -1 tells a missing key from the stored 0 of the off-road run; the traffic run
    // stores 1.
    EXPECT_EQ(Prefs::GetInt(keys::kEndlessType, -1), 0);
    EXPECT_FALSE(data_->didComeBackFromCareer);
    // Both flags are set by hand because the plain return has to clear them itself, whatever was
    // left there.
    data_->didComeBackFromLeague = data_->didComeBackFromCareer = true;
    data_->OpenMainMenu();
    UntilIdle();
    EXPECT_FALSE(data_->didComeBackFromLeague);
    EXPECT_FALSE(data_->didComeBackFromCareer);
}

TEST_F(SceneRoutingTest, RestartReloadsTheSameRunWithoutCountingAStart) {
    data_->OpenTrafficEndless(true);
    UntilIdle();
    ASSERT_EQ(Scene(), "EndlessTraffic");
    const int starts = Prefs::GetInt(keys::kRaceStartCount, 0);
    // The reference tests false once its object is destroyed. The scene name is the same before
    // and after a restart, so this is what proves a real reload.
    engine::Ref<GameManager> before = GameManager::I();
    data_->Restart();
    UntilIdle();
    EXPECT_EQ(Scene(), "EndlessTraffic");
    EXPECT_FALSE(before) << "the scene was built anew";
    EXPECT_EQ(data_->GAMETYPE, DATA::Types::ENDLESS);
    EXPECT_EQ(Prefs::GetInt(keys::kEndlessType, -1), 1);
    EXPECT_EQ(Prefs::GetInt(keys::kRaceStartCount, 0), starts);
}

// The counter goes 0, 1, 2 over leaving the menu, restarting and returning, while the menu's theme
// fades only on the first of these.
TEST_F(SceneRoutingTest, LeavingTheMenuCountsNoInterstitialAndRaceChangesCountEach) {
    ReklamScript* ads = content::CreateAdService();
    data_->OpenCareerLevelGame(true);
    UntilIdle();
    EXPECT_EQ(ads->reklamSirasi, 0);
    EXPECT_TRUE(ads->isGameStart);
    EXPECT_EQ(FakeMenu::fadeOuts, 1);
    data_->Restart();
    UntilIdle();
    EXPECT_EQ(ads->reklamSirasi, 1);
    data_->OpenMainMenu();
    UntilIdle();
    EXPECT_EQ(ads->reklamSirasi, 2);
    EXPECT_EQ(FakeMenu::fadeOuts, 1);
}

TEST_F(SceneRoutingTest, TheLoadingScreenCoversTheChangeUntilTheNewSceneIsReady) {
    // Must come before the request, because the race scene copies the value when it is built.
    raceReadyAtOnce = false;
    ASSERT_FALSE(LoadingShown());
    data_->OpenCareerLevelGame(false);
    Frames(1);
    EXPECT_TRUE(LoadingShown());
    for (int i = 0; i < 120; ++i) Frames(1);  // two seconds: loaded, but the race is not ready
    EXPECT_EQ(Scene(), "Level1");
    EXPECT_TRUE(LoadingShown());
    EXPECT_TRUE(data_->IsLoading());
    GameManager::I()->canShowNowScene = true;
    // The fade takes 30 frames: after 20 the screen is still up, and after 40 it is gone, which
    // leaves ten frames of slack on either side.
    for (int i = 0; i < 20; ++i) Frames(1);
    EXPECT_TRUE(LoadingShown()) << "fades for half a second first";
    for (int i = 0; i < 20; ++i) Frames(1);
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(data_->IsLoading());
    EXPECT_FALSE(engine::Log::Contains("did not get ready"));
}

TEST_F(SceneRoutingTest, ASceneThatNeverGetsReadyIsShownAfterTenSecondsWithAnError) {
    raceReadyAtOnce = false;
    data_->OpenCareerLevelGame(false);
    // 540 frames are 9 s, just short of the limit. The 180 after them reach 12 s, enough for the
    // 10 s wait and the half-second fade.
    for (int i = 0; i < 60 * 9; ++i) Frames(1);
    EXPECT_TRUE(LoadingShown());
    for (int i = 0; i < 60 * 3; ++i) Frames(1);
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(data_->IsLoading());
    EXPECT_TRUE(engine::Log::Contains("Scene 'Level1' did not get ready within 10 s"));
}

TEST_F(SceneRoutingTest, ASecondRequestWhileLoadingIsIgnored) {
    data_->SetLeagueLevel(4);
    data_->OpenCareerLevelGame(true);
    // Two frames in, the first load is still running, so both requests below meet the loader's
    // guard.
    Frames(2);
    data_->OpenMainMenuFromLeague();  // a double tap on another button
    data_->OpenCareerLevelGame(true);
    UntilIdle();
    EXPECT_EQ(Scene(), "Level1");
    EXPECT_EQ(data_->GetLeagueLevel(), 4) << "the ignored request changed nothing";
    EXPECT_FALSE(data_->didComeBackFromLeague);
    // Only the first press counts: the guard turns the third request away before it can raise the
    // count to 2.
    EXPECT_EQ(Prefs::GetInt(keys::kRaceStartCount, 0), 1);
    EXPECT_TRUE(engine::Log::Contains("Scene change to 'MainMenu' ignored: a scene is already loading"));
    data_->OpenMainMenu();  // once the load is over, requests are taken again
    UntilIdle();
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(SceneRoutingTest, TheNoAdsNoticeClosesWithItsOkButton) {
    ASSERT_TRUE(data_->noAdsCanvas);
    data_->noAdsCanvas->SetActive(true);
    data_->OkNoAds();
    EXPECT_FALSE(data_->noAdsCanvas->activeSelf());
}

}  // namespace
}  // namespace game
