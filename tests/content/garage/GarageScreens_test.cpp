// The garage's screens built for real over the showroom: every label fits its script, buttons
// have the names scripts click, and a picture of each can be written for a look
// (MUDLINE_TEST_SHOTS=DIR).
#include "content/garage/GarageContent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/garage/UpgradeScreen.h"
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

    // The showroom under a camera, as the menu's "CarsMenuCam" frames it.
    GarageScreens Build() {
        engine::ConstructionScope scope;
        CreateGameDataObject();
        engine::GameObject* sun = engine::GameObject::Create("Sun");
        sun->transform().SetRotation(engine::math::Euler(50, -30, 0));
        sun->AddComponent<engine::Light>();
        engine::GameObject* camera = engine::GameObject::Create("MenuCamera");
        camera->transform().SetPosition(engine::Vec3(6.5f, 4.2f, 9.5f));
        camera->transform().LookAt(engine::Vec3(0, 1.6f, 0));
        camera->AddComponent<engine::Camera>()->fieldOfView = 40;
        return BuildGarage();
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
    GarageScreens screens = Build();
    Frames(2);
    for (const char* name : {"CarsMenu/Buy", "CarsMenu/Upgrade", "CarsMenu/Forward", "CarsMenu/Back",
                             "CarsMenu/NextCar", "CarsMenu/PreviousCar", "CarsMenu/FreeCoins",
                             "CarsMenu/CoinBox/Coins/Amount", "CarsMenu/PriceBox/Price", "CarsMenu/TurnArea"})
        EXPECT_TRUE(engine::GameObject::Find(name, true)) << name;
    auto* menu = game::CarsMenu::I();
    ASSERT_TRUE(menu);
    // An owned truck in English, a locked one in Turkish, the top one in Russian.
    const struct {
        const char* lang;
        int truck;
    } views[] = {{"en", 0}, {"tr", 1}, {"ru", 9}};
    for (const auto& view : views) {
        SCOPED_TRACE(view.lang);
        engine::Device::SetLanguageOverride(view.lang);
        menu->ApplyTexts();
        game::CarContainer::I()->CarMenuCarAtama(view.truck);
        ExpectReadable(screens.carsMenu, std::string("garage_trucks_") + view.lang + ".png");
    }
}

TEST_F(GarageScreensTest, TheUpgradeAndGiftScreensReadInEveryLanguage) {
    engine::Prefs::SetInt("money", 780);
    GarageScreens screens = Build();
    screens.carsMenu->SetActive(false);
    engine::GameObject* upgrades = BuildUpgradeScreen();
    Frames(2);
    for (const char* name : {"UpgradeMenu/Back", "UpgradeMenu/Home", "UpgradeMenu/VideoAd",
                             "UpgradeMenu/Abilities/GetMaxSpeed", "UpgradeMenu/Abilities/FreeNos",
                             "UpgradeMenu/Abilities/MaxSpeedBill/Amount", "UpgradeMenu/CoinBox/Coins/Amount"})
        EXPECT_TRUE(engine::GameObject::Find(name, true)) << name;
    for (const char* lang : {"en", "tr", "ru"}) {
        SCOPED_TRACE(lang);
        engine::Device::SetLanguageOverride(lang);
        game::UpgradeMenu::I()->ApplyTexts();
        game::UpgradeMenu::I()->ShowOffer(1);
        ExpectReadable(upgrades, std::string("garage_upgrade_") + lang + ".png");
    }
    upgrades->SetActive(false);
    screens.dailyChestMenu->SetActive(true);
    ExpectReadable(screens.dailyChestMenu, "garage_gift_full.png");
    game::DATA::I()->isDailyGiftTaken = true;
    screens.dailyChestMenu->SetActive(false);
    screens.dailyChestMenu->SetActive(true);
    ExpectReadable(screens.dailyChestMenu, "garage_gift_empty.png");
}

}  // namespace
}  // namespace content
