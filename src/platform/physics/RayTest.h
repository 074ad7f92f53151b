#pragma once
#include <btBulletCollisionCommon.h>

namespace engine::bullet {

// One ray against one collision object, reporting to the callback exactly what
// btCollisionWorld::rayTestSingle reports, in the same order; static meshes answer from their ray
// grid instead of walking their tree.
void RayTestSingle(const btTransform& from, const btTransform& to, btCollisionObject* object,
                   btCollisionWorld::RayResultCallback& callback);

}  // namespace engine::bullet
