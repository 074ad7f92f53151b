#pragma once
// The root of a screen of UI. Its RectTransform covers the whole drawing area; its children lay
// out inside it and draw in hierarchy order (later siblings on top).
//
// Scaling: canvas units = screen pixels / scaleFactor(). The reference resolution is 1280x720 and
// the scale blends the width and height ratios geometrically by matchWidthOrHeight (0 follows
// the width, 1 the height). The default 0.5 keeps 16:9 screens exactly at 1280x720 units, and
// gives wider phones a little more width and 4:3 windows a little more height, so corners
// anchored by content stay on screen and the centre keeps its proportions.
#include <utility>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine::ui {

class RectTransform;

class Canvas : public Component {
  public:
    Vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // higher canvases draw on top and take the pointer first

    // A new object with a Canvas (and its RectTransform) at the scene root.
    static Canvas* Create(const std::string& name);

    // For the given (or current) screen size in pixels.
    float ScaleFactor(std::pair<int, int> screenPixels) const;
    float scaleFactor() const;
    Vec2 size() const;  // in canvas units, for the current screen
    // Screen pixels (top-left origin, y down) ↔ canvas units (bottom-left origin, y up).
    Vec2 ScreenToCanvas(Vec2 screenPixels) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;

    RectTransform& rectTransform() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
