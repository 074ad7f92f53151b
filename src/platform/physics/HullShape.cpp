#include "platform/physics/HullShape.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/BulletConvert.h"

namespace engine::bullet {

std::unique_ptr<btCollisionShape> HullFromPoints(const std::vector<Vec3>& points, const Vec3& scale) {
    if (points.size() < 4) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& p : points) hull->addPoint(ToBt(p * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->initializePolyhedralFeatures();
    // Bullet adds the margin outside the hull: keep it thin so bodies rest where they look.
    hull->setMargin(0.005f);
    return hull;
}

}  // namespace engine::bullet
