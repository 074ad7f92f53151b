// The pieces of the start sequence and the in-race host: gantry, sounds, labels, camera ease-in,
// control hand-over, pause and the result-screen loading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/AllControl.h"
#include "drivers/CameraFollow.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "race/AllGameUI.h"
#include "race/BrakeText.h"
#include "race/GameManager.h"
#include "race/TileStartFinish.h"
#include "support/RaceFixture.h"
#include "vehicle/DriveNew.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::DATA;

// Creates the label without a parent or canvas, which is enough for tests that only read back its
// text.
engine::ui::Text* MakeLabel(const std::string& name) {
    auto* r = engine::ui::RectTransform::Create(name, nullptr);
    return r->gameObject().AddComponent<engine::ui::Text>();
}

class RaceStartTest : public testing_support::RaceTest {
  protected:
    // An orchestrator whose own start routine does not run (no game type it knows), so the
    // pieces can be driven one by one.
    game::GameManager* MakeIdleManager() {
        // The data object is made before the manager, so the unknown type is already in place when
        // the manager starts.
        MakeData(static_cast<DATA::Types>(9));
        return MakeManager();
    }
};

// The three lit lamps move along the row of six one place at a time: 111000, 011100, 001110,
// 000111. In each step lamp k goes out as lamp k + 3 comes on. Then the two halves flash in turn
// while the flames burn, and the row ends on 000111 with the flames out.
TEST_F(RaceStartTest, StartLampsChangePairByPairThenFlash) {
    auto* gantry = GameObject::Create("Gantry")->AddComponent<game::TileStartFinish>();
    for (int i = 0; i < 6; ++i) {
        GameObject* lamp = GameObject::Create("Lamp" + std::to_string(i));
        // LitLambs starts from this state, with lamps 0 to 2 lit and 3 to 5 dark. A different
        // start would shift the patterns expected below.
        lamp->SetActive(i < 3);
        gantry->lambs.push_back(lamp);
    }
    for (int i = 0; i < 2; ++i) {
        GameObject* flame = GameObject::Create("Flame" + std::to_string(i));
        flame->SetActive(false);
        gantry->flames.push_back(flame);
    }
    auto shown = [gantry] {
        std::string s;
        for (const auto& l : gantry->lambs) s += l->activeSelf() ? '1' : '0';
        return s;
    };
    gantry->StartCoroutine(gantry->LitLambs());
    // (time after the start, lamps 0..5, flames)
    struct Step {
        double at;
        const char* lamps;
        bool flames;
    };
    // The sample times keep away from the moments of change, so a frame more or less does not turn
    // a right result into a failure. The samples from 3.1 to 3.7 lie 0.2 s apart and see the
    // halves swap each time.
    const std::vector<Step> steps{{0.5, "011100", false}, {1.5, "001110", false}, {2.5, "000111", false},
                                  {3.1, "111000", true},  {3.3, "000111", true},  {3.5, "111000", true},
                                  {3.7, "000111", true},  {4.3, "111000", true},  {5.0, "000111", false}};
    double now = 0;
    for (const Step& s : steps) {
        // Seconds takes a length of time, while the table holds times since the start. From 2.5 to
        // 3.1, for example, it runs 0.6 s.
        Seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(shown(), s.lamps) << "at " << s.at;
        EXPECT_EQ(gantry->flames[0]->activeSelf(), s.flames) << "at " << s.at;
    }
}

TEST_F(RaceStartTest, FireworksBurstOneAfterAnotherFor1Point3Seconds) {
    auto* gantry = GameObject::Create("Gantry")->AddComponent<game::TileStartFinish>();
    for (int i = 0; i < 5; ++i) {
        GameObject* f = GameObject::Create("Firework" + std::to_string(i));
        f->SetActive(false);
        gantry->fiseks.push_back(f);
    }
    auto count = [gantry] {
        int n = 0;
        // activeSelf counts as 0 or 1, so the sum is the number of fireworks shown.
        for (const auto& f : gantry->fiseks) n += f->activeSelf();
        return n;
    };
    gantry->StartCoroutine(gantry->Fiseks());
    struct Step {
        double at;
        int shown;
    };
    double now = 0;
    // The first burst falls between 0.25 and 0.35 s and the second by 0.55 s; after that one more
    // is seen at each sample 0.1 s apart until five are up at 0.85 s. They go out together between
    // 1.25 and 1.35 s, not one by one.
    for (const Step& s : std::vector<Step>{
             {0.25, 0}, {0.35, 1}, {0.55, 2}, {0.65, 3}, {0.75, 4}, {0.85, 5}, {1.25, 5}, {1.35, 0}}) {
        Seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(count(), s.shown) << "at " << s.at;
    }
}

