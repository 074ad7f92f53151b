/*
 * Reflects a control group's direct children about its vertical centre line, then swaps the
 * steering arrows back into order; running it twice restores the first layout.
 */
#include "content/hud/MirrorLayout.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace content {

namespace {

// Sizes are not exchanged. A group without both arrows, such as the gyro layout, is left alone.
void SwapPlacement(engine::ui::RectTransform* a, engine::ui::RectTransform* b) {
    if (!a || !b) return;
    std::swap(a->anchorMin, b->anchorMin);
    std::swap(a->anchorMax, b->anchorMax);
    std::swap(a->pivot, b->pivot);
    std::swap(a->anchoredPosition, b->anchoredPosition);
}

engine::ui::RectTransform* Child(engine::ui::RectTransform& group, const char* name) {
    engine::Transform* t = group.transform().Find(name);
    return t ? t->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
}

}  // namespace

void MirrorChildren(engine::ui::RectTransform& group) {
    engine::Transform& t = group.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto* child = t.GetChild(i)->gameObject().GetComponent<engine::ui::RectTransform>();
        if (!child) continue;
        // Saved because the next line overwrites it. An anchor of (1, 0) with offset -30 becomes
        // (0, 0) with offset 30.
        const float minX = child->anchorMin.x;
        child->anchorMin.x = 1 - child->anchorMax.x;
        child->anchorMax.x = 1 - minX;
        child->pivot.x = 1 - child->pivot.x;
        child->anchoredPosition.x = -child->anchoredPosition.x;
    }
    // The steering arrows trade places again, so the left arrow stays left of the right one.
    SwapPlacement(Child(group, "Left"), Child(group, "Right"));
}

}  // namespace content
