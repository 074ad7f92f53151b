#pragma once

namespace engine::ui {
class RectTransform;
}

namespace content {

// Mirrors the children of a control-layout group left to right (anchors, pivots and offsets),
// for left-handed play: what sat in the lower-right corner moves to the lower-left. The steering
// arrows ("Left", "Right") keep their order.
void MirrorChildren(engine::ui::RectTransform& group);

}  // namespace content
