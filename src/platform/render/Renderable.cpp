/*
 * Tells how large a metre looks on screen from a view, and keeps each renderable registered with
 * the Renderer while it is enabled.
 */
#include "platform/render/Renderable.h"

#include <limits>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace engine {

float ViewInfo::PixelsPerMetre(const Vec3& centre, float radius) const {
    if (pixelsPerMetre <= 0.0f) return std::numeric_limits<float>::infinity();
    if (orthographic) return pixelsPerMetre;
    // Inside the sphere it is as close as it gets.
    const float distance = glm::length(centre - position) - radius;
    // With pixelsPerMetre 500, a centre 12 m away and radius 2 give 500 / 10 = 50.
    return distance > 1e-3f ? pixelsPerMetre / distance : std::numeric_limits<float>::infinity();
}

void Renderable::OnEnable() {
    Engine::Get().System<Renderer>().AddRenderable(this);
}

void Renderable::OnDisable() {
    // With no Renderer there is no list to leave.
    if (Renderer* r = Engine::Get().FindSystem<Renderer>()) r->RemoveRenderable(this);
}

}  // namespace engine
