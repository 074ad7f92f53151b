#include "content/Layers.h"

#include "platform/physics/Physics.h"

namespace content {

namespace {
constexpr int kInterActiveLayer = 9;
}

int InterActiveLayer() {
    int layer = engine::Physics::NameToLayer("InterActive");
    if (layer < 0) {
        layer = kInterActiveLayer;
        engine::Physics::SetLayerName(layer, "InterActive");
    }
    return layer;
}

}  // namespace content
