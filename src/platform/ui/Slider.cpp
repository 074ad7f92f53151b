/*
 * Holds a number within a range, places a fill and a handle to match, and lets the pointer set it.
 * A press or drag becomes a fraction of the slider's own rectangle and then a value for SetValue,
 * which limits it and reports changes. UpdateVisuals only writes anchors, so the new look takes
 * effect when the rectangles are next laid out.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace engine::ui {

float Slider::Clamped(float v) const {
    // The range may run backwards, so its ends are sorted before clamping; NaN becomes the lower
    // end.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = math::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float c = Clamped(v);
    // Setting the same value again stays silent, so a listener that writes back the value it was
    // given does not start a loop.
    if (c == value_) return;
    value_ = c;
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamped(v);
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    // Brings the value into the new range and reports it only if it moved: 8 in a range of 0..5
    // becomes 5.
    SetValue(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A backwards range works as it is: 7.5 between 10 and 0
    // gives 0.25.
    if (maxValue == minValue) return 0.0f;
    return math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::UpdateVisuals() {
    value_ = Clamped(value_);  // the range may have been changed through the fields
    float t = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        // At t = 0.25 a reversed fill covers 0.75 to 1 of its parent and the handle sits at 0.75.
        fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : t;
        fill->anchorMin[1 - axis] = 0.0f;
        fill->anchorMax[1 - axis] = 1.0f;
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed ? 1.0f - t : t;
        handle->anchorMin[axis] = handle->anchorMax[axis] = at;
        handle->anchorMin[1 - axis] = 0.0f;
        handle->anchorMax[1 - axis] = 1.0f;
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    UIRect r = rt->rect();
    Vec2 local = rt->CanvasToLocal(e.position);
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    float span = r.max[axis] - r.min[axis];
    // Without any length along the axis there is no fraction to work out, so the value stays.
    if (span <= 0.0f) return;
    // In a rectangle from -100 to 100, a local 50 gives 0.75, which is 7.5 in a range of 0..10, or
    // 2.5 when reversed.
    float t = math::Clamp01((local[axis] - r.min[axis]) / span);
    if (reversed) t = 1.0f - t;
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (!interactable) return;
    // One enabled group that is not interactable, on this object or any ancestor, is enough to
    // refuse the press.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
            return;
    SetFromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (!interactable) return;
    SetFromPointer(e);
}

}  // namespace engine::ui
