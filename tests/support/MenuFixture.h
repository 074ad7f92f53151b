#pragma once
// A headless menu scene in miniature: the game data, the menu controller with plain screen
// objects, a sound player, and screens registered by key that count how often they were built.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/audio/SoundLibrary.h"
#include "data/DATA.h"
#include "menu/MenuController.h"
#include "menu/SesMainMenu.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Animator.h"
#include "support/EngineFixture.h"

namespace testing_support {

class MenuTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::Prefs::Close();  // values in memory, empty
        engine::Device::SetLanguageOverride("en");
        engine::Device::SetQualityOverride(-1);
        engine::Audio::SetMasterVolume(1.0f);
        data_ = engine::GameObject::Create("DATA")->AddComponent<game::DATA>();
        auto* sounds = engine::GameObject::Create("SesMainMenu");
        player_ = sounds->AddComponent<engine::AudioSource>();
        sesMainMenu_ = sounds->AddComponent<game::SesMainMenu>();
        sesMainMenu_->myAudio = player_;
        sesMainMenu_->tiklamaAC = content::SoundLibrary::Get("Click");
        sesMainMenu_->goldAC = content::SoundLibrary::Get("Coins");
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Prefs::Close();
        engine::Device::SetLanguageOverride("");
        engine::Device::SetQualityOverride(-1);
    }

    // A screen registered by key: an empty object whose builds are counted. Registrations outlive
    // the test (the asset registry is the process's), so they count into a process-wide table.
    static void RegisterScreen(const std::string& key) {
        builds_[key] = 0;
        engine::Assets::Register(key, [key] {
            ++builds_[key];
            return engine::GameObject::Create(key);
        });
    }
    // A screen whose build fails.
    static void RegisterFailingScreen(const std::string& key) {
        engine::Assets::Register(key, [] { return static_cast<engine::GameObject*>(nullptr); });
    }
    int Builds(const std::string& key) { return builds_[key]; }

    // The controller with its screens, as the scene holds them; it starts on the next frame.
    game::MenuController* MakeMenu() {
        auto* go = engine::GameObject::Create("MenuController");
        auto* menu = go->AddComponent<game::MenuController>();
        menu->startMenu = Screen("StartMenu");
        menu->gameModesMenu = Screen("GameModesMenu");
        menu->settingsMenu = Screen("SettingsMenu", false);
        menu->rateMenu = Screen("RateMenu", false);
        menu->screenContainer = engine::GameObject::Create("Screens");
        auto* music = engine::GameObject::Create("MenuTheme")->AddComponent<engine::AudioSource>();
        music->SetClip(content::SoundLibrary::Get("MenuTheme"));
        menu->menuTheme = music;
        auto* camera = engine::GameObject::Create("MenuCamera")->AddComponent<engine::ui::Animator>();
        for (const char* state : {"StartMenuCam", "CarsMenuCam", "GameModesMenuCam", "UpgradeMenuCam"})
            camera->AddTrigger(state, {});
        menu->animCamera = camera;
        return menu;
    }
    engine::GameObject* Screen(const std::string& name, bool shown = true) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(shown);
        return go;
    }
    // A button with the press pulse, for the button operations.
    engine::Ref<engine::ui::Animator> Button(const std::string& name = "Button") {
        auto* animator = engine::GameObject::Create(name)->AddComponent<engine::ui::Animator>();
        animator->AddTrigger("tikla", {});
        return animator;
    }
    int ClicksPlaying() { return player_->playingOneShots(); }

    game::DATA* data_ = nullptr;
    game::SesMainMenu* sesMainMenu_ = nullptr;
    engine::AudioSource* player_ = nullptr;
    static inline std::map<std::string, int> builds_;
};

}  // namespace testing_support
