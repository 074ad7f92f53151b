// The ad service against the offline test network: start-up, loading and reloading, shows, the
// reward paid through the screen that asked, and the interstitial between race scene changes.
#include "ads/ReklamScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ads/AdService.h"
#include "content/ui/GameDataObject.h"
#include "data/DATA.h"
#include "data/MenuSceneLink.h"
#include "data/PrefKeys.h"
#include "garage/CarsMenu.h"
#include "garage/GarageScreen.h"
#include "garage/TruckCatalogue.h"
#include "garage/UpgradeMenu.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "progression/FinishCareer.h"
#include "progression/FinishEndless.h"
#include "progression/FinishLeague.h"
#include "race/GameManager.h"
#include "support/EngineFixture.h"
#include "support/PrefsFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Log;
using engine::Prefs;
using engine::SceneManager;
using engine::ads::Fill;
using engine::ads::TestAdNetwork;

// The menu scene's side of the loader, without the menu.
class StandInMenu : public engine::Component, public MenuSceneLink {
  public:
    bool MenuCanShowNowScene() const override { return true; }
    engine::Routine FadeOutMenuTheme() override { co_return; }
    void ShowRateMenu() override {}

  protected:
    void Awake() override { Register(this, this); }
};

// Gives each test its own prefs folder and two minimal scenes, but leaves the ad service to Start,
// so that a test can choose the network's answer before the service asks for its first ads. Table
// tests call Restart for each case, so no money, counter or log line carries over from one case to
// the next.
class ReklamScriptTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetEcho(false);
        Log::Clear();
        Prefs::Open(dir_->path());
        Prefs::SetInt(keys::kRate, 1);  // no rating prompt takes a start
        SceneManager::Register("MainMenu", [] { GameObject::Create("Menu")->AddComponent<StandInMenu>(); });
        SceneManager::Register("Level1", [] {
            auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
            // The manager is switched off, so the flag below is set by hand instead of being left
            // to a running race.
            gm->SetEnabled(false);
            gm->canShowNowScene = true;
        });
        SceneManager::LoadScene("MainMenu");
        Frames(1);
    }
    // The engine comes down while the prefs are still open, so a component that touches them on
    // its way out still finds them.
    void TearDown() override {
        EngineTest::TearDown();
        Prefs::Close();
    }

    // The game data and the ad service as the first scene brings them, the network answering `fill`.
    void Start(Fill fill) {
        // Must come before the game data is created: the service loads its ads at start-up, and a
        // later answer would miss those first requests.
        network().SetFill(fill);
        data_ = content::CreateGameDataObject();
        ads_ = ReklamScript::Instance();
        ASSERT_TRUE(ads_);
        // Lets the first loads finish, with two frames to spare, so tests begin with the outcome
        // already known.
        Frames(TestAdNetwork::kLoadFrames + 2);
    }
    TestAdNetwork& network() { return engine().System<TestAdNetwork>(); }
    const TestAdNetwork::Status& status() { return network().status(); }
    // Frames (the ads' clock runs while the game stands still).
    void RealSeconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    bool NoticeShown() { return data_->noAdsCanvas && data_->noAdsCanvas->activeSelf(); }
    // A missing object counts as not shown, so the same check serves for ads that were never
    // created and ads that were removed.
    bool Shown(const char* name) {
        GameObject* go = GameObject::Find(name, false);
        return go && go->activeInHierarchy();
    }
    // Gives up after 3600 frames, a minute at 60 frames a second, so a scene change that never
    // ends fails the checks that follow instead of hanging the run.
    void UntilIdle() {
        for (int i = 0; i < 3600 && data_->IsLoading(); ++i) Frames(1);
    }
    int Money() { return Prefs::GetInt(keys::kMoney, 0); }
    // A fresh engine and data folder, for one case of a table.
    void Restart() {
        // The prefs are closed here before the next line replaces the folder they were opened in;
        // SetUp then opens them in the new one.
        TearDown();
        dir_ = std::make_unique<testing_support::ScratchDir>();
        SetUp();
    }

    std::unique_ptr<testing_support::ScratchDir> dir_ = std::make_unique<testing_support::ScratchDir>();
    DATA* data_ = nullptr;
    ReklamScript* ads_ = nullptr;
};

