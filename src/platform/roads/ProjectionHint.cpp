#include "platform/roads/ProjectionHint.h"

namespace engine {

PathHint& RoadHint::For(unsigned long long shape) {
    Entry* pick = &entries_[0];
    for (Entry& e : entries_) {
        if (e.path.shape == shape) {
            pick = &e;
            break;
        }
        if (e.used < pick->used) pick = &e;
    }
    // A path not met lately takes the place unused longest (its old hint is for another shape).
    pick->used = ++clock_;
    return pick->path;
}

}  // namespace engine
