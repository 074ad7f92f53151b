// The career briefing: opponents and time box by level, the well-done gift once per cycle.
#include "progression/CareerMenu.h"

#include <gtest/gtest.h>

#include "data/PrefKeys.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/MenuFixture.h"

namespace game {
namespace {

using engine::Prefs;
using engine::ui::Image;
using engine::ui::Text;

// Builds a briefing by hand and reads back what it put into its fields. The tests set level, truck
// and language first, create the screen, and run a frame before they look at it.
class CareerMenuTest : public testing_support::MenuTest {
  protected:
    // The briefing as its layout holds it, with one marked picture per truck.
    CareerMenu* MakeBriefing() {
        engine::ConstructionScope scope;  // fields first, as a screen's layout sets them
        auto* screen = engine::GameObject::Create("UI_CareerMenu");
        auto* career = screen->AddComponent<CareerMenu>();
        // Both helpers hang the new object under the screen and return the component, ready to be
        // stored in a field.
        auto label = [screen](const char* name) {
            return engine::GameObject::Create(name, &screen->transform())->AddComponent<Text>();
        };
        auto image = [screen](const char* name) {
            return engine::GameObject::Create(name, &screen->transform())->AddComponent<Image>();
        };
        career->levelImg = image("Mode");
        career->monsterYouImg = image("You");
        career->monster1img = image("Rival1");
        career->monster2img = image("Rival2");
        career->monster3img = image("Rival3");
        career->monster1Text = label("Rival1Name");
        career->monster2Text = label("Rival2Name");
        career->monster3Text = label("Rival3Name");
        career->levelText = label("Level");
        career->timeText = label("Time");
        career->upgradeText = label("Upgrade");
        career->careerHeaderText = label("Header");
        career->objectiveHeaderText = label("ObjectiveHeader");
        career->objectiveInfoText = label("ObjectiveInfo");
        career->wellGiftText = label("Gift");
        career->wellDoneHeaderText = label("WellDoneHeader");
        career->timeContainer = engine::GameObject::Create("TimeBox", &screen->transform());
        career->wellDoneMenu = engine::GameObject::Create("WellDone", &screen->transform());
        // The gift panel starts hidden, so finding it active later proves that the briefing opened
        // it.
        career->wellDoneMenu->SetActive(false);
        // Ten separate textures, one per truck number. Their size is irrelevant, because the tests
        // tell them apart by identity.
        for (int i = 0; i < 10; ++i) career->monsterSPs.push_back(engine::Texture::Create(1, 1));
        career->offroadSP = engine::Texture::Create(1, 1);
        career->pistSP = engine::Texture::Create(1, 1);
        career->trafficSP = engine::Texture::Create(1, 1);
        career->offroadRaceSP = engine::Texture::Create(1, 1);
        return career;
    }
    // Turns the texture on an image back into a truck number by comparing pointers. An image
    // without a truck picture gives -1, which matches no expected truck.
    int TruckOf(const CareerMenu& career, const engine::Ref<Image>& image) {
        for (std::size_t i = 0; i < career.monsterSPs.size(); ++i)
            if (career.monsterSPs[i] == image->texture) return static_cast<int>(i);
        return -1;
    }
};

// Levels 1 and 5 are both time trials, yet the box goes from 75 to 70 seconds, so the limit
// changes with the cycle and not just with the mode. Level 30 checks the rival names across the
// wrap from truck 9 to truck 0.
TEST_F(CareerMenuTest, OpponentsAndTimeBoxFollowTheLevel) {
    struct Case {
        int level;
        int opponents;
        const char* time;  // "" when the time box is hidden
        std::vector<int> trucks;
        std::vector<std::string> names;
        // A pointer to member lets a row name the texture field before a screen exists. It is
        // resolved on each new briefing, because every one creates its own textures.
        std::shared_ptr<engine::Texture> CareerMenu::*picture;
    } cases[] = {
        {1, 0, "75 sec", {}, {}, &CareerMenu::offroadSP},
        {2, 3, "", {1, 2, 3}, {"Dino", "Mac FLY", "Drift King"}, &CareerMenu::pistSP},
        {3, 2, "75 sec", {1, 2}, {"Dino", "Mac FLY"}, &CareerMenu::trafficSP},
        {4, 1, "75 sec", {1}, {"Dino"}, &CareerMenu::offroadRaceSP},
        {5, 0, "70 sec", {}, {}, &CareerMenu::offroadSP},
        {30, 3, "", {8, 9, 0}, {"Thunderbolt", "Ranger", "Bull Frog"}, &CareerMenu::pistSP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The level has to be stored before the briefing runs its first frame, where the texts and
        // pictures checked below are filled in.
        data_->SetCareerLevel(c.level);
        CareerMenu* career = MakeBriefing();
        Frames(1);
        EXPECT_EQ(career->levelText->text, "LEVEL " + std::to_string(c.level));
        EXPECT_EQ(career->levelImg->texture, career->*c.picture);
        const engine::Ref<Image> images[] = {career->monster1img, career->monster2img, career->monster3img};
        const engine::Ref<Text> names[] = {career->monster1Text, career->monster2Text, career->monster3Text};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(images[k]->gameObject().activeSelf(), k < c.opponents) << "rival " << k + 1;
            // The rows list trucks and names for the visible rivals alone, so hidden slots must be
            // skipped before the vectors are indexed.
            if (k >= c.opponents) continue;
            EXPECT_EQ(TruckOf(*career, images[k]), c.trucks[k]);
            EXPECT_EQ(names[k]->text, c.names[k]);
        }
        EXPECT_EQ(career->timeContainer->activeSelf(), *c.time != '\0');
        if (*c.time) {
            EXPECT_EQ(career->timeText->text, c.time);
        }
        // The old briefing is removed and a frame is run, so that the next row starts with one
        // screen and not two.
        engine::Destroy(&career->gameObject());
        Frames(1);
    }
}

TEST_F(CareerMenuTest, TheBriefingShowsThePlayersTruckAndTranslatesItsTexts) {
    // The truck number doubles as the index into monsterSPs, so 4 must show the fifth texture.
    data_->hangiCar = 4;
    engine::Device::SetLanguageOverride("de");
    CareerMenu* career = MakeBriefing();
    Frames(1);
    EXPECT_EQ(TruckOf(*career, career->monsterYouImg), 4);
    EXPECT_EQ(career->careerHeaderText->text, "KARRIERE");
    EXPECT_EQ(career->upgradeText->text, "AUFRÜSTEN");
    // No level is set in this test. The time trial header holds as long as the fixture starts on a
    // time trial level, such as 1.
    EXPECT_EQ(career->objectiveHeaderText->text, "GELÄNDERENNEN GEGEN DIE ZEIT");
}

TEST_F(CareerMenuTest, WellDoneComesOncePerCycleAndPaysWhatItShows) {
    // These levels lie in the first cycle, so no full cycle is behind the player and there is
    // nothing to reward.
    for (int level : {1, 2, 4}) {
        data_->SetCareerLevel(level);
        CareerMenu* career = MakeBriefing();
        Frames(1);
        EXPECT_FALSE(career->wellDoneMenu->activeSelf()) << "level " << level;
        engine::Destroy(&career->gameObject());
        Frames(1);
    }
    MenuController* menu = MakeMenu();
    // Level 9 opens the third cycle, with two cycles of four levels completed. Its gift is 3000,
    // against the 2000 expected for level 5 at the end of this test.
    data_->SetCareerLevel(9);
    data_->didComeBackFromCareer = true;
    Prefs::SetInt(keys::kMoney, 500);
    CareerMenu* career = MakeBriefing();
    menu->assignedUI = &career->gameObject();
    Frames(1);
    ASSERT_TRUE(career->wellDoneMenu->activeSelf());
    EXPECT_EQ(career->wellGiftText->text, "+3000");
    EXPECT_EQ(career->wellDoneHeaderText->text, "WELL DONE");

    career->WellDone(Button());
    // The effects are checked after 0.35 seconds of running and not straight after the call. A
    // longer delay in the button handling would need a longer wait here.
    Seconds(0.35);
    // The starting 500 plus the gift of 3000.
    EXPECT_EQ(data_->GetAllMoney(), 3500) << "the gift shown is the gift paid";
    // The mark is stored under the level, so taking the gift at 9 says nothing about the one at 5.
    EXPECT_EQ(Prefs::GetInt(keys::WellDoneGiftTaken(9), 0), 1);
    EXPECT_FALSE(data_->didComeBackFromCareer);
    EXPECT_FALSE(career->wellDoneMenu->activeSelf());

    career = MakeBriefing();
    Frames(1);
    EXPECT_FALSE(career->wellDoneMenu->activeSelf()) << "taken once, never offered again";
    EXPECT_EQ(CareerMenu::WellDoneGift(5), 2000);
}

TEST_F(CareerMenuTest, BackAndHomeReleaseTheBriefing) {
    MenuController* menu = MakeMenu();
    Frames(1);
    struct Case {
        const char* name;
        // Back and Home share a signature, so one test body can drive both through this pointer.
        void (CareerMenu::*op)(engine::Ref<engine::ui::Animator>);
        bool cameBack;
        const char* shows;
        const char* camera;  // the camera state fired, "" for none
    } cases[] = {
        {"back", &CareerMenu::Back, false, "GameModesMenu", ""},
        {"back after a race", &CareerMenu::Back, true, "GameModesMenu", "GameModesMenuCam"},
        {"home", &CareerMenu::Home, false, "StartMenu", "StartMenuCam"},
        {"home after a race", &CareerMenu::Home, true, "StartMenu", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both target screens are switched off first, so a screen left open by an earlier row
        // cannot pass for this row's result.
        menu->startMenu->SetActive(false);
        menu->gameModesMenu->SetActive(false);
        data_->didComeBackFromCareer = c.cameBack;
        CareerMenu* career = MakeBriefing();
        // The menu holds the briefing as its current screen. Both buttons must empty this
        // reference, which is checked after the wait.
        menu->assignedUI = &career->gameObject();
        Frames(1);
        // Puts the camera in a state that neither button asks for. Where a row has an empty camera
        // name, finding UpgradeMenuCam still in place proves that no other trigger was fired.
        menu->animCamera->SetTrigger("UpgradeMenuCam");
        (career->*c.op)(Button());
        Seconds(0.35);
        EXPECT_TRUE(engine::GameObject::Find(c.shows));
        EXPECT_FALSE(menu->assignedUI);
        EXPECT_FALSE(data_->didComeBackFromCareer);
        // The two buttons mirror each other: after a race Back moves the camera and Home leaves
        // it, and without a race it is the other way round.
        EXPECT_EQ(menu->animCamera->state(), *c.camera ? c.camera : "UpgradeMenuCam");
        Frames(1);
    }
}

TEST_F(CareerMenuTest, UpgradeWithoutAnUpgradeScreenKeepsTheBriefing) {
    MenuController* menu = MakeMenu();
    Frames(1);
    CareerMenu* career = MakeBriefing();
    menu->assignedUI = &career->gameObject();
    Frames(1);
    career->UpgradeYourCar(Button());
    Seconds(0.25);
    // The flag is set even though the upgrade screen does not open, so it records the request and
    // not its success.
    EXPECT_TRUE(menu->upgradeFromCareer);
    // The log line is matched by its text, so rewording the message in the loader means changing
    // it here too.
    EXPECT_TRUE(engine::Log::Contains("UI yüklenemedi: UI_UpgradeMenu"));
    // The briefing must stay the current screen when its replacement cannot be loaded, or the
    // player would be left without one.
    EXPECT_EQ(menu->assignedUI.get(), &career->gameObject());
    EXPECT_NE(menu->animCamera->state(), "UpgradeMenuCam") << "the camera stays with the screen that stays";
}

}  // namespace
}  // namespace game
