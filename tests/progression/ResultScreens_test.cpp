// The career and endless result screens over their real content: the figures they show, what
// they store, and what leaving them pays and opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/GameDataObject.h"
#include "content/ui/RaceScreens.h"
#include "data/DATA.h"
#include "data/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "progression/FinishCareer.h"
#include "progression/FinishEndless.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "support/RaceFixture.h"

namespace {

using engine::GameObject;
using engine::Prefs;
using game::DATA;
using game::FinishCareer;
using game::FinishEndless;

// The result screens read the manager and the HUD as plain records, so a test sets their fields
// first and only then builds the screen. Both components stay disabled, which keeps their own
// steps from changing those figures while the screen counts up.
class ResultScreensTest : public testing_support::RaceTest {
  protected:
    void SetUp() override {
        RaceTest::SetUp();
        engine::Log::SetEcho(false);
        // Where leaving a result screen can go; the scenes only need to exist.
        for (const char* scene :
             {"MainMenu", "Level1", "Level2_1", "Level3", "Level4", "EndlessOffroad", "EndlessTraffic"})
            engine::SceneManager::Register(scene, [] {});
        data = content::CreateGameDataObject();
        // The race as it ended: the orchestrator's and the HUD's records, not running.
        gm = MakeManager();
        gm->SetEnabled(false);
        gm->isRace = true;
        hud = GameObject::Create("GameUI")->AddComponent<game::GameUI>();
        hud->SetEnabled(false);
    }

    // The labels' texts once the amounts have counted up.
    std::string TextOf(const engine::Ref<engine::ui::Text>& label) { return label ? label->text : "<none>"; }
    // Visibility is taken through all parents, so an active label under a hidden container counts
    // as hidden. A null object counts as hidden too.
    bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }
    // The amounts count up over game time, so a label read before this wait may still show a
    // figure on the way to its final one.
    void Settle() { Seconds(1.2); }
    // Runs past the buttons' short wait and until the scene change it asks for is over.
    void UntilLoaded() {
        // The loading flag is polled only after the button's wait, since before that the scene
        // change may not have begun and the loop would end at once. The cap of 600 frames turns a
        // load that never finishes into a failed expectation instead of an endless loop.
        Seconds(0.4);
        for (int i = 0; i < 600 && data->IsLoading(); ++i) Frames(1);
    }

    // The data object is used on both sides of a scene change, while the manager and the HUD
    // belong to one race and are made again for the next.
    DATA* data = nullptr;
    game::GameManager* gm = nullptr;
    game::GameUI* hud = nullptr;
};

