#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

// The convex hull of a set of local points (car bodies, rocks).
class ConvexHullCollider : public Collider {
  public:
    std::vector<Vec3> points;

    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool forMovingBody) const override;
};

}  // namespace engine
