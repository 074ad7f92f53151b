/*
 * Drives the truck screen and the showroom together through their public calls, then checks stored
 * values, labels, animator states and sounds. The two meet in the shared game data and the prefs:
 * the arrows move data->hangiCar, and the screen shows price, levels and lock for that truck.
 * Stored values that steer the opening must be set before OpenGarage, because its first frame runs
 * the first-run set-up and picks the truck. Tests that open the garage more than once destroy the
 * old objects and run a frame before the next round.
 */
#include "garage/CarsMenu.h"

#include <gtest/gtest.h>

#include "data/PrefKeys.h"
#include "data/TruckNames.h"
#include "garage/CarContainer.h"
#include "garage/GarageFixture.h"
#include "garage/GarageTexts.h"
#include "garage/TruckCatalogue.h"

namespace {

using engine::Prefs;
using game::MenuSound;
namespace keys = game::keys;

class CarsMenuTest : public testing_support::GarageTest {
  protected:
    // One level is expected for all four abilities, which suits trucks that have not been
    // upgraded. The label text is also parsed as a number, so the bar and its label cannot drift
    // apart.
    void ExpectLevels(const std::string& level) {
        EXPECT_EQ(TextOf(menu->maxSpeedRank), level);
        EXPECT_EQ(TextOf(menu->accelRank), level);
        EXPECT_EQ(TextOf(menu->stabilRank), level);
        EXPECT_EQ(TextOf(menu->nosPowerRank), level);
        EXPECT_FLOAT_EQ(menu->maxSpeedSlider->value(), std::stof(level));
    }
    // The lock and the buy button go together, and the upgrade button is their opposite, so a
    // screen offering both buying and upgrading fails here.
    void ExpectLocked(bool locked) {
        EXPECT_EQ(Shown(menu->kilitImg), locked);
        EXPECT_EQ(Shown(menu->buyCarBtn), locked);
        EXPECT_EQ(Shown(menu->upgradeCarBtn), !locked);
    }
    // Steps the showroom on to truck i with the arrows, as a player would.
    void StepTo(int i) {
        while (data->hangiCar < i) showroom->NextCar();
        while (data->hangiCar > i) showroom->PreviousCar();
        // The frame comes after the last step only. The index must name a real truck: PreviousCar
        // holds at 0, so a negative one would keep the loop above running for ever.
        Frames(1);
    }
};

TEST_F(CarsMenuTest, FreshInstallShowsBullFrogOwnedAtLevelOneAndRangerAtTen) {
    OpenGarage();
    EXPECT_EQ(Prefs::GetInt(keys::CarOwned(0), 0), 1);
    EXPECT_EQ(Prefs::GetInt(keys::kMyBestCar, -1), 0);
    EXPECT_EQ(Prefs::GetInt(keys::kOneTimeRecord, 0), 1);
    // Truck n starts at level n + 1, so the first has 1 and the tenth has 10, which the two
    // ExpectLevels calls below see on screen.
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(Prefs::GetInt(keys::MaxSpeedLevel(n), 0), n + 1);
        EXPECT_EQ(Prefs::GetInt(keys::NosLevel(n), 0), n + 1);
    }
    EXPECT_EQ(data->hangiCar, 0);
    EXPECT_EQ(TextOf(menu->nameText), "Bull Frog");
    EXPECT_EQ(TextOf(menu->carBill), "0");
    ExpectLevels("1");
    ExpectLocked(false);

    StepTo(9);
    EXPECT_EQ(TextOf(menu->nameText), "Ranger");
    EXPECT_EQ(TextOf(menu->carBill), "50000");
    ExpectLevels("10");
    ExpectLocked(true);
}

