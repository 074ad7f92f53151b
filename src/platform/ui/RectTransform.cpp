/*
 * Works out where a rectangle sits on the canvas from its anchors, pivot, offsets and Transform.
 * Layout stores the rectangle in its own space and the matrix from there to canvas units; the
 * conversions, corners and hit test read those two, so they answer for the last Layout call. A
 * parent must be laid out first, since its rectangle and matrix are what the child's Layout takes.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine::ui {

RectTransform* RectTransform::Create(const std::string& name, RectTransform* parent) {
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    return go->AddComponent<RectTransform>();
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Insets of 10 left and 30 right give a sizeDelta of -40 and a position of -10. In a parent
    // 200 wide that is a width of 160 centred at 90, so it spans 10 to 170.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::Layout(const UIRect& parentRect, const glm::mat3& parentToCanvas) {
    Vec2 psize = parentRect.size();
    Vec2 aMin = parentRect.min + anchorMin * psize;
    Vec2 aMax = parentRect.min + anchorMax * psize;
    Vec2 size = (aMax - aMin) + sizeDelta;
    Vec2 pivotInParent = aMin + (aMax - aMin) * pivot + anchoredPosition;
    rect_.min = -pivot * size;
    rect_.max = rect_.min + size;

    const Vec3& s = transform().localScale();
    // Only the turn about z matters on a flat canvas.
    Vec3 forwardish = transform().localRotation() * Vec3(1, 0, 0);
    // The angle is read from where the rotation sends the x axis.
    float angle = std::atan2(forwardish.y, forwardish.x);
    float c = std::cos(angle), sn = std::sin(angle);
    // Column-major: translate * rotate * scale.
    glm::mat3 local(c * s.x, sn * s.x, 0.0f, -sn * s.y, c * s.y, 0.0f, pivotInParent.x, pivotInParent.y,
                    1.0f);
    // The parent's matrix goes on the left, so a point passes through its own scale, turn and
    // shift before the parent's.
    toCanvas_ = parentToCanvas * local;
}

Vec2 RectTransform::LocalToCanvas(Vec2 local) const {
    Vec3 p = toCanvas_ * Vec3(local, 1.0f);
    return {p.x, p.y};
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvasPoint) const {
    float det = glm::determinant(toCanvas_);
    if (std::fabs(det) < 1e-12f) return Vec2(1e30f);  // scaled to nothing: hit nowhere
    Vec3 p = glm::inverse(toCanvas_) * Vec3(canvasPoint, 1.0f);
    return {p.x, p.y};
}

void RectTransform::CanvasCorners(Vec2 out[4]) const {
    out[0] = LocalToCanvas(rect_.min);
    out[1] = LocalToCanvas({rect_.min.x, rect_.max.y});
    out[2] = LocalToCanvas(rect_.max);
    out[3] = LocalToCanvas({rect_.max.x, rect_.min.y});
}

UIRect RectTransform::CanvasBounds() const {
    Vec2 c[4];
    CanvasCorners(c);
    // Starts from a real corner; starting from zero would always pull the canvas origin into the
    // bounds.
    UIRect r{c[0], c[0]};
    for (auto& p : c) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
    // Tested in the rectangle's own space, so a turned rectangle is hit only within its real
    // outline, not throughout its bounds.
    return rect_.Contains(CanvasToLocal(canvasPoint));
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

}  // namespace engine::ui
