#include "platform/render/Renderable.h"

#include <limits>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace engine {

float ViewInfo::PixelSize(const Vec3& centre, float diameter) const {
    if (pixelsPerMetre <= 0.0f) return std::numeric_limits<float>::infinity();
    if (orthographic) return diameter * pixelsPerMetre;
    // Inside the sphere it fills the view.
    const float distance = glm::length(centre - position) - diameter * 0.5f;
    return distance > 1e-3f ? diameter * pixelsPerMetre / distance : std::numeric_limits<float>::infinity();
}

void Renderable::OnEnable() {
    Engine::Get().System<Renderer>().AddRenderable(this);
}

void Renderable::OnDisable() {
    if (Renderer* r = Engine::Get().FindSystem<Renderer>()) r->RemoveRenderable(this);
}

}  // namespace engine