TEST_F(CarsMenuTest, FirstRunSetUpKeepsLevelsAlreadyRaised) {
    // This mark says the first-run set-up is already done, so OpenGarage writes no starting
    // levels. That is why the acceleration key is still absent below.
    Prefs::SetInt(keys::kOneTimeRecord, 1);
    Prefs::SetInt(keys::MaxSpeedLevel(0), 7);
    OpenGarage();
    EXPECT_EQ(TextOf(menu->maxSpeedRank), "7");
    EXPECT_FALSE(Prefs::HasKey(keys::AccelLevel(0)));
    EXPECT_EQ(TextOf(menu->accelRank), "1");  // an absent level reads as the starting level
}

TEST_F(CarsMenuTest, ShowroomOpensOnBestTruckAtLaunchAndOnLastChosenAfterARace) {
    struct Case {
        bool raced;
        int chosen;
        int expected;
    };
    for (const Case c : {Case{false, 2, 5}, Case{true, 2, 2}}) {
        SCOPED_TRACE(c.raced ? "after a race" : "at launch");
        // In the first round the first-run set-up has not happened yet, so the 5 stored here must
        // also survive it; a fresh install would otherwise store 0.
        Prefs::SetInt(keys::kMyBestCar, 5);
        auto* ads = engine::GameObject::Create("Ads")->AddComponent<game::ReklamScript>();
        // This flag alone decides which truck opens: false takes the best one, 5, and true keeps
        // the 2 already in the game data.
        ads->isGameStart = c.raced;
        data->hangiCar = c.chosen;
        OpenGarage();
        EXPECT_EQ(data->hangiCar, c.expected);
        EXPECT_EQ(TextOf(menu->nameText), game::TruckNames()[c.expected]);
        // An ASSERT, since the next lines dereference the model and must not run without it.
        ASSERT_TRUE(showroom->allCars[c.expected]);
        EXPECT_EQ(showroom->allCars[c.expected]->transform().position(), engine::Vec3(0, 1.1f, 0));
        EXPECT_EQ(showroom->allCars[c.expected]->transform().parent(), &showroom->carPlatform->transform());
        // The next round builds a new screen, showroom and ads object, so these go first, and the
        // frame lets the destruction take effect before anything is made again.
        engine::Destroy(&menu->gameObject());
        engine::Destroy(&showroom->gameObject());
        engine::Destroy(&ads->gameObject());
        Frames(1);
    }
}

TEST_F(CarsMenuTest, ArrowsHideAtTheEndsAndComeBack) {
    OpenGarage();
    EXPECT_FALSE(Shown(showroom->previousCar));
    EXPECT_TRUE(Shown(showroom->nextCar));
    showroom->NextCar();
    EXPECT_TRUE(Shown(showroom->previousCar));
    EXPECT_EQ(State(showroom->nextCar.get()), "tikla");
    EXPECT_EQ(LastSound(), MenuSound::Slide);
    StepTo(9);
    EXPECT_FALSE(Shown(showroom->nextCar));
    EXPECT_TRUE(Shown(showroom->previousCar));
    showroom->PreviousCar();
    EXPECT_EQ(data->hangiCar, 8);
    EXPECT_TRUE(Shown(showroom->nextCar));
    StepTo(0);
    EXPECT_FALSE(Shown(showroom->previousCar));
    showroom->PreviousCar();  // held at the first truck
    EXPECT_EQ(data->hangiCar, 0);
}

TEST_F(CarsMenuTest, OnlyTheModelOnShowStaysAlive) {
    OpenGarage();
    StepTo(4);
    StepTo(2);
    int alive = 0;
    // A reference to a destroyed model reads as empty, so this counts live ones. Truck 2 is passed
    // on the way up to 4 and shown again on the way back, so its model must be there although it
    // was left once.
    for (const auto& model : showroom->allCars) alive += model ? 1 : 0;
    EXPECT_EQ(alive, 1);
    EXPECT_TRUE(showroom->allCars[2]);
}

