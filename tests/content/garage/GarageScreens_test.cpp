// The garage's screens built for real over the showroom: every label fits its script, buttons
// have the names scripts click, and a picture of each can be written for a look
// (MUDLINE_TEST_SHOTS=DIR).
#include "content/garage/GarageContent.h"
#include "content/menu/MenuScene.h"
#include "menu/MenuController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/ui/GameDataObject.h"
#include "data/DATA.h"
#include "garage/CarContainer.h"
#include "garage/CarsMenu.h"
#include "garage/UpgradeMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/math/Math.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

namespace content {
namespace {

class GarageScreensTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetEcho(false);
        engine::Prefs::Close();
        renderer().SetOffscreenSize(1280, 720);
    }
    void TearDown() override {
        engine::Device::SetLanguageOverride("");
        EngineTest::TearDown();
        engine::Prefs::Close();
    }
    // A fresh engine and an empty store, as the next run of the app.
    void Restart() {
        engine_.reset();
        engine::Prefs::Close();
        EngineTest::SetUp();
        renderer().SetOffscreenSize(1280, 720);
    }
    engine::Renderer& renderer() { return engine().System<engine::Renderer>(); }

    // The menu scene with the garage in it, on the truck screen as the start screen's Play leaves it.
    MenuScene Build() {
        RegisterGarageScreens();
        MenuScene scene;
        {
            engine::ConstructionScope scope;
            scene = BuildMenuScene();
        }
        Frames(2);
        scene.controller->carsMenu->SetActive(true);
        View("CarsMenuCam");
        return scene;
    }

    // The menu camera at the end of its glide to a state.
    static void View(const std::string& state) {
        auto* controller = game::MenuController::I();
        controller->SetCameraState(state);
        controller->animCamera->Advance(1.0f);
    }

    void ExpectReadable(engine::GameObject* screen, const std::string& shot) {
        engine().System<engine::ui::UI>();
        Frames(2);
        renderer().ReadPixels();
        for (engine::ui::Text* text : screen->GetComponentsInChildren<engine::ui::Text>())
            EXPECT_EQ(text->missingGlyphs(), 0) << text->gameObject().Path() << ": " << text->text;
        if (const char* dir = std::getenv("MUDLINE_TEST_SHOTS"))
            renderer().Screenshot(std::string(dir) + "/" + shot);
    }
};

TEST_F(GarageScreensTest, TheTruckScreenReadsInEveryLanguageAndNamesItsButtons) {
    engine::Prefs::SetInt("money", 2350);
    MenuScene scene = Build();
    Frames(2);
    for (const char* name : {"CarsMenu/Buy", "CarsMenu/Upgrade", "CarsMenu/Forward", "CarsMenu/Back",
                             "CarsMenu/NextCar", "CarsMenu/PreviousCar", "CarsMenu/FreeCoins",
                             "CarsMenu/CoinBox/Coins/Amount", "CarsMenu/PriceBox/Price", "CarsMenu/TurnArea"})
        EXPECT_TRUE(engine::GameObject::Find(name, true)) << name;
    auto* menu = game::CarsMenu::I();
    ASSERT_TRUE(menu);
    // The owned first truck in English, then the next ones, locked, in Turkish and Russian.
    for (const char* lang : {"en", "tr", "ru"}) {
        SCOPED_TRACE(lang);
        engine::Device::SetLanguageOverride(lang);
        menu->ApplyTexts();
        ExpectReadable(scene.controller->carsMenu.get(), std::string("garage_trucks_") + lang + ".png");
        game::CarContainer::I()->NextCar();
    }
}

TEST_F(GarageScreensTest, TheUpgradeAndGiftScreensReadInEveryLanguage) {
    engine::Prefs::SetInt("money", 780);
    MenuScene scene = Build();
    scene.controller->carsMenu->SetActive(false);
    View("UpgradeMenuCam");
    scene.controller->LoadUIAsync("UI_UpgradeMenu");
    Frames(3);
    engine::GameObject* upgrades = scene.controller->assignedUI.get();
    ASSERT_TRUE(upgrades);
    EXPECT_FALSE(engine::GameObject::Find("MoneyBar"));  // the screen counts in its own box
    for (const char* name :
         {"UI_UpgradeMenu/Back", "UI_UpgradeMenu/Home", "UI_UpgradeMenu/VideoAd",
          "UI_UpgradeMenu/Abilities/GetMaxSpeed", "UI_UpgradeMenu/Abilities/FreeNos",
          "UI_UpgradeMenu/Abilities/MaxSpeedBill/Amount", "UI_UpgradeMenu/CoinBox/Coins/Amount"})
        EXPECT_TRUE(engine::GameObject::Find(name, true)) << name;
    for (const char* lang : {"en", "tr", "ru"}) {
        SCOPED_TRACE(lang);
        engine::Device::SetLanguageOverride(lang);
        game::UpgradeMenu::I()->ApplyTexts();
        game::UpgradeMenu::I()->ShowOffer(1);
        ExpectReadable(upgrades, std::string("garage_upgrade_") + lang + ".png");
    }
    scene.controller->UnloadUI();
    Frames(1);
    EXPECT_TRUE(engine::GameObject::Find("MoneyBar"));
    scene.controller->dailyChestMenu->SetActive(true);
    ExpectReadable(scene.controller->dailyChestMenu.get(), "garage_gift_full.png");
    game::DATA::I()->isDailyGiftTaken = true;
    scene.controller->dailyChestMenu->SetActive(false);
    scene.controller->dailyChestMenu->SetActive(true);
    ExpectReadable(scene.controller->dailyChestMenu.get(), "garage_gift_empty.png");
}

}  // namespace
}  // namespace content
