/*
 * Answers name, tag and activity queries from the owning game object and passes enabling and
 * routines to the engine. Those queries dereference gameObject_ untested, so the component must
 * already be attached.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const {
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(const std::string& t) const {
    return gameObject_->tag == t;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the engine is called, so hooks it runs see the new state; AudioSource's OnEnable,
    // for one, may call Play, which checks isActiveAndEnabled.
    enabled_ = enabled;
    if (enabled)
        Engine::Get().Activate(this);
    else
        Engine::Get().Deactivate(this, false);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

RoutineId Component::StartCoroutine(Routine routine) {
    if (!gameObject_->activeInHierarchy() || destroyRequested()) return 0;  // as if it ended at once
    return Engine::Get().routines().Start(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) {
    Engine::Get().routines().Stop(id);
}
void Component::StopAllCoroutines() {
    Engine::Get().routines().StopOwnedBy(this);
}

}  // namespace engine