// A road with a finish line of its own: the start's fireworks go off at the start, the finish
// line's (with its flames, which burn on) once the race runs.
TEST_F(RaceStartTest, FireworksOfARunningRaceGoOffAtTheFinishLine) {
    auto* gm = MakeIdleManager();
    auto* gantry = GameObject::Create("Gantry")->AddComponent<game::TileStartFinish>();
    auto make = [](const std::string& name) {
        GameObject* f = GameObject::Create(name);
        f->SetActive(false);
        return engine::Ref<GameObject>(f);
    };
    for (int i = 0; i < 5; ++i) {
        gantry->fiseks.push_back(make("Start" + std::to_string(i)));
        gantry->finishFiseks.push_back(make("Finish" + std::to_string(i)));
    }
    gantry->finishFlames = {make("FlameL"), make("FlameR")};
    auto shown = [](const std::vector<engine::Ref<GameObject>>& set) {
        int n = 0;
        for (const auto& f : set) n += f->activeSelf();
        return n;
    };
    // The order of the two rounds matters. The finish flames stay lit after a running race, so
    // doing that round first would leave two flames burning where the other expects none.
    for (bool running : {false, true}) {
        SCOPED_TRACE(running);
        gm->isRace = running;
        gantry->StartCoroutine(gantry->Fiseks());
        // By 0.9 s the five bursts are up but none has gone out. One more second brings the time
        // to 1.9 s, past the end at about 1.3 s, where only the flames may remain.
        Seconds(0.9);
        EXPECT_EQ(shown(gantry->fiseks), running ? 0 : 5);
        EXPECT_EQ(shown(gantry->finishFiseks), running ? 5 : 0);
        EXPECT_EQ(shown(gantry->finishFlames), running ? 2 : 0);
        Seconds(1);
        EXPECT_EQ(shown(gantry->fiseks) + shown(gantry->finishFiseks), 0);
        EXPECT_EQ(shown(gantry->finishFlames), running ? 2 : 0);
    }
}

TEST_F(RaceStartTest, SpeedLabelRefreshesTenTimesASecondAndTheRevGaugeEveryFrame) {
    // The drive model first, so the orchestrator reads the revs of this very frame.
    auto* drive = GameObject::Create("YOU")->AddComponent<game::DriveNew>();
    auto* gm = MakeIdleManager();
    engine::ui::Text* speed = MakeLabel("Speed");
    gm->hizText = speed;
    auto* revs = GameObject::Create("Revs")->AddComponent<engine::ui::Slider>();
    gm->revSlider = revs;
    gm->playerDrive = drive;
    gm->isRace = true;
    int changes = 0;
    std::string last = speed->text;
    for (int frame = 0; frame < 120; ++frame) {
        // The speed grows by 0.5 per frame, so a label written every frame would change about
        // every second frame, some 60 times in this loop. That is far above the limit checked
        // below.
        drive->speedKmH = 50.0f + frame * 0.5f;  // a new speed every frame
        Frames(1);
        if (speed->text != last) ++changes;
        last = speed->text;
        // Compared in the same frame, without tolerance for lag. This is why the drive model has
        // to be created, and so updated, before the manager.
        EXPECT_FLOAT_EQ(revs->value(), drive->Revs);
    }
    // Two seconds: about twenty refreshes, never more than one per 0.1 s.
    EXPECT_GE(changes, 18);
    EXPECT_LE(changes, 21);
    // No decimals; halves round away from zero, and a slight roll back reads "0".
    const struct {
        float speed;
        const char* shown;
    } cases[] = {{99.6f, "100"}, {99.4f, "99"}, {12.5f, "13"},  {0.5f, "1"},
                 {-0.3f, "0"},   {-2.5f, "-3"}, {184.5f, "185"}};
    for (const auto& c : cases) {
        drive->speedKmH = c.speed;
        // Twice the refresh interval, so at least one refresh falls after the new speed was set,
        // wherever the timer stood. Speeds such as 12.5 are shown as 13 here, unlike RoundedLabel
        // in the race rules, which takes 8.5 to 8.
        Seconds(0.2);
        EXPECT_EQ(speed->text, c.shown) << "at " << c.speed << " km/h";
    }
}