TEST_F(ResultScreensTest, CareerPrizesPassAndLevelFollowTheRace) {
    // The three prizes add up to the total, and a prize that doesn't apply is 0. The time prize
    // counts whole seconds: 40.7 s left gives 40 * 35 = 1400 at level 1, and 20.2 s gives 20 * 40
    // = 800 at level 4. A second place is no pass but still pays for finishing and for time, 600 +
    // 12 * 40 = 1080; running out of time pays nothing.
    struct Case {
        const char* what;
        int level;
        bool alone, circuit, timeFailed;
        int position;
        float timeLeft;
        int finish, first, time, total;
        bool passed;
    };
    const std::vector<Case> cases{
        {"time trial with 40.7 s left", 1, true, false, false, 1, 40.7f, 500, 0, 1400, 1900, true},
        {"rival race won with 20.2 s left", 4, false, false, false, 1, 20.2f, 600, 750, 800, 2150, true},
        {"circuit race won", 2, false, true, false, 1, 0, 500, 500, 0, 1000, true},
        {"traffic race second with 12 s left", 7, false, false, false, 2, 12, 600, 0, 480, 1080, false},
        {"time ran out", 3, false, false, true, 1, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from 100 instead of 0 shows that leaving the screen adds to the balance and
        // doesn't overwrite it.
        Prefs::SetInt(game::keys::kMoney, 100);
        data->SetCareerLevel(c.level);
        // Set to true on purpose: the screen itself has to end the race, which is checked once it
        // has settled.
        gm->isRace = true;
        gm->isTimeFailed = c.timeFailed;
        gm->isPistCareer = c.circuit;
        hud->isAlone = c.alone;
        hud->yourPos = c.position;
        hud->targetTime = c.timeLeft;
        GameObject* screenObject = content::BuildCareerResultScreen();
        auto* screen = screenObject->GetComponent<FinishCareer>();
        Settle();
        EXPECT_FALSE(gm->isRace);
        EXPECT_EQ(TextOf(screen->levelText), "LEVEL " + std::to_string(c.level));
        EXPECT_EQ(screen->prize1Finish, c.finish);
        EXPECT_EQ(screen->prize2First, c.first);
        EXPECT_EQ(screen->prize3Time, c.time);
        EXPECT_EQ(TextOf(screen->totalPrizeText), std::to_string(c.total));
        EXPECT_EQ(TextOf(screen->prize1FinishText), std::to_string(c.finish));
        EXPECT_EQ(screen->isPassed, c.passed);
        EXPECT_EQ(Shown(screen->passCon.get()), c.passed);
        EXPECT_EQ(Shown(screen->failCon.get()), !c.passed);
        // The label's parent is what gets looked at here, since that is the whole restart button.
        // It is offered after a failed race only.
        EXPECT_EQ(Shown(&screen->restartText->gameObject().transform().parent()->gameObject()), !c.passed);
        EXPECT_EQ(Shown(screen->posContainer.get()), !c.alone);
        EXPECT_EQ(Shown(&screen->prize3TimeText->gameObject()), !c.circuit);
        // The button that doubles the prize needs something to double, so it is hidden when the
        // time ran out and the total is 0.
        EXPECT_EQ(Shown(screen->videoAdBtn.get()), c.total > 0);
        if (!c.alone) {
            // The place is the first child of the position container, so the order of the children
            // in the built screen matters to this check. A race driven alone has no place to show
            // and is skipped.
            auto* place =
                screen->posContainer->transform().GetChild(0)->gameObject().GetComponent<engine::ui::Text>();
            EXPECT_EQ(place->text, std::to_string(c.position) + ".");
        }
        screen->Forward(nullptr);
        screen->Forward(nullptr);  // a double tap pays once
        // Read before any further frame runs, so the payment and the level must be stored by the
        // call itself and not by the scene change. In the first case 100 + 1900 gives 2000 and
        // level 1 becomes 2; the second tap may add neither money nor another level.
        EXPECT_EQ(data->GetAllMoney(), 100 + c.total);
        EXPECT_EQ(data->GetCareerLevel(), c.passed ? c.level + 1 : c.level);
        UntilLoaded();
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainMenu");
        // The failed cases come after the passed ones, so the flag must also go back to false and
        // not just be raised once.
        EXPECT_EQ(data->didComeBackFromCareer, c.passed);
        // The next case's race.
        gm = MakeManager();
        // From here on both pointers must name the new records, because the next case writes its
        // race into them before it builds its screen.
        gm->SetEnabled(false);
        hud = GameObject::Create("GameUI")->AddComponent<game::GameUI>();
        hud->SetEnabled(false);
    }
}

// The prizes are those of the time trial, 500 + 1400 = 1900, so one doubling gives 3800 and a
// second one would give 7600. No balance is set here, so the sum paid also shows that the test
// started with no money.
TEST_F(ResultScreensTest, TheCareerTotalDoublesOnceAndRestartPaysItAndReplaysTheLevel) {
    data->SetCareerLevel(1);
    hud->isAlone = true;
    hud->yourPos = 1;
    hud->targetTime = 40.7f;
    auto* screen = content::BuildCareerResultScreen()->GetComponent<FinishCareer>();
    Settle();
    screen->GiveRewardX2Coin();
    screen->GiveRewardX2Coin();
    // The total counts up again after the doubling, so its label needs a second wait.
    Settle();
    EXPECT_EQ(TextOf(screen->totalPrizeText), "3800");
    EXPECT_EQ(TextOf(screen->prize3TimeText), "1400") << "the rows stay as they were";
    EXPECT_FALSE(Shown(screen->videoAdBtn.get()));
    const int startsBefore = Prefs::GetInt(game::keys::kRaceStartCount, 0);
    screen->Restart(nullptr);
    EXPECT_EQ(data->GetAllMoney(), 3800);
    UntilLoaded();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Level1");
    // The race was passed, yet a restart leaves the level at 1: it is Forward that moves the
    // career on.
    EXPECT_EQ(data->GetCareerLevel(), 1);
    EXPECT_EQ(Prefs::GetInt(game::keys::kRaceStartCount, 0), startsBefore) << "a restart is no race start";
}

TEST_F(ResultScreensTest, WithoutAnAdServiceTheDoublePrizeShowsTheNotice) {
    hud->isAlone = true;
    hud->targetTime = 10;
    auto* screen = content::BuildCareerResultScreen()->GetComponent<FinishCareer>();
    Settle();
    // With no ad to show, the request must end in the notice and leave the prize alone: 500 for
    // the finish and 10 s at 35 each make 850, not 1700.
    screen->X2VideoAd(nullptr);
    Seconds(0.5);
    EXPECT_TRUE(data->noAdsCanvas->activeSelf());
    EXPECT_EQ(screen->totalPrize, 500 + 350);
}

// The distance prize is a fifth of the distance, rounded down: 1234 gives 246. The prize for a new
// best is 1000 and goes by the unrounded score, so 90.5 beats a stored 90 even though the label
// and the stored best both stay at 90. An equal score earns nothing.
TEST_F(ResultScreensTest, EndlessScoresPrizesAndBests) {
    struct Case {
        const char* what;
        int endlessType;
        int offroadBest, trafficBest;
        float score, distance;
        const char* scoreLabel;
        int distancePrize, bestPrize;
        int offroadAfter, trafficAfter;
    };
    const std::vector<Case> cases{
        {"first offroad run", 0, 0, 0, 90.9f, 2000, "90", 400, 1000, 90, 0},
        {"a fraction better", 0, 90, 0, 90.5f, 2000, "90", 400, 1000, 90, 0},
        {"equal to the best", 0, 90, 0, 90.0f, 500, "90", 100, 0, 90, 0},
        {"traffic best apart from offroad", 1, 500, 40, 50.2f, 1234, "50", 246, 1000, 500, 50},
        {"traffic below its best", 1, 0, 400, 120.0f, 80, "120", 16, 0, 0, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::SetInt(game::keys::kMoney, 0);
        Prefs::SetInt(game::keys::kEndlessType, c.endlessType);
        // Both bests are set in every case, so a run that wrote to the other mode's best would be
        // noticed.
        data->SetOffroadHighScores(c.offroadBest);
        data->SetTrafficHighScores(c.trafficBest);
        hud->score = c.score;
        game::CarInfo* player = MakeRecord("YOU", engine::Vec3(0));
        player->distance = c.distance;
        hud->playerCarInfo = player;
        auto* screen = content::BuildEndlessResultScreen()->GetComponent<FinishEndless>();
        Settle();
        // The screen shows the best from before this run, although the stored one is already
        // updated by then: the traffic case with 50.2 shows 40 while 50 is stored.
        const int before = c.endlessType == 0 ? c.offroadBest : c.trafficBest;
        EXPECT_EQ(screen->isOffroad, c.endlessType == 0);
        EXPECT_EQ(TextOf(screen->scoreText), c.scoreLabel);
        EXPECT_EQ(TextOf(screen->highScoreText), std::to_string(before));
        EXPECT_EQ(TextOf(screen->prize1DistanceText), "+" + std::to_string(c.distancePrize));
        EXPECT_EQ(TextOf(screen->prize2BestText), "+" + std::to_string(c.bestPrize));
        EXPECT_EQ(TextOf(screen->totalPrizeText), std::to_string(c.distancePrize + c.bestPrize));
        EXPECT_EQ(Shown(screen->newBestCon.get()), c.bestPrize > 0);
        EXPECT_EQ(Shown(screen->noBestCon.get()), c.bestPrize == 0);
        EXPECT_EQ(data->GetOffroadHighScores(), c.offroadAfter);
        EXPECT_EQ(data->GetTrafficHighScores(), c.trafficAfter);
        EXPECT_TRUE(Shown(screen->videoAdBtn.get()));
        // This test never leaves the screen through a scene change, so it removes the screen and
        // the player's record itself. The frame afterwards lets the removal take effect before the
        // next case builds its own.
        engine::Destroy(&screen->gameObject());
        engine::Destroy(&player->gameObject());
        Frames(1);
    }
}

// A distance of 2000 gives 400, and the new best adds 1000; 1400 doubled is 2800.
TEST_F(ResultScreensTest, AnEndlessTotalDoubledIsPaidAndRestartOpensTheSameMode) {
    Prefs::SetInt(game::keys::kEndlessType, 1);
    data->GAMETYPE = DATA::Types::ENDLESS;
    hud->score = 90.9f;
    game::CarInfo* player = MakeRecord("YOU", engine::Vec3(0));
    player->distance = 2000;
    hud->playerCarInfo = player;
    auto* screen = content::BuildEndlessResultScreen()->GetComponent<FinishEndless>();
    Settle();
    screen->GiveRewardX2Coin();
    Settle();
    EXPECT_EQ(TextOf(screen->totalPrizeText), "2800");
    // The guard spans both buttons: whichever comes first pays and picks the scene. If Forward
    // still counted, the money would be paid twice or the main menu would open.
    screen->Restart(nullptr);
    screen->Forward(nullptr);  // too late: the screen is already being left
    EXPECT_EQ(data->GetAllMoney(), 2800);
    UntilLoaded();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "EndlessTraffic");
    // The default of -1 is no mode, so a missing key fails the check as well.
    EXPECT_EQ(Prefs::GetInt(game::keys::kEndlessType, -1), 1);
    EXPECT_EQ(data->GAMETYPE, DATA::Types::ENDLESS);
}

}  // namespace