TEST_F(CarsMenuTest, BuyingWithExactlyThePriceLeavesNothingAndChoosesTheTruck) {
    // Truck 1 costs exactly this much, so the purchase must be allowed when balance and price are
    // equal.
    Prefs::SetInt(keys::kMoney, 2000);
    OpenGarage();
    StepTo(1);
    ExpectLocked(true);
    menu->BuyCar();
    EXPECT_EQ(Prefs::GetInt(keys::kMoney, -1), 0);
    EXPECT_EQ(Prefs::GetInt(keys::CarOwned(1), 0), 1);
    EXPECT_EQ(Prefs::GetInt(keys::kMyBestCar, -1), 1);
    EXPECT_EQ(data->hangiCar, 1);
    EXPECT_EQ(LastSound(), MenuSound::Purchase);
    EXPECT_EQ(State(showroom->allCars[1].get()), "buy");
    EXPECT_EQ(TextOf(menu->coinText), "0");
    ExpectLocked(false);
}

TEST_F(CarsMenuTest, ARefusedPurchaseChangesNothing) {
    // One coin short, nothing at all, and a debt.
    for (int balance : {1999, 0, -50}) {
        SCOPED_TRACE(balance);
        // Drops everything the previous round stored, so each balance meets a fresh install. It
        // must come before the money is set, or the balance would be lost too.
        Prefs::Close();
        Prefs::SetInt(keys::kMoney, balance);
        OpenGarage();
        StepTo(1);
        // Taken after StepTo, because the arrows play sounds of their own; the refusal must then
        // add exactly one.
        const int before = SoundsPlayed();
        menu->BuyCar();
        EXPECT_EQ(Prefs::GetInt(keys::kMoney, 0), balance);
        EXPECT_FALSE(Prefs::HasKey(keys::CarOwned(1)));
        EXPECT_EQ(Prefs::GetInt(keys::kMyBestCar, -1), 0);
        EXPECT_EQ(SoundsPlayed(), before + 1);
        EXPECT_EQ(LastSound(), MenuSound::Refusal);
        EXPECT_EQ(State(menu->buyCarBtn.get()), "no");
        EXPECT_EQ(State(menu->coinContainer.get()), "no");
        ExpectLocked(true);
        engine::Destroy(&menu->gameObject());
        engine::Destroy(&showroom->gameObject());
        Frames(1);
    }
}

TEST_F(CarsMenuTest, BuyingALowerTruckKeepsTheBestOne) {
    Prefs::SetInt(keys::kMoney, 30000);
    OpenGarage();
    StepTo(5);
    menu->BuyCar();
    StepTo(3);
    menu->BuyCar();
    // Truck 3 is bought after truck 5, and the best truck only moves up, so it stays at 5. The two
    // prices, 20000 and 10000, use up the balance.
    EXPECT_EQ(Prefs::GetInt(keys::kMyBestCar, -1), 5);
    EXPECT_EQ(Prefs::GetInt(keys::kMoney, -1), 30000 - 20000 - 10000);
}

TEST_F(CarsMenuTest, ALockedTruckOffersItsPriceTheLockBuyingAndFreeMoney) {
    OpenGarage();
    // Hidden again after opening, so that only the steps to a locked truck can bring it back.
    menu->getFreeCoinBtn->SetActive(false);
    StepTo(3);
    EXPECT_EQ(TextOf(menu->carBill), "10000");
    ExpectLocked(true);
    EXPECT_TRUE(Shown(menu->getFreeCoinBtn));
    StepTo(0);
    ExpectLocked(false);
    EXPECT_TRUE(Shown(menu->getFreeCoinBtn));  // stays on offer
}

