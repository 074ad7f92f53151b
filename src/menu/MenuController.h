#pragma once
#include <functional>
#include <string>

#include "data/MenuSceneLink.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
namespace ui {
class Animator;
}
}  // namespace engine

namespace game {

// Runs the menu scene: picks the graphics quality, fades the menu music, opens the first screen
// (the start screen, or the career or league screen on the way back from such a race), hosts the
// screens that live in the scene, loads and releases the screens fetched by key one at a time,
// and moves the menu camera between its states. The scene loader waits for canShowNowScene
// before it lifts the loading screen.
class MenuController : public engine::Component,
                       public engine::SingleInstance<MenuController>,
                       public MenuSceneLink {
  public:
    // Screens that live in the scene (shown and hidden, never released). The truck screen and the
    // daily gift stay empty until their screens are added to the scene.
    engine::Ref<engine::GameObject> startMenu;
    engine::Ref<engine::GameObject> carsMenu;
    engine::Ref<engine::GameObject> gameModesMenu;
    engine::Ref<engine::GameObject> rateMenu;
    engine::Ref<engine::GameObject> settingsMenu;
    engine::Ref<engine::GameObject> dailyChestMenu;
    // Screens loaded by key are placed under this.
    engine::Ref<engine::GameObject> screenContainer;
    // The menu camera's states: "StartMenuCam", "CarsMenuCam", "GameModesMenuCam", "UpgradeMenuCam".
    engine::Ref<engine::ui::Animator> animCamera;
    engine::Ref<engine::AudioSource> menuTheme;
    // The screen loaded by key, if any (at most one at a time), and the key it was loaded by.
    engine::Ref<engine::GameObject> assignedUI;
    std::string assignedKey;
    // Where the upgrade screen was opened from, so its Back returns there.
    bool upgradeFromCareer = false;
    bool upgradeFromLeague = false;
    bool upgradeFromEndless = false;
    // True once the first screen of this visit is in place.
    bool canShowNowScene = false;
    bool isLoadingUI = false;

    // Loads the screen with key `address` under the screen container, releasing the one loaded
    // before; `preUi` is hidden only once the new screen is in place. A request made while a
    // load runs is dropped.
    void LoadUIAsync(const std::string& address, engine::GameObject* preUi = nullptr,
                     std::function<void(engine::GameObject*)> onLoaded = {});
    void UnloadUI();
    // Whether a screen is known under that key (a key nobody registered fails at once, and the
    // screen that asked stays).
    static bool CanLoad(const std::string& address);

    // Music fades. The fade-out outlives this scene: the scene loader runs it on the game data
    // while the menu scene is replaced.
    engine::Routine FadeInMenuTheme();
    engine::Routine FadeOutMenuTheme() override;
    // Shows the start screen after 1.5 seconds.
    engine::Routine Entrance();

    // Quality level by the operating system's version and what draws the screen; applied again
    // when the renderer finds out, with its first frame.
    void SetQuality();
    // The number after the first "OS" piece of the description that is a whole number; 12 if none.
    static int ExtractAndroidVersion(const std::string& osString);
    // 0 up to version 10, 1 for 11, 2 above.
    static int QualityForVersion(int version);
    // The automatic level: by the version, and the lowest level where a rasteriser on the
    // processor draws the screen (it cannot keep the higher levels' frames smooth).
    static int AutomaticQuality(int version, bool softwareRendering);
    // AutomaticQuality for this device as it is known now.
    static int AutomaticQuality();

    // What the scene loader and the rating check ask of the menu.
    bool MenuCanShowNowScene() const override { return canShowNowScene; }
    void ShowRateMenu() override { Show(rateMenu, true); }

    // What the career, league and endless screens' upgrade buttons do: the upgrade view, the
    // flag that brings the upgrade screen's Back to them, and the upgrade screen by key. The
    // camera stays when no upgrade screen is known, as the screen that asked does.
    void OpenUpgradeScreen(bool& openedFrom);

    // Glides the menu camera to one of its states.
    void SetCameraState(const std::string& state);
    // Every live screen fills its labels again (after the player picked another language).
    void RefreshTexts();
    // Shows or hides a screen object (nothing when it is not there).
    static void Show(const engine::Ref<engine::GameObject>& screen, bool shown);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    int renderingListener_ = 0;
    engine::Routine LoadRoutine(std::string address, engine::Ref<engine::GameObject> preUi,
                                std::function<void(engine::GameObject*)> onLoaded);
};

}  // namespace game
