#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/physics/BulletConvert.h"

namespace engine {

namespace {
constexpr float kMinExtent = 1e-3f;
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale, bool) const {
    Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(bullet::ToBt(half));
    box->initializePolyhedralFeatures();
    return box;
}

}  // namespace engine
