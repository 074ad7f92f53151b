/*
 * A collider whose shape is a sphere, sized by one radius before scaling.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool forMovingBody) const override;
};

}  // namespace engine
