/*
 * Exercises the upgrade screen in two settings: alone over a garage, where prices, offers,
 * purchases and rewards are called directly, and under the menu controller, where loads, camera
 * moves and ways back are followed. Levels and money live in Prefs, which the tests fill before
 * the screen is opened and read back after an action. Refreshing the screen prices the levels and
 * puts up one offer, either a free ability level or money. In the navigation tests the screen
 * comes and goes with the controller's loads, so it is looked up again after each one.
 */
#include "garage/UpgradeMenu.h"

#include <gtest/gtest.h>

#include <set>

#include "data/PrefKeys.h"
#include "garage/GarageFixture.h"
#include "garage/GarageTexts.h"
#include "garage/TruckCatalogue.h"

namespace {

using engine::Prefs;
using game::Ability;
using game::MenuSound;
namespace keys = game::keys;

class UpgradeMenuTest : public testing_support::GarageTest {
  protected:
    // The garage at its start, then the upgrade screen opened on the current truck.
    void OpenUpgrades(int truck = 0) {
        // The truck is chosen after the garage opens and before the upgrade screen is made, so the
        // screen starts on that truck.
        OpenGarage();
        data->hangiCar = truck;
        up = MakeUpgradeMenu();
        Frames(1);
    }
    bool BuyShown(Ability a) const {
        // Must stay in the order of Ability, whose values count from 1: Nos is 4 and reads index
        // 3.
        const engine::Ref<engine::GameObject>* b[] = {&up->getMaxSpeedBtn, &up->getAccelBtn,
                                                      &up->getStabilBtn, &up->getNosBtn};
        return Shown(*b[static_cast<int>(a) - 1]);
    }
    bool FreeShown(Ability a) const {
        const engine::Ref<engine::GameObject>* f[] = {&up->freeMaxSpeed, &up->freeAccel, &up->freeStabil,
                                                      &up->freeNos};
        return Shown(*f[static_cast<int>(a) - 1]);
    }
    // Counts the money offer together with the four free levels, so a result of 1 proves both that
    // something is offered and that nothing else is.
    int OffersShown() const {
        int n = Shown(up->videoAd) ? 1 : 0;
        for (Ability a : game::kAbilities) n += FreeShown(a) ? 1 : 0;
        return n;
    }
    game::UpgradeMenu* up = nullptr;
};

TEST_F(UpgradeMenuTest, AFreshFirstTruckPricesItsNextLevels) {
    OpenUpgrades();
    // A price is the current level times a base: 300 for top speed, 250 for acceleration, 200 for
    // the other two. At level 1 the bases themselves show.
    EXPECT_EQ(TextOf(up->maxSpeedBill), "300");
    EXPECT_EQ(TextOf(up->accelBill), "250");
    EXPECT_EQ(TextOf(up->stabilBill), "200");
    EXPECT_EQ(TextOf(up->nosBill), "200");
    EXPECT_EQ(TextOf(up->maxSpeedRank), "1");
    EXPECT_EQ(TextOf(up->nameText), "Bull Frog");
    EXPECT_EQ(TextOf(up->coinText), "0");
    EXPECT_EQ(up->maxSpeedKey, "maxSpeed0");
    EXPECT_EQ(up->nosPowerKey, "nos0");
}

TEST_F(UpgradeMenuTest, EachOfferHidesItsBuyButtonAndOffersTheAbilityOrMoney) {
    OpenUpgrades(2);
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        // Prices are set again before each offer, so a pass does not build on the buttons the
        // previous offer hid.
        up->BillAta(2);
        up->ShowOffer(r);
        EXPECT_EQ(OffersShown(), 1);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(FreeShown(game::kAbilities[k]), k == r);
            EXPECT_EQ(BuyShown(game::kAbilities[k]), k != r);
        }
        EXPECT_EQ(Shown(up->videoAd), r == 4);
        if (r < 4) {
            // Offers count from 0 and hangiFreeBtn from 1: offer 2 stores 3, the stability level.
            EXPECT_EQ(up->hangiFreeBtn, r + 1);
        }
    }
    EXPECT_EQ(up->hangiFreeBtn, 4);  // the money offer leaves the last ability drawn
}

