#pragma once
#include "platform/core/Component.h"

namespace engine::ui {

// Fades a whole branch of UI (alpha multiplies every graphic below) and can make it ignore the
// pointer (the loading screen's "close" fade, a screen sliding away).
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;    // false: buttons and sliders below ignore presses
    bool blocksRaycasts = true;  // false: the pointer passes through to what lies beneath
};

}  // namespace engine::ui
