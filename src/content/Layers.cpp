/*
 * Looks up engine layers by name, giving a fixed index the name when none has it yet, and builds
 * the race view's mask from the result.
 */
#include "content/Layers.h"

#include "platform/physics/Physics.h"

namespace content {

namespace {
constexpr int kInterActiveLayer = 9;
constexpr int kMiniMapLayer = 10;

int NamedLayer(const char* name, int fallback) {
    int layer = engine::Physics::NameToLayer(name);
    if (layer < 0) {
        layer = fallback;
        engine::Physics::SetLayerName(layer, name);
    }
    return layer;
}

}  // namespace

int InterActiveLayer() {
    return NamedLayer("InterActive", kInterActiveLayer);
}

int MiniMapLayer() {
    return NamedLayer("MiniMap", kMiniMapLayer);
}

std::uint32_t RaceViewMask() {
    // With the minimap on layer 10 this gives 0xFFFFFBFF.
    return ~(1u << MiniMapLayer());
}

}  // namespace content
