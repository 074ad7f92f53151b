#include "content/hud/MirrorLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace content {

void MirrorChildren(engine::ui::RectTransform& group) {
    engine::Transform& t = group.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto* child = t.GetChild(i)->gameObject().GetComponent<engine::ui::RectTransform>();
        if (!child) continue;
        const float minX = child->anchorMin.x;
        child->anchorMin.x = 1 - child->anchorMax.x;
        child->anchorMax.x = 1 - minX;
        child->pivot.x = 1 - child->pivot.x;
        child->anchoredPosition.x = -child->anchoredPosition.x;
    }
}

}  // namespace content
