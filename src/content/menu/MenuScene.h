#pragma once
// The menu scene "MainMenu": a showroom with the chosen truck turning on its platform, the menu
// camera and its four states, the menu music, and the screens. Each screen is built by its own
// function into the scene's canvas; more screens (the garage's) add a builder of their own and
// one call in BuildMenuScene.
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Texture;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {
class MenuController;
}

namespace content {

struct MenuScene {
    game::MenuController* controller = nullptr;
    // The menu canvas, and the layer the screens are built into, in drawing order: the screens that live in
    // the scene, then the container of the screens loaded by key, then the overlays.
    engine::ui::RectTransform* root = nullptr;
    engine::ui::RectTransform* screens = nullptr;
    engine::ui::RectTransform* overlays = nullptr;
    // The showroom's turning platform and the truck model standing on it.
    engine::GameObject* platform = nullptr;
    engine::GameObject* truckOnShow = nullptr;
};

// Registers "MainMenu" and the screens the menu loads by key ("UI_CareerMenu", "UI_EndlessMenu").
void RegisterMenuScene();
// Builds the menu scene in the current scene (what the registered builder does).
MenuScene BuildMenuScene();

// The parts, each in its own file.
void BuildShowroom(MenuScene& scene);         // set, platform, lights, camera with its states
void BuildStartScreen(MenuScene& scene);      // "StartMenu"
void BuildGameModesScreen(MenuScene& scene);  // "GameModesMenu"
void BuildSettingsScreen(MenuScene& scene);   // "SettingsMenu" (overlay)
// "ControlsMenu", the settings screen's controls page, under the settings screen's object.
engine::GameObject* BuildControlsScreen(engine::ui::RectTransform* settingsScreen);
void BuildRateScreen(MenuScene& scene);  // "RateMenu" (overlay)
void BuildMoneyBar(MenuScene& scene);    // the balance, top right on every screen
void RegisterCareerScreen();             // "UI_CareerMenu"
void RegisterEndlessScreen();            // "UI_EndlessMenu"

}  // namespace content
