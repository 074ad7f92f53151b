#pragma once
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

// Scene queries and physics settings of the running engine's physics world.
// Layers are 0..31; a layer mask has bit (1 << layer) set for each layer it includes.
class Physics {
  public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = -1;
    // Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Nearest non-trigger collider along the ray within maxDistance whose object's layer is in
    // the mask. `direction` need not be normalised.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    // Several rays at once, each finding what it would alone (`found`, `hit`): cheaper than one
    // by one when they start near each other.
    static void Raycast(std::span<RayQuery> rays);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers);

    static void SetLayerName(int layer, std::string name);
    static std::string LayerToName(int layer);      // "" when unnamed
    static int NameToLayer(std::string_view name);  // -1 when no layer has that name
    // Mask of the named layers (unknown names add nothing, with a log line).
    static int GetMask(std::initializer_list<std::string_view> names);

    // Collision matrix (symmetric). Rays are not affected.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static Vec3 gravity();
    static void SetGravity(const Vec3& g);
};

}  // namespace engine
