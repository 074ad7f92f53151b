#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// An axis-aligned box in the object's frame.
class BoxCollider : public Collider {
  public:
    Vec3 size{1.0f};

    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool forMovingBody) const override;
};

}  // namespace engine
