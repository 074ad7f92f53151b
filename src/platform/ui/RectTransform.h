#pragma once
// A rectangle laid out inside its parent's rectangle. Canvas units: y up, the canvas's bottom-left
// corner at (0, 0), 1280x720 at the reference resolution.
//
// The anchors (0..1 of the parent's size) pick a point or a stretch of the parent; sizeDelta is
// what the rectangle adds to the anchors' span (its size when both anchors meet), and
// anchoredPosition moves its pivot away from the anchor point the pivot would sit on. The
// object's Transform adds a scale and a rotation about z around the pivot (what the Animator
// tweens), handed down to the children.
#include <string>

#include <glm/mat3x3.hpp>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine::ui {

class Canvas;

struct UIRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // A new object with a RectTransform under `parent` (or at the scene root when null).
    static RectTransform* Create(const std::string& name, RectTransform* parent = nullptr);

    // Fixed size at an anchor point (pivot on the same point): Place({1, 1}, {-20, -20}, {100, 50})
    // puts a 100x50 box 20 units in from the top-right corner.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    // Fills the parent, inset by `left, bottom, right, top`.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // ---- results of the last layout ----
    // The rectangle in its own space (the pivot at the origin, before scale and rotation).
    UIRect rect() const { return rect_; }
    // Local space → canvas units (anchors, pivot, and every scale and rotation down to here).
    const glm::mat3& localToCanvas() const { return toCanvas_; }
    Vec2 LocalToCanvas(Vec2 local) const;
    Vec2 CanvasToLocal(Vec2 canvasPoint) const;
    // The four corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    void CanvasCorners(Vec2 out[4]) const;
    UIRect CanvasBounds() const;  // axis-aligned bounds of the corners
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;
    Canvas* canvas() const;  // nearest Canvas at or above this object

    // Lays this rectangle out in a parent rectangle (its own space) placed by `parentToCanvas`.
    void Layout(const UIRect& parentRect, const glm::mat3& parentToCanvas);

  private:
    UIRect rect_;
    glm::mat3 toCanvas_{1.0f};
};

}  // namespace engine::ui
