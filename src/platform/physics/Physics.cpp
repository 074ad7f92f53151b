/*
 * Static entry points that pass their calls on to the PhysicsWorld of the running engine. No state
 * is kept here: the world is looked up again on each call, and layer ranges are checked there.
 * Only the mask builder has logic of its own, turning layer names into bits.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {
PhysicsWorld& World() {
    return Engine::Get().System<PhysicsWorld>();
}
}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask) {
    return World().Raycast(origin, direction, maxDistance, &hit, layerMask);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask) {
    // A null hit makes the world skip the copy; the result still tells whether something was
    // found.
    return World().Raycast(origin, direction, maxDistance, nullptr, layerMask);
}

void Physics::Raycast(std::span<RayQuery> rays) {
    World().Raycast(rays);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            int layerMask) {
    return World().RaycastAll(origin, direction, maxDistance, layerMask);
}

void Physics::SetLayerName(int layer, std::string name) {
    World().SetLayerName(layer, std::move(name));
}

std::string Physics::LayerToName(int layer) {
    return World().LayerToName(layer);
}

int Physics::NameToLayer(std::string_view name) {
    return World().NameToLayer(name);
}

int Physics::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        // Shifting by -1 would be undefined, so unknown names are dropped first. "Default" (0) and
        // "Ignore Raycast" (2) give 1 | 4 = 5; an empty list gives 0.
        if (layer < 0) {
            Log::Warning("No physics layer is named \"" + std::string(n) + "\"");
            continue;
        }
        mask |= 1 << layer;
    }
    return mask;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    World().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return World().GetIgnoreLayerCollision(a, b);
}

Vec3 Physics::gravity() {
    return World().gravity();
}

void Physics::SetGravity(const Vec3& g) {
    World().SetGravity(g);
}

}  // namespace engine
