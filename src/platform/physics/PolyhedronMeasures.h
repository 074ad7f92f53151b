#pragma once
// The first measures Bullet's btConvexPolyhedron::initialize2() takes of a hull.
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>

namespace engine::bullet {

// Sets the centre (area-weighted over the faces), the radius (the centre's least distance to a
// face) and the bounds' sum and span (mC, mE) by Bullet's operations in Bullet's order, so that the
// floats come out the same; the inner box is left to the caller.
void MeasurePolyhedron(btConvexPolyhedron& p);

}  // namespace engine::bullet
