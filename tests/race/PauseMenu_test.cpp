// The pause menu over its real screen: the layout choice and the three ways out of the pause.
#include "race/PauseMenu.h"

#include <gtest/gtest.h>

#include "content/ui/GameDataObject.h"
#include "content/ui/RaceScreens.h"
#include "data/PrefKeys.h"
#include "drivers/AllControl.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "race/AllGameUI.h"
#include "race/GameManager.h"
#include "support/RaceFixture.h"

namespace {

using engine::GameObject;

// Builds a race scene by hand with the stored layout, the three control objects and the menu host,
// and leaves it running. Tests open the menu through OpenPause, as the host does, and never
// construct PauseMenu directly.
class PauseMenuTest : public testing_support::RaceTest {
  protected:
    void SetUp() override {
        RaceTest::SetUp();
        engine::Log::SetEcho(false);
        content::RegisterRaceScreens();
        // Restart and Home load scenes by name, so both names must be registered. Empty builders
        // are enough, as the tests look only at which scene is active.
        engine::SceneManager::Register("MainMenu", [] {});
        engine::SceneManager::Register("Level1", [] {});
        engine::SceneManager::LoadScene("Level1");
        Frames(1);
        data = content::CreateGameDataObject();
        // Written before AllControl gets its first frame, so the stored layout is there when it
        // starts. The value 2 is what the opening test later expects to see marked as the third
        // card.
        engine::Prefs::SetInt(game::keys::kControllerType, 2);  // the player chose tilt
        control = GameObject::Create("AllControl")->AddComponent<game::AllControl>();
        for (const char* name : {"ContClassic", "ContAlternative", "ContGyro"}) GameObject::Create(name);
        control->contClassic = GameObject::Find("ContClassic");
        control->contAlternative = GameObject::Find("ContAlternative");
        control->contGyro = GameObject::Find("ContGyro");
        host = GameObject::Create("AllGameUI")->AddComponent<game::AllGameUI>();
        Frames(1);
    }
    void TearDown() override {
        // Time scale and audio pause are engine-wide. A test that stops while paused would
        // otherwise hand a frozen clock to the next one.
        engine::Time::SetTimeScale(1);
        engine::Audio::Resume();
        RaceTest::TearDown();
    }

    // Opening takes some frames, and these still run while the time scale is 0. Returns null when
    // the screen is not found, so callers assert on the result before using it.
    game::PauseMenu* OpenPause() {
        host->PauseMenu();
        Frames(3);
        return GameObject::Find("UI_PauseMenu")
                   ? GameObject::Find("UI_PauseMenu")->GetComponent<game::PauseMenu>()
                   : nullptr;
    }
    static float ScaleOf(const engine::Ref<GameObject>& go) { return go->transform().localScale().x; }
    // Checks all three cards, not just the chosen one: index 0 is classic, 1 alternative and 2
    // gyro. For chosen 2 the scales must be 1, 1 and 1.2 and only the last green mark shown, which
    // catches an old mark left on.
    void ExpectMarked(game::PauseMenu& menu, int chosen) {
        const engine::Ref<GameObject> cards[] = {menu.conClassic, menu.conAlternative, menu.conGyro};
        const engine::Ref<GameObject> marks[] = {menu.greenClassic, menu.greenAlternative, menu.greenGyro};
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(ScaleOf(cards[i]), i == chosen ? 1.2f : 1.0f) << i;
            EXPECT_EQ(marks[i]->activeSelf(), i == chosen) << i;
        }
    }
    void ExpectRunning() {
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        EXPECT_FALSE(engine::Audio::IsPaused());
    }

    game::DATA* data = nullptr;
    game::AllControl* control = nullptr;
    game::AllGameUI* host = nullptr;
};

TEST_F(PauseMenuTest, OpensOnTheLayoutInUseAndAChoiceSwitchesAtOnce) {
    game::PauseMenu* menu = OpenPause();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(host->isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(engine::Audio::IsPaused());
    ExpectMarked(*menu, 2);
    menu->SetClassic();
    EXPECT_EQ(control->controllerType, 0);
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::kControllerType, -1), 0);
    EXPECT_TRUE(control->contClassic->activeSelf());
    EXPECT_FALSE(control->contGyro->activeSelf());
    ExpectMarked(*menu, 0);
    menu->SetAlternative();
    ExpectMarked(*menu, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "choosing does not leave the pause";

    menu->Resume();
    // The menu object is looked up after a frame, which gives its removal time to go through.
    Frames(1);
    ExpectRunning();
    EXPECT_FALSE(host->isPaused);
    EXPECT_FALSE(GameObject::Find("UI_PauseMenu"));
}