TEST_F(ReklamScriptTest, StartUpSetsConsentAndRequestsThenLogsEachAdapterAndLoadsAllThree) {
    Start(Fill::Fill);
    const TestAdNetwork::Status& s = status();
    // Asserted rather than expected, because the lines below index the first entry.
    ASSERT_EQ(s.consent.size(), 1u);
    EXPECT_EQ(s.consent[0].network, "TestMediatedNetwork");
    EXPECT_EQ(s.consent[0].key, "gdpr.consent");
    EXPECT_FALSE(s.consent[0].value);
    EXPECT_TRUE(s.mainThreadEvents);
    EXPECT_TRUE(s.configuration.childDirectedTreatment);
    EXPECT_EQ(s.configuration.maxAdContentRating, "G");
    EXPECT_TRUE(s.initialized);
    EXPECT_FALSE(ads_->idBanner.empty());
    EXPECT_FALSE(ads_->idInterstitial.empty());
    EXPECT_FALSE(ads_->idRewarded.empty());
    // One adapter is ready and the other is not, so both wordings of the log line are covered.
    EXPECT_TRUE(Log::Contains("Adapter: TestAdNetwork is initialized."));
    EXPECT_TRUE(Log::Contains("Adapter: TestMediatedNetwork not ready."));

    // Banner, rewarded, interstitial, in this order, without waiting for the initialisation.
    std::vector<std::string> order;
    for (const Log::Line& line : Log::Lines())
        for (const char* text :
             {"Loading banner ad.", "Loading the rewarded ad.", "Loading the interstitial ad.", "Adapter: "})
            if (line.text.rfind(text, 0) == 0) order.push_back(text);
    // Guards the indexing below. With two adapters reporting there can be more than four entries,
    // so only the first four are compared: the three loads, then the first adapter line, which
    // shows that no load waited for it.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], "Loading banner ad.");
    EXPECT_EQ(order[1], "Loading the rewarded ad.");
    EXPECT_EQ(order[2], "Loading the interstitial ad.");
    EXPECT_EQ(order[3], "Adapter: ");

    EXPECT_TRUE(ads_->VideoReklamVarMi());
    EXPECT_TRUE(ads_->interstitialAd);
    EXPECT_TRUE(Shown("AdBanner"));
    EXPECT_TRUE(Log::Contains("Rewarded ad loaded with response : "));
    EXPECT_TRUE(Log::Contains("Interstitial ad loaded with response : "));

    // A second service removes itself; the first serves on.
    auto* copy = GameObject::Create("Copy")->AddComponent<ReklamScript>();
    // The copy gets a frame in which to remove itself; its pointer is afterwards only compared,
    // not followed.
    Frames(1);
    EXPECT_EQ(ReklamScript::Instance(), ads_);
    EXPECT_NE(ReklamScript::Instance(), copy);
}

TEST_F(ReklamScriptTest, AFailedLoadIsLoggedAndNotRetriedAndARewardRequestGetsTheNotice) {
    struct Case {
        Fill fill;
        const char* error;
    };
    // Both kinds of failure must end the same way for the player; only the error text in the log
    // differs.
    for (const Case c : {Case{Fill::NoFill, "No fill"}, Case{Fill::Offline, "Network error"}}) {
        SCOPED_TRACE(engine::ads::FillName(c.fill));
        Restart();
        Start(c.fill);
        const std::string rewarded = "Rewarded ad failed to load an ad with error : ";
        const std::string interstitial = "interstitial ad failed to load an ad with error : ";
        bool rewardedLogged = false, interstitialLogged = false;
        for (const Log::Line& line : Log::Lines()) {
            if (line.text.rfind(rewarded, 0) == 0) {
                // Records the level as well as the presence: a matching line logged as anything
                // but an error leaves the flag false.
                rewardedLogged = line.level == Log::Level::Error;
                EXPECT_NE(line.text.find(c.error), std::string::npos) << line.text;
            }
            if (line.text.rfind(interstitial, 0) == 0) interstitialLogged = line.level == Log::Level::Error;
        }
        EXPECT_TRUE(rewardedLogged);
        EXPECT_TRUE(interstitialLogged);
        EXPECT_FALSE(Shown("AdBanner"));
        const int requests = status().loadRequests;
        // One rewarded and one interstitial request; the banner is not part of this count. A retry
        // after a failure would raise it above two.
        EXPECT_EQ(requests, 2);

        // Offline: the free-money button shows the notice, pays nothing and clears the request.
        Prefs::SetInt(keys::kMoney, 300);
        // The request is named by a pointer to its flag, so one function can raise any of the
        // reward requests. The balance of 300 set just above makes both a payment and a wiped
        // balance visible.
        RequestRewardedAd(&ReklamScript::isFreeMoney);
        RealSeconds(8);
        EXPECT_TRUE(NoticeShown());
        EXPECT_FALSE(ads_->isFreeMoney);
        EXPECT_EQ(Money(), 300);
        EXPECT_EQ(status().fullScreenShown, 0);
        // Fill coming back does not load anything by itself: the next request does.
        network().SetFill(Fill::Fill);
        RealSeconds(2);
        // Two seconds of frames with ads available again leave the count where it was, so nothing
        // polls in the background.
        EXPECT_EQ(status().loadRequests, requests);
        EXPECT_FALSE(ads_->VideoReklamVarMi());
        data_->OkNoAds();
        EXPECT_FALSE(NoticeShown());
    }
}

