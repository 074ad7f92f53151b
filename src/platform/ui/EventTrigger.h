#pragma once
#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIEvent.h"

namespace engine::ui {

// Binds handlers to the pointer events of a touch area (the garage's turning platform listens
// to presses, drags with their distance since the last event, and releases).
class EventTrigger : public Component, public PointerHandler {
  public:
    UIEvent<const PointerEventData&> onPointerDown;
    UIEvent<const PointerEventData&> onDrag;
    UIEvent<const PointerEventData&> onPointerUp;
    UIEvent<const PointerEventData&> onPointerClick;

    void OnPointerDown(const PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnDrag(const PointerEventData& e) override { onDrag.Invoke(e); }
    void OnPointerUp(const PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(const PointerEventData& e) override { onPointerClick.Invoke(e); }
};

}  // namespace engine::ui
