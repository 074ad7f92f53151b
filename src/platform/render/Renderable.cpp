#include "platform/render/Renderable.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace engine {

void Renderable::OnEnable() {
    Engine::Get().System<Renderer>().AddRenderable(this);
}

void Renderable::OnDisable() {
    if (Renderer* r = Engine::Get().FindSystem<Renderer>()) r->RemoveRenderable(this);
}

}  // namespace engine