TEST_F(CarsMenuTest, FreeMoneyIsStoredAtOnceAndTheLabelCountsUpByTen) {
    Prefs::SetInt(keys::kMoney, 250);
    OpenGarage();
    const double pressed = engine::Time::time();
    menu->GiveRewardMoney();
    EXPECT_TRUE(Shown(menu->arti1000));
    // Stops at the first frame in which the stored money changes, so the next check measures the
    // delay to within one frame of 1/60 s. The limit of 60 frames ends the loop if the money never
    // comes.
    for (int frame = 0; frame < 60 && Prefs::GetInt(keys::kMoney, 0) == 250; ++frame) Frames(1);
    EXPECT_NEAR(engine::Time::time() - pressed, 0.65, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(Shown(menu->arti1000));
    EXPECT_EQ(Prefs::GetInt(keys::kMoney, 0), 1250);  // all of it before the count-up
    EXPECT_EQ(LastSound(), MenuSound::Gold);
    EXPECT_EQ(TextOf(menu->coinText), "260");  // the first step shown
    // Each frame adds 10 to the label: 260 + 50 * 10 = 760, and 49 frames more reach 1250, a
    // hundred steps in all for the 1000.
    Frames(50);
    EXPECT_EQ(TextOf(menu->coinText), "760");
    Frames(49);
    EXPECT_EQ(TextOf(menu->coinText), "1250");
}

TEST_F(CarsMenuTest, FreeMoneyAtTheTopOfTheRangeNeitherWrapsNorHangs) {
    // Adding 1000 would pass the largest 32-bit int by 353, so the balance must stop at
    // 2147483647.
    Prefs::SetInt(keys::kMoney, 2147483000);
    OpenGarage();
    menu->GiveRewardMoney();
    Seconds(0.7);
    EXPECT_EQ(Prefs::GetInt(keys::kMoney, 0), 2147483647);
    // Only 647 is left to count, which is 64 full steps and a last one of 7, so 80 frames are
    // enough if the label stops at the balance instead of stepping over it.
    Frames(80);
    EXPECT_EQ(TextOf(menu->coinText), "2147483647");
}

TEST_F(CarsMenuTest, FreeMoneyWithoutAnAdShowsTheNoticeAndPaysNothing) {
    OpenGarage();
    StepTo(2);
    auto* button = Animated("FreeCoinsButton");
    menu->VideoFreeMoney(button->GetComponent<engine::ui::Animator>());
    EXPECT_EQ(State(button), "tikla");
    EXPECT_TRUE(data->noAdsCanvas->activeSelf());
    // Well past the 0.65 s after which a reward would have been paid, so a late payment would show
    // up too.
    Seconds(2);
    EXPECT_EQ(Prefs::GetInt(keys::kMoney, 0), 0);
}

TEST_F(CarsMenuTest, ScreenTextsFollowTheLanguageAndEnglishElsewhere) {
    engine::Device::SetLanguageOverride("tr");
    OpenGarage();
    EXPECT_EQ(TextOf(menu->carMenuHeaderText), "CANAVAR KAMYONUNU SEÇ");
    EXPECT_EQ(TextOf(menu->maxSpeedText), "Maks Hız");
    EXPECT_EQ(TextOf(menu->buyText), "SATIN AL");
    engine::Device::SetLanguageOverride("it");
    // The screen is already open when the language changes, so the texts are applied again by
    // hand. Italian has no texts of its own here and gets the English ones.
    menu->ApplyTexts();
    EXPECT_EQ(TextOf(menu->carMenuHeaderText), "CHOOSE YOUR MONSTER TRUCK");
    EXPECT_EQ(TextOf(menu->maxSpeedText), "TOP SPEED");
    engine::Device::SetLanguageOverride("");
    EXPECT_STREQ(game::AbilityCaptions(engine::Language::German).maxSpeed, "MOTOR");
    EXPECT_STREQ(game::AbilityCaptions(engine::Language::Spanish).nos, "NOS");
    EXPECT_STREQ(game::TruckScreenWords(engine::Language::Russian).buy, "КУПИТЬ");
}

TEST_F(CarsMenuTest, AStoredTruckOutOfRangeFallsBackToTheFirst) {
    // The showroom has trucks 0 to 9. The stored number is still the one named in the log,
    // although truck 0 is shown.
    Prefs::SetInt(keys::kMyBestCar, 42);
    OpenGarage();
    EXPECT_EQ(data->hangiCar, 0);
    EXPECT_TRUE(engine::Log::Contains("Showroom: no truck 42"));
}

}  // namespace
