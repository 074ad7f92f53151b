#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace game {

// What the menu scene's controller offers the scene loader and the rating check: whether its
// first screen is in place, its music fade-out and its rating prompt. The controller registers
// itself while it lives (Register(this, this) in its creation hook); with no menu scene loaded,
// Current() is empty.
class MenuSceneLink {
  public:
    virtual ~MenuSceneLink() = default;

    // The menu's first screen is in place: the loading screen may close.
    virtual bool MenuCanShowNowScene() const = 0;
    // Fades the menu music out; run on the game-data object, so it outlives the menu scene.
    virtual engine::Routine FadeOutMenuTheme() = 0;
    // Shows the rating prompt instead of starting a race.
    virtual void ShowRateMenu() = 0;

    // `owner` is the component that carries the link: the link counts only while it lives.
    static void Register(engine::Component* owner, MenuSceneLink* link);
    static MenuSceneLink* Current();

  private:
    static inline engine::Ref<engine::Component> owner_;
    static inline MenuSceneLink* link_ = nullptr;
};

}  // namespace game