TEST_F(UpgradeMenuTest, EveryOfferComesUpAboutOneTimeInFive) {
    OpenUpgrades(1);
    // A fixed seed makes the 500 draws repeatable. One in five means about 100 money offers, and
    // the limits accept 71 to 129, more than three standard deviations either way.
    game::UpgradeMenu::SeedOffers(7);
    int money = 0;
    std::set<int> abilities;
    for (int i = 0; i < 500; ++i) {
        up->AbilityAta(1);
        if (Shown(up->videoAd))
            ++money;
        else
            abilities.insert(up->hangiFreeBtn);
    }
    // The set shows that all four abilities came up at least once; it says nothing about how
    // often.
    EXPECT_EQ(abilities, (std::set<int>{1, 2, 3, 4}));
    EXPECT_GT(money, 70);
    EXPECT_LT(money, 130);
}

TEST_F(UpgradeMenuTest, ATopLevelShowsItsPriceButCanNeitherBeBoughtNorOffered) {
    // Tests that plant their own levels also set this record; those that rely on a truck's
    // starting levels leave it unset.
    Prefs::SetInt(keys::kOneTimeRecord, 1);
    Prefs::SetInt(keys::MaxSpeedLevel(0), 10);
    Prefs::SetInt(keys::kMoney, 100000);
    OpenUpgrades();
    for (int r = 0; r < 5; ++r) {
        up->BillAta(0);
        up->ShowOffer(r);
        // Level 10 still prices as 10 x 300, although no further level can be had.
        EXPECT_EQ(TextOf(up->maxSpeedBill), "3000");
        EXPECT_FALSE(BuyShown(Ability::MaxSpeed));
        EXPECT_FALSE(FreeShown(Ability::MaxSpeed));
    }
    up->AbilityAta(0);
    EXPECT_FALSE(up->deFreeMaxSpeed);  // the flags live only within a refresh
    // With 100000 against a price of 3000, the refusal can come only from the level, not from the
    // money.
    up->GetMaxSpeed();
    EXPECT_EQ(Prefs::GetInt(keys::MaxSpeedLevel(0), 0), 10);
    EXPECT_EQ(Prefs::GetInt(keys::kMoney, 0), 100000);
    EXPECT_EQ(LastSound(), MenuSound::Refusal);
}

TEST_F(UpgradeMenuTest, TheLastTruckOnlyEverOffersFreeMoney) {
    // No levels are planted here: truck 9 starts with all four abilities at the top, so offers 0
    // to 3 show nothing at all.
    OpenUpgrades(9);
    for (int r = 0; r < 5; ++r) {
        up->BillAta(9);
        up->ShowOffer(r);
        for (Ability a : game::kAbilities) {
            EXPECT_FALSE(BuyShown(a));
            EXPECT_FALSE(FreeShown(a));
        }
        EXPECT_EQ(Shown(up->videoAd), r == 4);
    }
}

TEST_F(UpgradeMenuTest, BuyingALevelWithExactlyThePriceLeavesNothing) {
    struct Case {
        Ability ability;
        int level;
        int price;
    };
    // The prices follow level times base at different levels: 1 x 300, 4 x 250, 9 x 200 and 2 x
    // 200.
    for (const Case c : {Case{Ability::MaxSpeed, 1, 300}, Case{Ability::Accel, 4, 1000},
                         Case{Ability::Stabil, 9, 1800}, Case{Ability::Nos, 2, 400}}) {
        SCOPED_TRACE(game::AbilityKey(c.ability, 0));
        Prefs::Close();
        Prefs::SetInt(keys::kOneTimeRecord, 1);
        Prefs::SetInt(game::AbilityKey(c.ability, 0), c.level);
        Prefs::SetInt(keys::kMoney, c.price);
        OpenUpgrades();
        if (c.ability == Ability::MaxSpeed) up->GetMaxSpeed();
        if (c.ability == Ability::Accel) up->GetAccel();
        if (c.ability == Ability::Stabil) up->GetStabil();
        if (c.ability == Ability::Nos) up->GetNos();
        // The fallback of -1 keeps a missing money entry from passing as a balance of zero.
        EXPECT_EQ(Prefs::GetInt(keys::kMoney, -1), 0);
        EXPECT_EQ(Prefs::GetInt(game::AbilityKey(c.ability, 0), 0), c.level + 1);
        EXPECT_EQ(LastSound(), MenuSound::Upgrade);
        EXPECT_EQ(State(showroom->allCars[0].get()), "upgrade");
        EXPECT_EQ(TextOf(up->coinText), "0");
        // The next case opens a garage of its own, so this one's objects must go first; the frame
        // lets their destruction take effect.
        engine::Destroy(&up->gameObject());
        engine::Destroy(&menu->gameObject());
        engine::Destroy(&showroom->gameObject());
        Frames(1);
    }
}