// Both coroutines take two seconds. The volume runs from 0.2 to 0.7 and the camera distance from
// 20 to 9, so half way they stand at 0.45 and 14.5.
TEST_F(RaceStartTest, IntroMusicFadesInAndTheCameraEasesToItsDistance) {
    auto* gm = MakeIdleManager();
    auto* music = GameObject::Create("Intro")->AddComponent<engine::AudioSource>();
    gm->introAudio = music;
    GameObject* truck = GameObject::Create("YOU");
    truck->transform().SetPosition(Vec3(0, 1, 25));
    gm->playerCar = truck;
    gm->desireDistance = 9;
    GameObject* camObject = GameObject::Create("RaceCamera");
    camObject->transform().SetPosition(Vec3(0, 5, 5));
    auto* follow = camObject->AddComponent<game::CameraFollow>();
    // Gives the new components their first frame before the coroutines start, so their own start
    // work cannot overwrite the values the coroutines set.
    Frames(1);
    gm->StartCoroutine(gm->IntroPlay());
    gm->StartCoroutine(gm->CameraFirstSlow());
    // No frame has run since the coroutines were started. The starting values must be set before
    // their first wait, or the first picture would show the old distance.
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);
    EXPECT_FLOAT_EQ(follow->distance, 20);
    Seconds(1);
    EXPECT_NEAR(music->volume(), 0.45f, 0.03f);  // half way up the smooth step
    EXPECT_NEAR(follow->distance, 14.5f, 0.2f);  // half way in a straight line
    // The total is now 2.1 s, just past the end. The exact comparison shows that both land on
    // their target values and do not stop one frame short.
    Seconds(1.1);
    EXPECT_FLOAT_EQ(music->volume(), 0.7f);
    EXPECT_FLOAT_EQ(follow->distance, 9);
}

TEST_F(RaceStartTest, ControlsAreHandedOverByTheStoredLayout) {
    auto* gm = MakeIdleManager();
    auto* control = GameObject::Create("AllControl")->AddComponent<game::AllControl>();
    for (int layout : {0, 1, 2, 5}) {
        // Each round gets new control objects, and they are hidden before the call. Whatever is
        // shown afterwards was therefore shown by ActivateController.
        control->contClassic = GameObject::Create("Classic");
        control->contAlternative = GameObject::Create("Alternative");
        control->contGyro = GameObject::Create("Gyro");
        for (auto* g : {control->contClassic.get(), control->contAlternative.get(), control->contGyro.get()})
            g->SetActive(false);
        control->controllerType = layout;
        gm->ActivateController();
        // An unknown layout number shows nothing.
        EXPECT_EQ(control->contClassic->activeSelf(), layout == 0) << layout;
        EXPECT_EQ(control->contAlternative->activeSelf(), layout == 1) << layout;
        EXPECT_EQ(control->contGyro->activeSelf(), layout == 2) << layout;
        // The stored number is left alone, even 5, which matches no layout.
        EXPECT_EQ(control->controllerType, layout);
        for (auto* g : {control->contClassic.get(), control->contAlternative.get(), control->contGyro.get()})
            engine::Destroy(g);
        // Destruction completes with the frame, so the old objects are gone before the next round
        // creates others with the same names.
        Frames(1);
    }
}

TEST_F(RaceStartTest, ObjectiveLineInTheDeviceLanguage) {
    auto* gm = MakeIdleManager();
    struct Case {
        const char* lang;
        const char* id;
        const char* text;
    };
    // The rows cover three outcomes: Turkish and German have lines of their own, Japanese gets the
    // English line, and an unknown id gives an empty text whatever the language.
    for (const Case& c : std::vector<Case>{{"ja", "league", "Finish the race to earn points."},
                                           {"tr", "career_1", "Zaman dolmadan bitiş çizgisine ulaş."},
                                           {"de", "offroad", "Fahre, bis dir der Sprit ausgeht."},
                                           {"fr", "x", ""}}) {
        engine::Device::SetLanguageOverride(c.lang);
        EXPECT_EQ(gm->GetObjectiveText(c.id), c.text) << c.lang;
    }
    // The override is global to the engine and would carry over into the tests that follow if it
    // were left set.
    engine::Device::SetLanguageOverride("");
    EXPECT_EQ(game::GameManager::GetKamyonName(7), "Monster7");
}

