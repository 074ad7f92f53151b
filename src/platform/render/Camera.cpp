/*
 * Turns an object's transform and lens settings into view and projection matrices, and maps world
 * points into the camera's own rectangle. View and projection are applied one after the other so
 * that the mapping can return view depth as z. Enabling registers the camera with the renderer by
 * raw pointer, and disabling takes it out again.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace engine {

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    Vec3 p = t.position();
    return glm::lookAtLH(p, p + t.forward(), t.up());
}

Mat4 Camera::projectionMatrix(float aspect) const {
    // Near stays above zero and far beyond near, because the projections divide by their
    // difference.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(glm::radians(math::Clamp(fieldOfView, 1.0f, 179.0f)), aspect, n, f);
}

float Camera::AspectFor(int w, int h) const {
    // A half-width rect on a 1920 by 1080 target gives 960 / 1080, about 0.89.
    float pw = static_cast<float>(w) * rect.z, ph = static_cast<float>(h) * rect.w;
    return ph > 0 ? pw / ph : 1.0f;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world, float aspect) const {
    Vec4 view = viewMatrix() * Vec4(world, 1.0f);
    Vec4 clip = projectionMatrix(aspect) * view;
    // Under perspective, w is the view depth, so a point in the camera's own plane would divide by
    // zero.
    if (std::abs(clip.w) < 1e-7f) return Vec3(0.5f, 0.5f, view.z);
    Vec3 ndc = Vec3(clip) / clip.w;
    return Vec3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    auto [w, h] = Engine::Get().System<Renderer>().targetSize();
    return WorldToViewportPoint(world, AspectFor(w, h));
}

Camera* Camera::main() {
    Engine* e = Engine::TryGet();
    if (!e) return nullptr;
    Renderer* r = e->FindSystem<Renderer>();
    return r ? r->MainCamera() : nullptr;
}

void Camera::OnEnable() {
    Engine::Get().System<Renderer>().AddCamera(this);
}

void Camera::OnDisable() {
    if (Renderer* r = Engine::Get().FindSystem<Renderer>()) r->RemoveCamera(this);
}

}  // namespace engine
