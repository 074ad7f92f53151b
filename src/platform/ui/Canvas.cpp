/*
 * Creates a screen-filling UI root, registers it with the UI system while enabled, and converts
 * between pixels and canvas units. The conversions all derive from ScaleFactor, so layout and
 * pointer positions agree.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"

namespace engine::ui {

Canvas* Canvas::Create(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    return go->AddComponent<Canvas>();
}

void Canvas::Awake() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    rt->Stretch();
}

void Canvas::OnEnable() {
    Engine::Get().System<UI>().AddCanvas(this);
}
void Canvas::OnDisable() {
    if (Engine* e = Engine::TryGet()) e->System<UI>().RemoveCanvas(this);
}

// Blending logarithms gives a geometric mean: 1600x720 against 1280x720 has ratios 1.25 and 1, so
// a match of 0.5 gives about 1.118. The lower bounds of 1 keep zero sizes out of the division and
// logarithm.
float Canvas::ScaleFactor(std::pair<int, int> screen) const {
    float w = static_cast<float>(std::max(1, screen.first));
    float h = static_cast<float>(std::max(1, screen.second));
    float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
    float m = math::Clamp01(matchWidthOrHeight);
    float logScale = (1.0f - m) * std::log2(w / rw) + m * std::log2(h / rh);
    return std::exp2(logScale);
}

float Canvas::scaleFactor() const {
    return ScaleFactor(Input::ScreenSize());
}

Vec2 Canvas::size() const {
    auto screen = Input::ScreenSize();
    return Vec2(static_cast<float>(screen.first), static_cast<float>(screen.second)) / ScaleFactor(screen);
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    auto screen = Input::ScreenSize();
    float s = ScaleFactor(screen);
    // y is flipped in pixels before scaling: at scale 1.5 on a 1080-pixel-high screen, pixel y 0
    // becomes 720.
    return {p.x / s, (static_cast<float>(screen.second) - p.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 c) const {
    auto screen = Input::ScreenSize();
    float s = ScaleFactor(screen);
    return {c.x * s, static_cast<float>(screen.second) - c.y * s};
}

RectTransform& Canvas::rectTransform() const {
    return *GetComponent<RectTransform>();
}

}  // namespace engine::ui