TEST_F(RaceStartTest, BrakeLabelByLanguage) {
    struct Case {
        const char* lang;
        const char* label;
    };
    // Seven languages have a word of their own. English, and the four after it that have none,
    // show BRAKE.
    for (const Case& c : std::vector<Case>{{"fr", "FREIN"},
                                           {"de", "BREMSE"},
                                           {"id", "REM"},
                                           {"pt", "FREIO"},
                                           {"ru", "ТОРМОЗ"},
                                           {"es", "FRENO"},
                                           {"tr", "FREN"},
                                           {"en", "BRAKE"},
                                           {"ko", "BRAKE"},
                                           {"zh", "BRAKE"},
                                           {"ja", "BRAKE"},
                                           {"ar", "BRAKE"}}) {
        // The language has to be set before the component's first frame, because that is when the
        // label is filled. A new label per row avoids reading a word left from the row before.
        engine::Device::SetLanguageOverride(c.lang);
        engine::ui::Text* label = MakeLabel("Brake");
        label->gameObject().AddComponent<game::BrakeText>()->brakeText = label;
        Frames(1);
        EXPECT_EQ(label->text, c.label) << c.lang;
    }
    engine::Device::SetLanguageOverride("");
}

// Follows the host through a failed load and then a successful one. The failure must not undo the
// pause: the flag and the stopped clock stay until Resume, which also works with no menu on
// screen.
TEST_F(RaceStartTest, PauseStopsTimeAndAMissingScreenIsLogged) {
    // A pause screen that fails to build (other tests register the real one).
    engine::Assets::Register("UI_PauseMenu", []() -> GameObject* { return nullptr; });
    auto* menus = GameObject::Create("AllGameUI")->AddComponent<game::AllGameUI>();
    Frames(1);
    // Emptied just before the pause, so the message found later comes from this load.
    engine::Log::Clear();
    menus->PauseMenu();
    EXPECT_TRUE(menus->isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // The load is spread over frames and must move on while the time scale is 0. A wait in scaled
    // time would never end here.
    Frames(3);
    EXPECT_TRUE(engine::Log::Contains("UI menu yüklenemedi!"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);  // stays paused
    menus->Resume();
    EXPECT_FALSE(menus->isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // A registered result screen is loaded under the host, by finish type.
    engine::Assets::Register("UI_FinishEndless", [] { return GameObject::Create("EndlessResult"); });
    menus->GetFinishMenu(1);
    Frames(3);
    // An assert, because the next line reads child 0 and needs it to exist.
    ASSERT_EQ(menus->transform().childCount(), 1);
    // The factory named the object "EndlessResult", yet the child carries the registered asset
    // name: loading renames the copy.
    EXPECT_EQ(menus->transform().GetChild(0)->gameObject().name, "UI_FinishEndless");
    menus->GetFinishMenu(7);  // no such type: nothing
    Frames(3);
    EXPECT_EQ(menus->transform().childCount(), 1);
}

}  // namespace

namespace {

// The same key does both jobs, depending on isPaused. The second tap comes when the clock is
// stopped, so the key has to be read in a frame step that does not depend on the time scale.
TEST_F(RaceStartTest, EscapeOpensAndLeavesThePause) {
    auto* menus = GameObject::Create("AllGameUI")->AddComponent<game::AllGameUI>();
    Frames(1);
    engine::Input::InjectKeyTap("Escape");
    Frames(1);
    EXPECT_TRUE(menus->isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // Lets the opening of the menu proceed before the second tap, so that leaving is tried on a
    // pause that has settled.
    Frames(2);
    engine::Input::InjectKeyTap("Escape");
    Frames(1);
    EXPECT_FALSE(menus->isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(RaceStartTest, EscapeDoesNotPauseAFinishedRaceOrASceneChange) {
    engine::SceneManager::Register("MainMenu", [] {});
    auto* gm = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    // Disabled before its first frame, so the start sequence does not run and isFinish changes
    // only where the test sets it.
    gm->SetEnabled(false);
    game::DATA* data = MakeData(game::DATA::Types::CAREER);
    auto* menus = GameObject::Create("AllGameUI")->AddComponent<game::AllGameUI>();
    Frames(1);
    // The finished round comes first because OpenMainMenu starts a scene change that the test does
    // not take back. In the second round isFinish is false again, so the running load alone has to
    // block the key.
    for (bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "finished" : "loading the menu");
        gm->isFinish = finished;  // the result screen is on its way
        if (!finished) data->OpenMainMenu();
        engine::Input::InjectKeyTap("Escape");
        Frames(2);
        EXPECT_FALSE(menus->isPaused);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    }
}

}  // namespace
