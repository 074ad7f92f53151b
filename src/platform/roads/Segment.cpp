#include "platform/roads/Segment.h"

#include "platform/core/GameObject.h"
#include "platform/roads/LevelGenerator.h"
#include "platform/roads/SplinePath.h"

namespace engine {

SplinePath* Segment::path() const {
    if (SplinePath* given = path_.get()) return given;
    return GetComponent<SplinePath>();
}

void Segment::OnDestroy() {
    // Destroyed from outside (or with the scene): the generator must not keep a dangling entry.
    if (LevelGenerator* g = generator_.get()) g->Forget(this);
}

}  // namespace engine
