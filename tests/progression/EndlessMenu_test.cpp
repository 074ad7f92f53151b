// The endless screen: both bests, the player's truck and the texts by language.
#include "progression/EndlessMenu.h"

#include <gtest/gtest.h>

#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/MenuFixture.h"

namespace game {
namespace {

using engine::ui::Text;

// Fills an endless screen by hand and checks what its first frame writes into the fields. Scores,
// truck and language are set before the screen is built.
class EndlessMenuTest : public testing_support::MenuTest {
  protected:
    EndlessMenu* MakeScreen() {
        engine::ConstructionScope scope;  // fields first, as a screen's layout sets them
        auto* screen = engine::GameObject::Create("UI_EndlessMenu");
        auto* endless = screen->AddComponent<EndlessMenu>();
        auto label = [screen](const char* name) {
            return engine::GameObject::Create(name, &screen->transform())->AddComponent<Text>();
        };
        endless->monsterYouImg =
            engine::GameObject::Create("You", &screen->transform())->AddComponent<engine::ui::Image>();
        endless->endlessHeaderText = label("Header");
        endless->objectiveText = label("Objective");
        endless->upgradeText = label("Upgrade");
        endless->bestOffroadText = label("BestOffroad");
        endless->bestTrafficText = label("BestTraffic");
        // The index is the truck number, and separate texture objects let a test recognise the
        // chosen truck by identity.
        for (int i = 0; i < 10; ++i) endless->monsterSPs.push_back(engine::Texture::Create(1, 1));
        return endless;
    }
};

TEST_F(EndlessMenuTest, ShowsBothBestsAndThePlayersTruck) {
    // The two bests get different values, so swapping the offroad and traffic labels would fail.
    data_->SetOffroadHighScores(412);
    data_->SetTrafficHighScores(95);
    data_->hangiCar = 7;
    EndlessMenu* endless = MakeScreen();
    Frames(1);
    EXPECT_EQ(endless->bestOffroadText->text, "412");
    EXPECT_EQ(endless->bestTrafficText->text, "95");
    // Truck 7 must show the texture at index 7, without any shift.
    EXPECT_EQ(endless->monsterYouImg->texture, endless->monsterSPs[7]);
    EXPECT_EQ(endless->endlessHeaderText->text, "SELECT ENDLESS MODE");
    EXPECT_EQ(endless->objectiveText->text, "DRIVE AS FAR AS YOU CAN WHILE YOU HAVE GAS");
}

TEST_F(EndlessMenuTest, TextsByLanguage) {
    // Turkish and Portuguese have their own words, while Japanese stands for the languages that
    // show English.
    struct Case {
        const char *lang, *header, *upgrade;
    } cases[] = {{"tr", "SONSUZ MODU SEÇ", "YÜKSELT"},
                 {"ja", "SELECT ENDLESS MODE", "UPGRADE"},
                 {"pt", "SELECIONE O MODO INFINITO", "ATUALIZAR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        // The override comes before the screen is made, because the texts are expected to be in
        // place after its first frame.
        engine::Device::SetLanguageOverride(c.lang);
        EndlessMenu* endless = MakeScreen();
        Frames(1);
        EXPECT_EQ(endless->endlessHeaderText->text, c.header);
        EXPECT_EQ(endless->upgradeText->text, c.upgrade);
        engine::Destroy(&endless->gameObject());
    }
}

TEST_F(EndlessMenuTest, HomeGoesToTheStartScreenAndReleasesTheScreen) {
    MenuController* menu = MakeMenu();
    Frames(1);
    EndlessMenu* endless = MakeScreen();
    // Home is expected to clear this reference, so the menu must hold the screen before the button
    // is pressed.
    menu->assignedUI = &endless->gameObject();
    Frames(1);
    endless->Home(Button());
    // Start screen, camera and released reference are all checked after this wait, not directly
    // after the call.
    Seconds(0.35);
    EXPECT_TRUE(menu->startMenu->activeSelf());
    EXPECT_EQ(menu->animCamera->state(), "StartMenuCam");
    EXPECT_FALSE(menu->assignedUI);
}

}  // namespace
}  // namespace game
