#pragma once
#include <string>

#include "data/InputBindings.h"
#include "platform/core/Component.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Singleton.h"
#include "platform/routine/Routine.h"

namespace game {

// Host of the in-race screens: the pause and camera buttons, and the pause menu and result
// screens loaded by key under this object.
class AllGameUI : public engine::Component, public engine::SingleInstance<AllGameUI> {
  public:
    bool isPaused = false;

    // Pause button: stops game time and sound and loads the pause menu.
    void PauseMenu();
    // Leaves the pause (the pause menu's resume does the same).
    void Resume();
    // Game time at normal speed and sound playing again (leaving the pause in any way).
    static void RestoreTimeAndSound();
    // Camera button: between the chase view and the view from the truck.
    void ChangeCam();
    // Result screen of a finish type: 0 career, 1 endless, 2 league.
    void GetFinishMenu(int type);
    engine::Routine LoadMenu(std::string address);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // The window lost the focus or the app goes to the background: a running race pauses with
    // the pause menu open, and stays paused until the player resumes it.
    void OnAppEvent(engine::AppEvent event);
    int lifecycleListener_ = -1;
    BindingSet bindings_;
    bool padPause_ = false, padCamera_ = false;  // held last frame
    // The race has finished or a scene change runs: no new pause.
    bool InPauseBlockingState() const;
};

}  // namespace game
