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
//
// Each step Bullet also works out every awake kinematic body's velocity from its last two poses;
// for a body that stands still those are the same as the step before, and so is the answer,
// which is kept from Bullet's own reckoning and handed back. Rigid bodies are to be added with
// addRigidBody (as Bullet expects), which is how the world knows them.
class SimulationWorld : public btDiscreteDynamicsWorld {
  public:
    SimulationWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
                    btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), broadphase_(broadphase) {}

    void updateAabbs() override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

  protected:
    void saveKinematicState(btScalar timeStep) override;

  private:
    void Track(btRigidBody* body);
    // False when the object's bounds need Bullet's full update.
    bool RestageUnmoved(btCollisionObject& object);

    // A kinematic body's velocity as Bullet found it from two poses a step apart.
    struct KinematicVelocity {
        bool known = false;
        btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
        btScalar timeStep = 0;
        btVector3 linear{0, 0, 0}, angular{0, 0, 0}, interpolationLinear{0, 0, 0},
            interpolationAngular{0, 0, 0};
    };

    btDbvtBroadphase* broadphase_;
    // Every rigid body in the world (Bullet keeps only those not static when added), each with
    // the velocity last worked out for it.
    btAlignedObjectArray<btRigidBody*> bodies_;
    btAlignedObjectArray<KinematicVelocity> kinematic_;
};

}  // namespace engine::bullet
