#pragma once
// The dynamics world the physics step runs on.
#include <btBulletDynamicsCommon.h>

namespace engine::bullet {

// Bullet's discrete dynamics world, with a cheaper bounds pass. Bullet renews the bounds of every
// active object each step, and objects the game keeps awake without moving them (a lamp on its
// kinematic body, the trigger around it) are most of them in a circuit. For such an object whose
// bounds come out as they were, renewing them only moves its broadphase entry to the current
// stage list; that is done here directly, with the same effect on the broadphase as Bullet's own
// update, so the tree, the pairs and their order stay the same.
class SimulationWorld : public btDiscreteDynamicsWorld {
  public:
    SimulationWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
                    btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), broadphase_(broadphase) {}

    void updateAabbs() override;

  private:
    // False when the object's bounds need Bullet's full update.
    bool RestageUnmoved(btCollisionObject& object);

    btDbvtBroadphase* broadphase_;
};

}  // namespace engine::bullet