// Runs the whole path for each case: raise the request, watch the ad to its end, then see who
// pays. The cases vary the request and the active screen. With no fitting screen the request is
// still cleared but nothing is paid, so it cannot pay out later on another screen.
TEST_F(ReklamScriptTest, AWatchedRewardIsPaidByTheScreenThatIsShownAndDroppedWhenNoneIs) {
    enum class Screen { Trucks, Upgrades, UpgradesOverTrucks, None };
    struct Case {
        const char* name;
        bool ReklamScript::*flag;
        Screen screen;
        int money;         // paid
        int abilityLevel;  // of the offered ability afterwards
    };
    const int truck = 0;
    const std::vector<Case> cases = {
        {"free money on the truck screen", &ReklamScript::isFreeMoney, Screen::Trucks, 1000, 1},
        {"free money on the upgrade screen from the truck screen", &ReklamScript::isFreeMoney,
         Screen::UpgradesOverTrucks, 1000, 1},
        {"free money with no screen left", &ReklamScript::isFreeMoney, Screen::None, 0, 1},
        {"free ability on the upgrade screen", &ReklamScript::isFreeAbility, Screen::Upgrades, 0, 2},
        {"free ability with the upgrade screen gone", &ReklamScript::isFreeAbility, Screen::None, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Start(Fill::Fill);
        // Starts the ability at a known level 1, so a granted upgrade reads 2 and a dropped one
        // still reads 1.
        Prefs::SetInt(AbilityKey(Ability::MaxSpeed, truck), 1);
        auto* trucks = GameObject::Create("CarsMenu")->AddComponent<CarsMenu>();
        trucks->coinText = GameObject::Create("TruckMoney")->AddComponent<engine::ui::Text>();
        auto* upgrades = GameObject::Create("UpgradeMenu")->AddComponent<UpgradeMenu>();
        upgrades->coinText = GameObject::Create("UpgradeMoney")->AddComponent<engine::ui::Text>();
        // Selects which ability the upgrade screen offers for free; the check at the end of the
        // loop expects it to be MaxSpeed.
        upgrades->hangiFreeBtn = 1;
        // In the over-trucks case the truck screen is inactive too, so only the upgrade screen is
        // there to pay.
        trucks->gameObject().SetActive(c.screen == Screen::Trucks);
        upgrades->gameObject().SetActive(c.screen == Screen::Upgrades ||
                                         c.screen == Screen::UpgradesOverTrucks);
        // Starts above zero so that the reset by a rewarded ad can be seen further down.
        ads_->reklamSirasi = 1;

        RequestRewardedAd(c.flag);
        Frames(2);
        EXPECT_TRUE(Shown("AdRewarded"));
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game waits under the ad";
        EXPECT_TRUE(engine::Audio::IsPaused());
        // Runs just past the countdown. No close is pressed here: the ad is expected to end by
        // itself once the time is up.
        RealSeconds(TestAdNetwork::kHeadlessRewardedEnd + 0.2);
        EXPECT_FALSE(Shown("AdRewarded"));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(engine::Audio::IsPaused());
        EXPECT_TRUE(Log::Contains("Rewarded Ad full screen content closed."));
        EXPECT_FALSE(ads_->*(c.flag));
        EXPECT_EQ(ads_->reklamSirasi, 0);
        // Game time this time, which runs again now that the ad is gone. The money is checked only
        // after the count-up has had time to finish.
        Seconds(2.5);  // the count-up
        EXPECT_EQ(Money(), c.money);
        EXPECT_EQ(StoredAbilityLevel(Ability::MaxSpeed, truck), c.abilityLevel);
        if (c.money) {
            const std::string paid = std::to_string(c.money);
            const bool byTrucks = c.screen == Screen::Trucks;
            // Only the paying screen writes the new balance; the other one's text must still be
            // empty.
            EXPECT_EQ(trucks->coinText->text, byTrucks ? paid : "");
            EXPECT_EQ(upgrades->coinText->text, byTrucks ? "" : paid);
        }
        // A new rewarded ad was loaded after the close.
        EXPECT_TRUE(ads_->VideoReklamVarMi());
    }
}

// Uses one result screen through three shows in a row: closed early, watched to the end, and
// closed early again with no new ad to follow. The prize goes 700, 1400, 1400, so a reward paid
// twice or paid on an early close would show in the sum.
TEST_F(ReklamScriptTest, TheDoublePrizeGoesToTheResultScreenAndAnEarlyCloseLeavesTheRequestSet) {
    Start(Fill::Fill);
    auto* result = GameObject::Create("UI_FinishCareer")->AddComponent<FinishCareer>();
    Frames(1);
    result->totalPrize = 700;

    // Closed before the countdown ends: nothing paid, the request stays up.
    ads_->is2Xmoney = true;
    ads_->ShowRewardedAd();
    // Two seconds is short of the countdown, so the close below comes before the reward is earned.
    RealSeconds(2);
    EXPECT_TRUE(network().PressClose());
    // Leaves time for the replacement ad to load, which the second show below depends on.
    Frames(TestAdNetwork::kLoadFrames + 2);
    EXPECT_TRUE(ads_->is2Xmoney);
    EXPECT_EQ(result->totalPrize, 700);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(status().rewardsEarned, 0);

    // Watched to the end: doubled once.
    ASSERT_TRUE(ads_->VideoReklamVarMi());
    ads_->ShowRewardedAd();
    RealSeconds(TestAdNetwork::kHeadlessRewardedEnd + 0.2);
    EXPECT_FALSE(ads_->is2Xmoney);
    EXPECT_EQ(result->totalPrize, 1400);

    // A request left up by an early close is cleared by a failed show.
    ads_->is2Xmoney = true;
    ads_->ShowRewardedAd();
    RealSeconds(1);
    // Switched while the ad is still open, so the load that follows its close fails and the next
    // show has nothing to present.
    network().SetFill(Fill::NoFill);
    network().PressClose();
    Frames(TestAdNetwork::kLoadFrames + 2);
    EXPECT_TRUE(ads_->is2Xmoney);
    // With no ad loaded this call shows the notice and clears the request at once, without waiting
    // for any frames.
    ads_->ShowRewardedAd();
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(ads_->is2Xmoney);
    EXPECT_EQ(result->totalPrize, 1400);
}

// Each case removes the front-most screen of the one before, so the prize must move on to the next
// in line. The last case has no screen at all: the ad is still watched and counted as earned, and
// the request is cleared with nobody paid.
TEST_F(ReklamScriptTest, TheDoublePrizeIsPaidByTheFirstResultScreenInCareerLeagueEndlessOrder) {
    struct Case {
        bool career, league, endless;
        const char* paidBy;  // "" when no result screen is left
    };
    const std::vector<Case> cases = {{true, true, true, "career"},
                                     {false, true, true, "league"},
                                     {false, false, true, "endless"},
                                     {false, false, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("paid by ") + c.paidBy);
        Restart();
        Start(Fill::Fill);
        FinishCareer* career =
            c.career ? GameObject::Create("Career")->AddComponent<FinishCareer>() : nullptr;
        FinishLeague* league =
            c.league ? GameObject::Create("League")->AddComponent<FinishLeague>() : nullptr;
        FinishEndless* endless =
            c.endless ? GameObject::Create("Endless")->AddComponent<FinishEndless>() : nullptr;
        Frames(1);
        // Equal prizes make the payer stand out: doubled it holds 200, while the others stay at
        // 100.
        if (career) career->totalPrize = 100;
        if (league) league->totalPrize = 100;
        if (endless) endless->totalPrize = 100;
        ads_->is2Xmoney = true;
        ads_->isFreeMoney = true;  // a stale request of lower priority stays for later
        ads_->ShowRewardedAd();
        RealSeconds(TestAdNetwork::kHeadlessRewardedEnd + 0.2);
        EXPECT_FALSE(ads_->is2Xmoney);
        EXPECT_TRUE(ads_->isFreeMoney);
        // For the case paid by league this gives 200 for the league screen and 100 for the endless
        // one.
        auto expected = [&c](const char* screen) { return std::string(c.paidBy) == screen ? 200 : 100; };
        if (career) {
            EXPECT_EQ(career->totalPrize, expected("career"));
        }
        if (league) {
            EXPECT_EQ(league->totalPrize, expected("league"));
        }
        if (endless) {
            EXPECT_EQ(endless->totalPrize, expected("endless"));
        }
        // One ad earns one reward, although two requests were raised when it was shown.
        EXPECT_EQ(status().rewardsEarned, 1);
    }
}

TEST_F(ReklamScriptTest, AnAdThatFailsToOpenIsReplacedByANewLoad) {
    Start(Fill::Fill);
    const int requests = status().loadRequests;
    // Applies to a single open, which is why it is set again before the interstitial below.
    network().FailNextOpen("Forced failure.");
    ads_->isFreeMoney = true;
    ads_->ShowRewardedAd();
    Frames(TestAdNetwork::kLoadFrames + 2);
    EXPECT_FALSE(Shown("AdRewarded"));
    EXPECT_TRUE(Log::Contains("Rewarded ad failed to open full screen content with error : Forced failure."));
    // Exactly one new load: the failed ad is replaced once, and the interstitial is not reloaded
    // along with it.
    EXPECT_EQ(status().loadRequests, requests + 1);
    EXPECT_TRUE(ads_->VideoReklamVarMi());

    network().FailNextOpen("Forced failure.");
    ads_->reklamSirasi = 1;
    ads_->ShowInterstitialAd();
    // The count goes back to zero although the ad never opened, so a failed open uses up the turn.
    EXPECT_EQ(ads_->reklamSirasi, 0);
    Frames(TestAdNetwork::kLoadFrames + 2);
    EXPECT_TRUE(
        Log::Contains("Interstitial ad failed to open full screen content with error : Forced failure."));
    // Two above the start: one replacement for the rewarded ad and one for the interstitial.
    EXPECT_EQ(status().loadRequests, requests + 2);
    EXPECT_TRUE(ads_->interstitialAd);
}

// Plays two race and menu round trips in both variants. Races only, the count goes 0, 1, 2, and
// the second return shows the ad and sets it back to 0. With a rewarded ad after the first return
// it goes 0, 1, 0, 1, so the second return stays below the mark and shows nothing.
TEST_F(ReklamScriptTest, EverySecondReturnFromARaceShowsAnInterstitialUnlessARewardCameBetween) {
    for (bool rewardBetween : {false, true}) {
        SCOPED_TRACE(rewardBetween ? "a rewarded ad in between" : "races only");
        Restart();
        Start(Fill::Fill);
        data_->OpenCareerLevelGame(true);
        UntilIdle();
        EXPECT_FALSE(Shown("AdBanner")) << "the banner goes with the menu";
        EXPECT_TRUE(Log::Contains("Destroying banner ad."));
        EXPECT_TRUE(ads_->isGameStart);
        EXPECT_EQ(ads_->reklamSirasi, 0) << "leaving the menu counts nothing";
        data_->OpenMainMenu();
        UntilIdle();
        EXPECT_EQ(ads_->reklamSirasi, 1);
        // Rests on Restart clearing the log; a line left from the previous case would make this
        // fail.
        EXPECT_FALSE(Log::Contains("Showing interstitial ad."));
        if (rewardBetween) {
            ads_->isFreeMoney = true;
            ads_->ShowRewardedAd();
            RealSeconds(TestAdNetwork::kHeadlessRewardedEnd + 0.2);
            EXPECT_EQ(ads_->reklamSirasi, 0);
        }
        data_->OpenCareerLevelGame(true);
        UntilIdle();
        data_->OpenMainMenu();
        // Only two frames, not UntilIdle: the interstitial has to be caught while it is open,
        // before the scene change is allowed to finish.
        Frames(2);
        EXPECT_EQ(ads_->reklamSirasi, rewardBetween ? 1 : 0);
        EXPECT_EQ(Shown("AdInterstitial"), !rewardBetween);
        EXPECT_EQ(Log::Contains("Showing interstitial ad."), !rewardBetween);
        if (!rewardBetween) {
            EXPECT_EQ(engine::Time::timeScale(), 0.0f);
            // The close button appears only after this delay, so pressing earlier would find
            // nothing to press.
            RealSeconds(TestAdNetwork::kInterstitialCloseAfter + 0.1);
            EXPECT_TRUE(Shown("AdInterstitial/Close"));
            EXPECT_TRUE(network().PressClose());
            Frames(2);
            EXPECT_TRUE(Log::Contains("Interstitial Ad full screen content closed."));
            EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        }
        // The menu must still be reached in both variants, which shows that the ad does not break
        // off the scene change it came up in.
        UntilIdle();
        EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    }
}

TEST_F(ReklamScriptTest, NoInterstitialReadyShowsNothingAndKeepsTheCount) {
    Start(Fill::NoFill);
    // Two is the count at which a return from a race shows the ad. It has to survive the failed
    // attempt, unlike after a failed open, so the ad stays due.
    ads_->reklamSirasi = 2;
    ads_->ShowInterstitialAd();
    EXPECT_TRUE(Log::Contains("Interstitial ad is not ready yet."));
    EXPECT_EQ(ads_->reklamSirasi, 2);
    // Game time must keep running, since no ad came up whose close would start it again.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace game
