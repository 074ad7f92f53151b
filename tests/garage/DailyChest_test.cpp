/*
 * Checks the daily gift through a whole run: a full chest that pays once, an empty one afterwards,
 * and a full one again in the next run. What decides between them is isDailyGiftTaken in the game
 * data, not a stored value, so it lasts as long as that object does. The flag is set at the tap,
 * while the money and the closing follow later, so the tests step time between checks.
 * MakeDailyChest leaves the chest inactive, and Open must follow before anything is checked.
 */
#include "garage/DailyChest.h"

#include <gtest/gtest.h>

#include "data/PrefKeys.h"
#include "garage/GarageFixture.h"
#include "platform/core/SceneManager.h"

namespace {

using engine::Prefs;
namespace keys = game::keys;

class DailyChestTest : public testing_support::GarageTest {
  protected:
    // Activating the object is what opens the chest; the frame after it lets the component settle
    // before the widgets are read.
    void Open() {
        chest->gameObject().SetActive(true);
        Frames(1);
    }
    game::DailyChest* chest = nullptr;
};

TEST_F(DailyChestTest, TheFirstOpeningIsFullAndTakingPaysOnceAndClosesAfterAboutTwoSeconds) {
    Prefs::SetInt(keys::kMoney, 120);
    chest = MakeDailyChest();
    Open();
    EXPECT_TRUE(Shown(chest->getBtn));
    EXPECT_FALSE(Shown(chest->closeBtn));
    EXPECT_TRUE(Shown(chest->chestFull));
    EXPECT_FALSE(Shown(chest->chestEmpty));
    EXPECT_FALSE(Shown(chest->okImg));
    EXPECT_EQ(TextOf(chest->dailyChestText), "DAILY GIFT");

    auto* anim = chest->getBtn->GetComponent<engine::ui::Animator>();
    const double pressed = engine::Time::time();
    chest->GetBTN(anim);
    chest->GetBTN(anim);  // a second tap while the chest opens pays nothing more
    EXPECT_TRUE(data->isDailyGiftTaken);
    // The two checks bracket the payment: at 0.45 s the full chest is gone but the balance is
    // still 120, and by 0.55 s it is 1120.
    Seconds(0.45);
    EXPECT_FALSE(Shown(chest->chestFull));
    EXPECT_EQ(Prefs::GetInt(keys::kMoney, 0), 120);
    Seconds(0.1);
    EXPECT_EQ(Prefs::GetInt(keys::kMoney, 0), 1120);
    EXPECT_TRUE(Shown(chest->arti1000));
    EXPECT_FALSE(Shown(chest->getBtn));
    EXPECT_EQ(LastSound(), game::MenuSound::Gift);
    while (chest->gameObject().activeSelf() && engine::Time::time() - pressed < 3) Frames(1);
    EXPECT_NEAR(engine::Time::time() - pressed, 1.9, 0.05);
    // The tick still counts as shown after the chest has closed, because Shown reads the object's
    // own flag and not its parent's.
    EXPECT_TRUE(Shown(chest->okImg));
    EXPECT_EQ(Prefs::GetInt(keys::kMoney, 0), 1120);
}

TEST_F(DailyChestTest, LaterOpeningsInTheSameRunShowAnEmptyChestThatOnlyCloses) {
    data->isDailyGiftTaken = true;
    chest = MakeDailyChest();
    Open();
    EXPECT_FALSE(Shown(chest->getBtn));
    EXPECT_TRUE(Shown(chest->closeBtn));
    EXPECT_FALSE(Shown(chest->chestFull));
    EXPECT_TRUE(Shown(chest->chestEmpty));
    chest->Close(chest->closeBtn->GetComponent<engine::ui::Animator>());
    // The closing is delayed so the button can animate: still open at 0.18 s, gone by 0.23 s.
    Seconds(0.18);
    EXPECT_TRUE(chest->gameObject().activeSelf());
    Seconds(0.05);
    EXPECT_FALSE(chest->gameObject().activeSelf());
    EXPECT_EQ(Prefs::GetInt(keys::kMoney, 0), 0);
}

TEST_F(DailyChestTest, TheTakenGiftOutlivesASceneChangeButNotANewRun) {
    chest = MakeDailyChest();
    Open();
    // GetBTN accepts a null animator, and the gift is taken all the same.
    chest->GetBTN(nullptr);
    // Longer than the 1.9 s the chest takes to close, so nothing is pending when the scene
    // changes.
    Seconds(2);
    // A race and back: the game data survives, a fresh chest is empty.
    engine::SceneManager::Register("Elsewhere", [] {});
    engine::SceneManager::LoadSceneAsync("Elsewhere");
    Frames(3);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Elsewhere");
    // The second chest is built in the new scene, so a canvas is made there first.
    canvas_ = engine::ui::Canvas::Create("Canvas");
    chest = MakeDailyChest();
    Open();
    EXPECT_TRUE(Shown(chest->chestEmpty));
    EXPECT_FALSE(Shown(chest->getBtn));
    // A new run starts with fresh game data: the gift is there again.
    engine_.reset();
    // Runs the whole fixture set-up again, which replaces the game data and with it the taken
    // flag.
    SetUp();
    chest = MakeDailyChest();
    Open();
    EXPECT_TRUE(Shown(chest->chestFull));
    EXPECT_TRUE(Shown(chest->getBtn));
}

TEST_F(DailyChestTest, HeaderFollowsTheLanguage) {
    EXPECT_EQ(game::DailyChest::HeaderFor(engine::Language::French), "CADEAU QUOTIDIEN");
    EXPECT_EQ(game::DailyChest::HeaderFor(engine::Language::Russian), "ЕЖЕДНЕВНЫЙ ПОДАРОК");
    // A language without a header of its own gets the English one.
    EXPECT_EQ(game::DailyChest::HeaderFor(engine::Language::Korean), "DAILY GIFT");
}

}  // namespace
