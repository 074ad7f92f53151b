// Whole player journeys through the garage, run by the real program from scripts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/JourneyFixture.h"

namespace {

using GarageJourneyTest = testing_support::JourneyTest;

// The way from the garage into the first career race.
constexpr const char* kIntoTheFirstRace = R"(
click CarsMenu/Forward
wait 0.5
click Career
wait-until shown UI_CareerMenu timeout 3
wait 0.1
click UI_CareerMenu/Start
wait-until scene Level1 timeout 10
wait-until hidden LoadingScreen timeout 20
)";

// Exactly the price of Dino buys it; the next race drives it with its own starting levels.
TEST_F(GarageJourneyTest, ExactlyTwoThousandBuysDinoAndTheNextRaceDrivesIt) {
    auto r = Play(std::string(R"(
wait-until shown StartMenu timeout 5
pref set money 2000
click Play
wait 0.5
expect shown CarsMenu
expect text CarsMenu/Name "Bull Frog"
expect hidden CarsMenu/PreviousCar
expect text CarsMenu/CoinBox/Coins/Amount "2000"
click CarsMenu/NextCar
wait 0.1
expect text CarsMenu/Name "Dino"
expect text CarsMenu/PriceBox/Price "2000"
expect shown CarsMenu/PriceBox/Lock
expect hidden CarsMenu/Upgrade
click CarsMenu/Buy
wait 0.1
expect pref money 0
expect pref car1 1
expect pref myBestCar 1
expect text CarsMenu/CoinBox/Coins/Amount "0"
expect hidden CarsMenu/PriceBox/Lock
expect hidden CarsMenu/Buy
expect shown CarsMenu/Upgrade
)") + kIntoTheFirstRace);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json report = Report();
    EXPECT_EQ(report["race"]["player"]["truck"], 1);
    EXPECT_EQ(report["race"]["player"]["name"], "Dino");
    EXPECT_EQ(report["race"]["player"]["maxSpeed"], 190);  // top speed level 2
}

// Money short of the price: the purchase is refused and nothing changes; the way on is barred;
// with no advertisement to watch, free money shows the notice and pays nothing.
TEST_F(GarageJourneyTest, ALockedTruckCannotBeBoughtWithTooLittleOrDrivenAway) {
    auto r = Play(R"(
wait-until shown StartMenu timeout 5
pref set money 1999
click Play
wait 0.5
click CarsMenu/NextCar
wait 0.1
click CarsMenu/Buy
wait 0.1
expect pref money 1999
expect pref-absent car1
click CarsMenu/Forward
wait 0.5
expect shown CarsMenu
expect hidden GameModesMenu
click CarsMenu/FreeCoins
wait 0.2
expect shown NoAdsCanvas
click NoAdsCanvas/Panel/OK
wait 0.3
expect hidden NoAdsCanvas
wait 1
expect pref money 1999
)");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// One top-speed level of Bull Frog costs 300 and shows in the next race's top speed.
TEST_F(GarageJourneyTest, ATopSpeedUpgradeCostsThreeHundredAndRaisesTheNextRacesTopSpeed) {
    auto r = Play(std::string(R"(
wait-until shown StartMenu timeout 5
pref set money 300
click Play
wait 0.5
click CarsMenu/Upgrade
wait-until shown UI_UpgradeMenu timeout 3
wait 0.1
expect hidden CarsMenu
expect text UI_UpgradeMenu/Abilities/MaxSpeedBill/Amount "300"
expect text UI_UpgradeMenu/Abilities/AccelBill/Amount "250"
expect text UI_UpgradeMenu/Abilities/MaxSpeed/Rank "1"
click UI_UpgradeMenu/Abilities/GetMaxSpeed
wait 0.1
expect pref money 0
expect pref maxSpeed0 2
expect text UI_UpgradeMenu/Abilities/MaxSpeed/Rank "2"
expect text UI_UpgradeMenu/Abilities/MaxSpeedBill/Amount "600"
click UI_UpgradeMenu/Back
wait 0.5
expect shown CarsMenu
expect text CarsMenu/Abilities/MaxSpeed/Rank "2"
)") + kIntoTheFirstRace,
                  {"--seed", "2"});  // this run's first offer is a free nitro level
    EXPECT_EQ(r.exitCode, 0) << r.output;
    nlohmann::json report = Report();
    EXPECT_EQ(report["race"]["player"]["truck"], 0);
    EXPECT_EQ(report["race"]["player"]["maxSpeed"], 190);
}

// The daily gift pays once a run: a second look finds the chest empty; the next run fills it.
TEST_F(GarageJourneyTest, TheDailyGiftPaysOncePerRun) {
    auto first = Play(R"(
wait-until shown StartMenu timeout 5
click DailyGift
wait 0.5
expect shown DailyChestMenu
expect shown DailyChestMenu/Panel/ChestFull
expect hidden DailyChestMenu/Panel/Close
click DailyChestMenu/Panel/Take
wait 1.8
expect shown DailyChestMenu
expect pref money 1000
wait 0.2
expect hidden DailyChestMenu
click DailyGift
wait 0.5
expect shown DailyChestMenu/Panel/ChestEmpty
expect hidden DailyChestMenu/Panel/Take
click DailyChestMenu/Panel/Close
wait 0.3
expect hidden DailyChestMenu
expect pref money 1000
)");
    EXPECT_EQ(first.exitCode, 0) << first.output;
    auto next = Play(R"(
wait-until shown StartMenu timeout 5
click DailyGift
wait 0.5
expect shown DailyChestMenu/Panel/ChestFull
click DailyChestMenu/Panel/Take
wait 2
expect pref money 2000
)");
    EXPECT_EQ(next.exitCode, 0) << next.output;
}

}  // namespace
