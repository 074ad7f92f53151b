/*
 * Registers a light with the renderer while it is enabled and reads its direction from the
 * transform at each call.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

namespace engine {

Vec3 Light::direction() const {
    return transform().forward();
}

void Light::OnEnable() {
    Engine::Get().System<Renderer>().AddLight(this);
}

void Light::OnDisable() {
    if (Renderer* r = Engine::Get().FindSystem<Renderer>()) r->RemoveLight(this);
}

}  // namespace engine
