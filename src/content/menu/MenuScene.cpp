/*
 * Registers the menu scene with the screens loaded by key, and assembles the scene when it is
 * asked for. One MenuScene value goes from builder to builder: they take their parent layer and
 * the controller from it. The order of calls matters twice over: the controller must exist before
 * anything is stored in it, and canvas layers made later are drawn above earlier ones.
 */
#include "content/menu/MenuScene.h"

#include "content/audio/SoundLibrary.h"
#include "content/garage/GarageContent.h"
#include "content/roads/Scenery.h"
#include "content/ui/GameDataObject.h"
#include "content/ui/ScreenKit.h"
#include "menu/MenuController.h"
#include "menu/SesMainMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace content {

namespace {

using engine::GameObject;

// Needs scene.controller to be set. The effects share one audio source, while the music has its
// own, so that its loop and volume don't touch them.
void AddMenuSounds(MenuScene& scene) {
    GameObject* sounds = GameObject::Create("SesMainMenu");
    auto* source = sounds->AddComponent<engine::AudioSource>();
    auto* player = sounds->AddComponent<game::SesMainMenu>();
    player->myAudio = source;
    player->kaymaAC = SoundLibrary::Get("Slide");
    player->tiklamaAC = SoundLibrary::Get("Click");
    player->upgradeAC = SoundLibrary::Get("Upgrade");
    player->satinAlmaAC = SoundLibrary::Get("Purchase");
    player->goldAC = SoundLibrary::Get("Coins");
    player->noAC = SoundLibrary::Get("Refusal");
    player->starAC = SoundLibrary::Get("Star");

    GameObject* music = GameObject::Create("MenuTheme");
    auto* theme = music->AddComponent<engine::AudioSource>();
    theme->SetClip(SoundLibrary::Get("MenuTheme"));
    theme->SetLoop(true);
    theme->SetVolume(0.0f);  // the controller fades it in
    scene.controller->menuTheme = theme;
}

}  // namespace

// Registers builders only; nothing is built until the scene or a screen is asked for by its key.
void RegisterMenuScene() {
    RegisterCareerScreen();
    RegisterEndlessScreen();
    RegisterGarageScreens();
    engine::SceneManager::Register("MainMenu", [] {
        ApplyDefaultLook();  // a race's sky and fog stay with the race
        BuildMenuScene();
    });
}

MenuScene BuildMenuScene() {
    CreateGameDataObject();
    MenuScene scene;
    scene.controller = GameObject::Create("MenuController")->AddComponent<game::MenuController>();
    AddMenuSounds(scene);
    BuildShowroom(scene);

    engine::ui::RectTransform* root = &kit::ScreenCanvas("MenuCanvas")->rectTransform();
    scene.root = root;
    scene.screens = kit::Fill("Screens", root);
    BuildStartScreen(scene);
    BuildGameModesScreen(scene);
    // Screens loaded by key come above the ones living in the scene, overlays above them all.
    scene.controller->screenContainer = &kit::Fill("ScreenContainer", root)->gameObject();
    // Made between the screen container and the overlays, so the balance stays visible over the
    // screens but is covered by an open overlay.
    BuildMoneyBar(scene);
    scene.overlays = kit::Fill("Overlays", root);
    BuildSettingsScreen(scene);
    BuildRateScreen(scene);
    BuildGarage(scene);
    // The struct holds plain pointers and owns nothing, so the registered builder can drop the
    // result.
    return scene;
}

}  // namespace content