TEST_F(PauseMenuTest, RestartAndHomeLetTimeAndSoundRunBeforeTheSceneChanges) {
    struct Case {
        // A pointer to member function lets the same steps run for both exits. Only the method and
        // the scene it leads to differ.
        void (game::PauseMenu::*leave)();
        const char* scene;
    };
    for (const Case& c :
         {Case{&game::PauseMenu::Restart, "Level1"}, Case{&game::PauseMenu::Home, "MainMenu"}}) {
        SCOPED_TRACE(c.scene);
        game::PauseMenu* menu = OpenPause();
        ASSERT_TRUE(menu);
        (menu->*c.leave)();
        // Checked right after the call, with no frame between: the clock and the sound must be
        // running while the load is still under way, not only once the new scene is up.
        ExpectRunning();
        EXPECT_TRUE(data->IsLoading());
        // The limit of 300 frames makes a load that does not finish fail at the scene name check
        // instead of hanging the test.
        for (int i = 0; i < 300 && data->IsLoading(); ++i) Frames(1);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.scene);
        // The next case pauses a fresh race.
        engine::SceneManager::LoadScene("Level1");
        Frames(1);
        // OpenPause works through host, so the pointer must be moved to the object made in the
        // freshly loaded scene before the next case.
        host = GameObject::Create("AllGameUI")->AddComponent<game::AllGameUI>();
        Frames(1);
    }
}

}  // namespace

namespace {

// Losing the window's focus or going to the background pauses a running race once, with the pause
// menu open; regaining the focus resumes nothing.
class PauseOnLeaveTest : public PauseMenuTest {
  protected:
    // Adding the component to a hidden object and disabling it before the object is shown keeps
    // the start routine from running. What remains is a manager whose flags the tests set by hand.
    game::GameManager* RunningRace() {
        engine::GameObject* go = GameObject::Create("GameManager");
        go->SetActive(false);  // the fields alone: no start routine
        auto* gm = go->AddComponent<game::GameManager>();
        gm->SetEnabled(false);
        go->SetActive(true);
        gm->isRace = true;
        return gm;
    }
};

TEST_F(PauseOnLeaveTest, FocusLossAndBackgroundPauseARunningRace) {
    RunningRace();
    for (engine::AppEvent leave : {engine::AppEvent::FocusLost, engine::AppEvent::WillEnterBackground}) {
        SCOPED_TRACE(engine::AppEventName(leave));
        engine::Lifecycle::Raise(leave);
        Frames(3);
        EXPECT_TRUE(host->isPaused);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
        ASSERT_TRUE(GameObject::Find("UI_PauseMenu"));
        // Back in view: still paused, and a second loss opens no second menu.
        engine::Lifecycle::Raise(engine::AppEvent::FocusGained);
        engine::Lifecycle::Raise(engine::AppEvent::DidEnterForeground);
        engine::Lifecycle::Raise(leave);
        Frames(3);
        EXPECT_TRUE(host->isPaused);
        // The host still has one child after the second loss, so the menu was not stacked.
        // isPaused alone could not show that.
        EXPECT_EQ(host->transform().childCount(), 1);
        // Leaving the pause here gives the second event a running race to start from.
        GameObject::Find("UI_PauseMenu")->GetComponent<game::PauseMenu>()->Resume();
        Frames(1);
        ExpectRunning();
    }
}

TEST_F(PauseOnLeaveTest, NoPauseBeforeTheStartOrAfterTheFinish) {
    engine::Lifecycle::Raise(engine::AppEvent::FocusLost);  // no race yet
    Frames(2);
    EXPECT_FALSE(host->isPaused);
    // isRace stays true from RunningRace, so it is the finish flag that has to hold the pause
    // back. The first half of the test covers the other condition, with no manager at all.
    RunningRace()->isFinish = true;
    engine::Lifecycle::Raise(engine::AppEvent::FocusLost);
    Frames(2);
    EXPECT_FALSE(host->isPaused);
    ExpectRunning();
}

}  // namespace
