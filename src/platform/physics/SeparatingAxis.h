#pragma once
// The separating-axis search between two convex polyhedra, as Bullet's contact clipping runs it,
// with each hull's corners placed in the world once per search instead of once per axis tried.
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/NarrowPhaseCollision/btDiscreteCollisionDetectorInterface.h>
#include <LinearMath/btAlignedObjectArray.h>

namespace engine::bullet {

class SeparatingAxis {
  public:
    // The same answer, the same axis and the same edge contact (reported to `resultOut`) as
    // btPolyhedralContactClipping::findSeparatingAxis, bit for bit: false when an axis separates
    // the hulls, otherwise `sep` is the axis of least overlap, pointing from B toward A.
    bool Find(const btConvexPolyhedron& hullA, const btConvexPolyhedron& hullB, const btTransform& transA,
              const btTransform& transB, btVector3& sep,
              btDiscreteCollisionDetectorInterface::Result& resultOut);

  private:
    btAlignedObjectArray<btVector3> worldA_, worldB_;  // kept between searches to allocate nothing
};

}  // namespace engine::bullet
