/*
 * Turns a radius and a scale into a Bullet sphere that the caller owns.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinExtent = 1e-3f;
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale, bool) const {
    Vec3 s = glm::abs(scale);
    // The largest axis sets the size: radius 0.5 at scale (1, -3, 2) gives 1.5.
    float r = std::max(std::abs(radius) * std::max({s.x, s.y, s.z}), kMinExtent);
    return std::make_unique<btSphereShape>(r);
}

}  // namespace engine