TEST_F(UpgradeMenuTest, TooLittleMoneyIsRefusedAndChangesNothing) {
    // One coin below the first top-speed price of 300, the closest sum that must still be refused.
    Prefs::SetInt(keys::kMoney, 299);
    OpenUpgrades();
    up->GetMaxSpeed();
    EXPECT_EQ(Prefs::GetInt(keys::kMoney, 0), 299);
    // The fallback is 0, so reading 1 proves that the starting level was stored and not merely
    // assumed.
    EXPECT_EQ(Prefs::GetInt(keys::MaxSpeedLevel(0), 0), 1);
    EXPECT_EQ(LastSound(), MenuSound::Refusal);
    EXPECT_EQ(State(up->getMaxSpeedBtn.get()), "no");
    EXPECT_EQ(State(up->coinContainer.get()), "no");
}

TEST_F(UpgradeMenuTest, AFreeUpgradeRaisesTheOfferedLevelKeepsTheMoneyAndDrawsAgain) {
    Prefs::SetInt(keys::kMoney, 500);
    OpenUpgrades(3);
    // Offer 2 makes stability the free level. The seed set next fixes the draw that GiveReward
    // makes afterwards.
    up->ShowOffer(2);
    game::UpgradeMenu::SeedOffers(3);
    up->GiveReward();
    // Truck 3 starts at level 4: only the offered ability moves to 5, and its next price becomes 5
    // x 200 = 1000.
    EXPECT_EQ(Prefs::GetInt(keys::StabilLevel(3), 0), 5);
    EXPECT_EQ(Prefs::GetInt(keys::MaxSpeedLevel(3), 0), 4);
    EXPECT_EQ(Prefs::GetInt(keys::kMoney, 0), 500);
    EXPECT_EQ(TextOf(up->stabilRank), "5");
    EXPECT_EQ(TextOf(up->stabilBill), "1000");
    EXPECT_EQ(LastSound(), MenuSound::Upgrade);
    EXPECT_EQ(OffersShown(), 1);  // a fresh offer is up
}

TEST_F(UpgradeMenuTest, ALateFreeUpgradeStopsAtTheTopLevel) {
    Prefs::SetInt(keys::kOneTimeRecord, 1);
    Prefs::SetInt(keys::NosLevel(0), 10);
    OpenUpgrades();
    // Set by hand, since a top-level ability is not offered. GiveReward must check the level
    // itself and not rely on the offer having been valid.
    up->hangiFreeBtn = 4;
    up->GiveReward();
    EXPECT_EQ(Prefs::GetInt(keys::NosLevel(0), 0), 10);
}

TEST_F(UpgradeMenuTest, FreeMoneyPaysThroughTheUpgradeScreen) {
    Prefs::SetInt(keys::kMoney, 40);
    OpenUpgrades();
    up->GiveMoneyRun();
    Seconds(0.7);
    // The reward is 1000, added to the 40 already held. The stored sum is checked first and the
    // label after 100 more frames, as the display may lag behind.
    EXPECT_EQ(Prefs::GetInt(keys::kMoney, 0), 1040);
    Frames(100);
    EXPECT_EQ(TextOf(up->coinText), "1040");
}

TEST_F(UpgradeMenuTest, HeaderFollowsTheLanguage) {
    EXPECT_STREQ(game::UpgradeScreenHeader(engine::Language::Turkish), "KAMYONUNUZU YÜKSELTİN");
    EXPECT_STREQ(game::UpgradeScreenHeader(engine::Language::German), "Rüsten Sie Ihren LKW auf");
    // Korean has no header of its own here and gets the English one.
    EXPECT_STREQ(game::UpgradeScreenHeader(engine::Language::Korean), "UPGRADE YOUR TRUCK");
}

}  // namespace

