#pragma once
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

namespace engine::ui {

// A value in a range shown as a fill (a gauge) and, when interactable, set by pressing and
// dragging along it. The fill rectangle's anchors follow the value; a handle, if any, sits at
// the fill's end.
class Slider : public Component, public PointerHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); tells the listeners when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetRange(float min, float max);  // keeps the value inside

    // Puts the fill and handle where the value says (the UI does this before each layout).
    void UpdateVisuals();

    void OnPointerDown(const PointerEventData&) override;
    void OnDrag(const PointerEventData&) override;

  private:
    float Clamped(float v) const;
    void SetFromPointer(const PointerEventData& e);
    float value_ = 0.0f;
};

}  // namespace engine::ui
