#include "platform/physics/BoxCollider.h"

// Deriving from Bullet's box emits its inline plane helpers here, which GCC misreads as reading
// an unset vector.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <btBulletCollisionCommon.h>
#pragma GCC diagnostic pop

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>

#include <algorithm>
#include <array>
#include <map>

#include "platform/physics/BoxFeatures.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/TriangleShape.h"

namespace engine {

namespace {
constexpr float kMinExtent = 1e-3f;
// Rays against Bullet's convex box grow unreliable past a few hundred metres: a static box that
// large is built from triangles instead, which rays hit exactly.
constexpr float kLargestConvexBox = 150.0f;

std::unique_ptr<btCollisionShape> TriangleBox(const Vec3& half) {
    std::vector<Vec3> v;
    for (int i = 0; i < 8; ++i)
        v.push_back({i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z});
    // Two triangles per face, wound outward.
    const std::vector<std::uint32_t> idx = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                            2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return bullet::StaticTriangles(v, idx, Vec3(1.0f));
}

// A box whose polyhedral features (the faces and edges separating-axis contacts use) are shared
// with every other box of its size: building them costs far more than the box, and the level
// places the same few sizes again and again.
class SharedFeaturesBox final : public btBoxShape {
  public:
    SharedFeaturesBox(const btVector3& half, btConvexPolyhedron* features) : btBoxShape(half) {
        m_polyhedron = features;
    }
    ~SharedFeaturesBox() override { m_polyhedron = nullptr; }  // owned by the cache
};

btConvexPolyhedron* FeaturesOfBox(const btVector3& half) {
    // One entry per size for the life of the program, so shapes never outlive their features.
    static auto* cache = new std::map<std::array<float, 3>, std::unique_ptr<btConvexPolyhedron>>();
    auto& features = (*cache)[{half.x(), half.y(), half.z()}];
    if (!features) features = bullet::BoxFeatures(btBoxShape(half));
    return features.get();
}

}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale, bool forMovingBody) const {
    Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(kMinExtent));
    if (!forMovingBody && glm::max(half.x, glm::max(half.y, half.z)) * 2.0f > kLargestConvexBox)
        return TriangleBox(half);
    const btVector3 extents = bullet::ToBt(half);
    return std::make_unique<SharedFeaturesBox>(extents, FeaturesOfBox(extents));
}

}  // namespace engine
