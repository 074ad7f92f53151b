#pragma once
#include <memory>

class btBoxShape;
class btConvexPolyhedron;

namespace engine::bullet {

// The polyhedral features (faces, edges and inner box) Bullet's initializePolyhedralFeatures()
// gives `box`, bit for bit, found with a handful of containment tests where Bullet's search takes
// up to two thousand. The box itself is left as it is.
std::unique_ptr<btConvexPolyhedron> BoxFeatures(const btBoxShape& box);

}  // namespace engine::bullet
