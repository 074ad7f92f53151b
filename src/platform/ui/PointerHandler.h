#pragma once
#include "platform/math/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// What a UI element learns about a pointer. Positions and deltas are in canvas units (y up);
// screenDelta is the same movement in screen pixels (y down, as the pointer reports it).
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
    Vec2 delta{0.0f};        // since the previous event of this pointer
    Vec2 screenDelta{0.0f};  // the same in screen pixels
    Vec2 screenPosition{0.0f};
    GameObject* pressed = nullptr;  // the object that took the press
};

// Implemented by components that react to pointers (buttons, sliders, touch areas). The pointer
// goes to the topmost shown element under it; from there the nearest object (itself or an
// ancestor) with an enabled handler gets the press, every drag and the release; a click follows
// the release only when the pointer is still over that object.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace engine::ui
