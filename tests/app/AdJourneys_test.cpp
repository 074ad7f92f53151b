// The ads through the real program: the career result's double prize watched with fill and
// refused without, the ads section of the report, and the script step that changes the answer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/JourneyFixture.h"

using nlohmann::json;

namespace {

using AdJourneyTest = testing_support::JourneyTest;

// Drives the first career level to its result and lets the prizes count up.
const char* kToTheResult =
    "wait-until scene Level1 timeout 5\n"
    "wait 9\n"
    "drive centre\n"
    "wait-until shown UI_FinishCareer timeout 80\n"
    "wait 1.5\n";

// Adds the prizes up here instead of reading the result's own total, so the tests can hold that
// total against an independent figure. An empty list gives 0. The key "prizes" must exist, because
// [] on a const json does not create a missing one, so callers first assert that the result is an
// object.
int SumOfPrizes(const json& result) {
    int sum = 0;
    for (const json& prize : result["prizes"]) sum += prize.get<int>();
    return sum;
}

// The script proves the order of events: the reward doubles the result while the player is still
// on it, the button then disappears so it cannot be used twice, and no money preference exists
// until Forward is clicked. What the report holds after the return to the menu is therefore the
// payment made on leaving.
TEST_F(AdJourneyTest, TheDoublePrizeWatchedWithFillPaysTwiceTheTotalExactlyOnce) {
    auto r = Play(std::string(kToTheResult) +
                      "click DoublePrize\n"
                      "wait-until shown AdRewarded timeout 1\n"
                      // The ad closes by itself headless; the game stands still until then.
                      "wait-until hidden AdRewarded timeout 1\n"
                      "expect log \"Rewarded Ad full screen content closed.\"\n"
                      "expect hidden DoublePrize\n"
                      "expect hidden NoAdsCanvas\n"
                      "expect pref-absent money\n"
                      "click Forward\n"
                      "wait-until scene MainMenu timeout 5\n"
                      "wait-until hidden LoadingScreen timeout 5\n",
                  {"--scene", "Level1", "--seed", "3", "--ads", "fill"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json report = Report();
    const json& result = report["result"];
    // Stops here if the run left no result, since reading a missing value with get would throw and
    // hide the dumped report.
    ASSERT_TRUE(result.is_object()) << report.dump();
    const int sum = SumOfPrizes(result);
    // With a sum of 0 the checks against 2 * sum below would hold even if nothing had been doubled
    // or paid.
    EXPECT_GT(sum, 0);
    EXPECT_TRUE(result["doubled"].get<bool>());
    // Doubling changes the total and leaves the listed prizes as they were: prizes adding up to
    // 620 must give a total of 1240, and the same 1240 as money.
    EXPECT_EQ(result["total"], 2 * sum);
    EXPECT_EQ(report["preferences"]["money"], 2 * sum);
    const json& network = report["ads"]["network"];
    // One reward and one full screen ad for one click; a second count in either would mean the ad
    // was shown or rewarded again.
    EXPECT_EQ(network["rewardsEarned"], 1);
    EXPECT_EQ(network["fullScreenShown"], 1);
    // The doubling flag must be down again by the end of the run, or it could carry over to a
    // later reward.
    EXPECT_EQ(report["ads"]["service"]["is2Xmoney"], false);
    EXPECT_EQ(network["consent"][0]["key"], "gdpr.consent");
    EXPECT_EQ(network["consent"][0]["value"], false);
    EXPECT_EQ(network["maxAdContentRating"], "G");
    EXPECT_EQ(network["childDirected"], true);
    EXPECT_EQ(network["mainThreadEvents"], true);
}

// The same race and seed as the filled run, with only the ad answer changed. Closing the notice
// leaves DoublePrize on the screen, so a refusal does not use up the offer, and Forward still
// pays.
TEST_F(AdJourneyTest, TheDoublePrizeWithNoFillShowsTheNoticeAndPaysTheSingleTotal) {
    auto r = Play(std::string(kToTheResult) +
                      "click DoublePrize\n"
                      "wait 0.5\n"
                      "expect shown NoAdsCanvas\n"
                      "expect hidden AdRewarded\n"
                      "click NoAdsCanvas/Panel/OK\n"
                      "wait 0.2\n"
                      "expect hidden NoAdsCanvas\n"
                      "expect shown DoublePrize\n"
                      "click Forward\n"
                      "wait-until scene MainMenu timeout 5\n",
                  {"--scene", "Level1", "--seed", "3", "--ads", "nofill"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json report = Report();
    const json& result = report["result"];
    ASSERT_TRUE(result.is_object()) << report.dump();
    EXPECT_FALSE(result["doubled"].get<bool>());
    // Money equals the plain sum, so the refused click neither doubled the prizes nor withheld
    // them.
    EXPECT_EQ(report["preferences"]["money"], SumOfPrizes(result));
    EXPECT_EQ(report["ads"]["network"]["fullScreenShown"], 0);
    EXPECT_EQ(report["ads"]["network"]["fill"], "nofill");
}

// The first ad is loaded while fill is on, so the later switch to nofill cannot take it away and
// it still pays 1000. Fill is switched on again before the notice is closed, and the last money
// check shows that this alone brings neither an ad nor a second payment.
TEST_F(AdJourneyTest, FreeMoneyOnTheTruckScreenIsPaidOnceAndAnExhaustedNetworkGivesTheNotice) {
    // Fill runs out while the ad is up, so its reload after the close fails and the next request
    // finds nothing; the failed load is not retried.
    auto r = Play(
        "wait-until scene MainMenu timeout 5\n"
        "wait 2\n"
        "expect shown AdBanner/Strip/Face/Label\n"
        "expect text AdBanner/Strip/Face/Label \"Test ad\"\n"
        "click StartMenu/Play\n"
        "wait-until shown CarsMenu timeout 2\n"
        "wait 0.5\n"
        "click CarsMenu/FreeCoins\n"
        "wait-until shown AdRewarded timeout 1\n"
        "ads nofill\n"
        "wait-until hidden AdRewarded timeout 1\n"
        "wait 2.5                       # the badge, then the count-up\n"
        "expect pref money 1000\n"
        "expect text CarsMenu/CoinBox/Coins/Amount \"1000\"\n"
        "expect log \"Rewarded ad failed to load an ad with error : Code 3: No fill.\"\n"
        "click CarsMenu/FreeCoins\n"
        "wait 0.2\n"
        "expect shown NoAdsCanvas\n"
        "expect hidden AdRewarded\n"
        "ads fill\n"
        "click NoAdsCanvas/Panel/OK\n"
        "wait 1\n"
        "expect pref money 1000\n",
        {"--ads", "fill"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json report = Report();
    const json& ads = report["ads"];
    EXPECT_EQ(ads["network"]["rewardsEarned"], 1);
    // Only the reload after the close counts as a failed load. The second click adds none, because
    // it finds no ad ready and shows the notice.
    EXPECT_EQ(ads["network"]["loadsFailed"], 1);
    EXPECT_EQ(ads["service"]["rewardedReady"], false) << "no retry until the next load request";
    EXPECT_EQ(ads["service"]["isFreeMoney"], false);
}

}  // namespace
