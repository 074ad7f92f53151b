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
    // `placedB`, when given, holds `transB * hullB.m_vertices[i]` for each corner of B.
    bool Find(const btConvexPolyhedron& hullA, const btConvexPolyhedron& hullB, const btTransform& transA,
              const btTransform& transB, btVector3& sep,
              btDiscreteCollisionDetectorInterface::Result& resultOut, const btVector3* placedB = nullptr);

    // A hull's corners placed in the world, also as separate coordinate rows for the projections.
    struct Corners {
        btAlignedObjectArray<btVector3> points;
        btAlignedObjectArray<btScalar> x, y, z;
    };

  private:
    // Whether a face axis, bit for bit, was tried already in this search; remembers it if not.
    // Past a few dozen faces the axes are simply all tried.
    bool TriedBefore(const btVector3& axis);
    static constexpr int kComparedFaceAxes = 24;

    Corners worldA_, worldB_;                   // kept between searches to allocate nothing
    btAlignedObjectArray<btVector3> faceAxes_;  // the face axes tried so far
};

}  // namespace engine::bullet