namespace {

class GarageNavigationTest : public testing_support::GarageTest {
  protected:
    void SetUp() override {
        GarageTest::SetUp();
        OpenGarage();
        controller = MakeMenu();
        Frames(1);
        // The tests begin on the truck screen, so the start screen is hidden and the truck screen
        // shown by hand.
        controller->startMenu->SetActive(false);
        menu->gameObject().SetActive(true);
        Frames(1);
    }
    // Looked up on each use: a load can release the screen, and a kept pointer would then dangle.
    game::UpgradeMenu* Upgrades() { return game::UpgradeMenu::I(); }
    // Opens the upgrade screen the way a screen loaded by key does: its flag, then the load.
    void OpenFrom(bool game::MenuController::*flag) {
        controller->*flag = true;
        controller->LoadUIAsync("UI_UpgradeMenu");
        Frames(3);
    }
    std::string Camera() { return controller->animCamera->state(); }
    game::MenuController* controller = nullptr;
};

TEST_F(GarageNavigationTest, BackFromTheUpgradeScreenReturnsToWhereItWasOpened) {
    struct Case {
        bool game::MenuController::*flag;
        const char* screen;
    };
    for (const Case c : {Case{&game::MenuController::upgradeFromCareer, "UI_CareerMenu"},
                         Case{&game::MenuController::upgradeFromLeague, "UI_LeagueMenu"},
                         Case{&game::MenuController::upgradeFromEndless, "UI_EndlessMenu"}}) {
        SCOPED_TRACE(c.screen);
        OpenFrom(c.flag);
        ASSERT_TRUE(Upgrades());
        Upgrades()->Back(nullptr);
        // The camera turns within the call itself, while the screens change after a delay; the
        // waits below cover that delay and then the load.
        EXPECT_EQ(Camera(), "GameModesMenuCam");
        Seconds(0.3);
        Frames(2);
        EXPECT_EQ(Loaded(controller), c.screen);
        // The flag is used up by the return. Left set, it would send a later Back to the wrong
        // screen.
        EXPECT_FALSE(controller->*c.flag);
        EXPECT_FALSE(Upgrades());  // released by the load
    }
}

TEST_F(GarageNavigationTest, HomeClearsTheWayBackSoTheTruckScreensUpgradeReturnsToIt) {
    OpenFrom(&game::MenuController::upgradeFromEndless);
    Upgrades()->Home(nullptr);
    Seconds(0.25);
    Frames(1);
    EXPECT_EQ(Camera(), "StartMenuCam");
    EXPECT_TRUE(controller->startMenu->activeSelf());
    // Home drops the flag without following it, so the Back further down leads to the truck screen
    // and not to the endless one.
    EXPECT_FALSE(controller->upgradeFromEndless);
    EXPECT_FALSE(Upgrades());

    controller->startMenu->SetActive(false);
    menu->Upgrade(nullptr);
    EXPECT_EQ(Camera(), "UpgradeMenuCam");
    Seconds(0.25);
    Frames(3);
    ASSERT_TRUE(Upgrades());
    EXPECT_FALSE(menu->gameObject().activeSelf());  // hidden once the upgrade screen arrived
    Upgrades()->Back(nullptr);
    EXPECT_EQ(Camera(), "CarsMenuCam");
    Seconds(0.25);
    Frames(1);
    EXPECT_TRUE(menu->gameObject().activeSelf());
    EXPECT_EQ(Loaded(controller), "");
}

TEST_F(GarageNavigationTest, ForwardGoesOnOnlyWithAnOwnedTruck) {
    showroom->NextCar();
    auto* button = Animated("Forward");
    menu->Forward(button->GetComponent<engine::ui::Animator>());
    EXPECT_EQ(LastSound(), game::MenuSound::Refusal);
    EXPECT_EQ(State(button), "no");
    EXPECT_EQ(State(menu->kilitImg.get()), "lock");
    // Longer than the 0.35 seconds the accepted press below needs, so a delayed change of screen
    // would be caught.
    Seconds(0.5);
    EXPECT_TRUE(menu->gameObject().activeSelf());

    showroom->PreviousCar();
    menu->Forward(button->GetComponent<engine::ui::Animator>());
    EXPECT_EQ(Camera(), "GameModesMenuCam");
    EXPECT_EQ(State(button), "tikla");
    Seconds(0.35);
    EXPECT_TRUE(controller->gameModesMenu->activeSelf());
    EXPECT_FALSE(menu->gameObject().activeSelf());
}

TEST_F(GarageNavigationTest, BackGoesToTheStartScreen) {
    menu->Back(nullptr);
    EXPECT_EQ(Camera(), "StartMenuCam");
    Seconds(0.25);
    // The swap must fall between 0.25 and 0.35 seconds: the truck screen stays up while the camera
    // starts to move.
    EXPECT_TRUE(menu->gameObject().activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(controller->startMenu->activeSelf());
    EXPECT_FALSE(menu->gameObject().activeSelf());
}

}  // namespace
