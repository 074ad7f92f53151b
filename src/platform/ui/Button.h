#pragma once
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIEvent.h"

namespace engine::ui {

// A pressable element. Press and release come in pairs for every pointer that pressed it (held
// buttons such as steering get their release even when the finger slides off); a click follows
// the release only when the pointer is still over the button. A button that is not interactable
// (or under a CanvasGroup that is not) takes the pointer but does nothing.
class Button : public Component, public PointerHandler {
  public:
    bool interactable = true;
    UIEvent<> onPress;
    UIEvent<> onRelease;
    UIEvent<> onClick;

    // The graphic tinted for the pressed and disabled looks (default: the Graphic on this object).
    Ref<Graphic> targetGraphic;
    Vec4 normalTint{1.0f};
    Vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.6f};

    bool pressed() const { return pressCount_ > 0; }
    // Whether presses do anything right now (this flag and every CanvasGroup above).
    bool IsInteractable() const;

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void ApplyTint();
    int pressCount_ = 0;  // pointers holding it (two fingers may press one button)
};

}  // namespace engine::ui
