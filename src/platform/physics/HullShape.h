#pragma once
#include <memory>
#include <vector>

#include "platform/math/Math.h"

class btCollisionShape;

namespace engine::bullet {

// A convex hull of scaled points with the polyhedral data Bullet needs for steady resting
// contacts; null with fewer than 4 points.
std::unique_ptr<btCollisionShape> HullFromPoints(const std::vector<Vec3>& points, const Vec3& scale);

}  // namespace engine::bullet
