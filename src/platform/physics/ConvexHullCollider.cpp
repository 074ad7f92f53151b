/*
 * Builds a Bullet hull from the collider's points at the given scale, and returns null with a
 * logged warning when it cannot.
 */
#include "platform/physics/ConvexHullCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/log/Log.h"
#include "platform/physics/HullShape.h"

namespace engine {

std::unique_ptr<btCollisionShape> ConvexHullCollider::CreateShape(const Vec3& scale, bool) const {
    auto hull = bullet::HullFromPoints(points, scale);
    if (!hull) Log::Warning("ConvexHullCollider on \"" + name() + "\" needs at least 4 points");
    return hull;
}

}  // namespace engine
