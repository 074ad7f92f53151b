#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A capsule along one local axis; `height` is the whole length including both caps.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 = x, 1 = y, 2 = z

    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool forMovingBody) const override;
};

}  // namespace engine
