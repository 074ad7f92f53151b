/*
 * Turns the collider's fields and the world scale into a Bullet capsule along the chosen axis.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinExtent = 1e-3f;
}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale, bool) const {
    Vec3 s = glm::abs(scale);
    int axis = std::clamp(direction, 0, 2);
    float along = s[axis];
    // The cross-section stays round, so the larger of the two sideways scales wins.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::max(std::abs(radius) * across, kMinExtent);
    // Bullet's height excludes the caps: height 2 with radius 0.5 leaves 1, and a too short
    // capsule becomes a sphere.
    float cylinder = std::max(std::abs(height) * along - 2.0f * r, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace engine
