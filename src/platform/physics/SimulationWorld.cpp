#include "platform/physics/SimulationWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <cstring>

namespace engine::bullet {

namespace {

// The stage lists of Bullet's broadphase are doubly linked through each proxy's links; these
// are its own list steps.
void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0])
        item->links[0]->links[1] = item->links[1];
    else
        list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

// Bit for bit: a -0 where the proxy holds 0 is stored by Bullet's update, so it takes that path.
bool Same(const btVector3& a, const btVector3& b) {
    return std::memcmp(&a.x(), &b.x(), 3 * sizeof(btScalar)) == 0;
}

bool SameBits(const btTransform& a, const btTransform& b) {
    return std::memcmp(&a, &b, sizeof(btTransform)) == 0;
}

}  // namespace

// Bullet's pass over the objects, in its order.
void SimulationWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
        if (!RestageUnmoved(*object)) updateSingleAabb(object);
    }
}

// What btDbvtBroadphase::setAabb does with bounds equal to those the proxy has, while its leaf
// (grown by the broadphase's margin when it was placed) still holds them: it counts the update,
// leaves the tree alone, and puts the proxy at the head of the current stage's list.
bool SimulationWorld::RestageUnmoved(btCollisionObject& object) {
    // Moving bodies take Bullet's path (their bounds also cover the swept interpolation).
    if (!object.isStaticOrKinematicObject()) return false;
    auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
    if (!proxy || proxy->stage == btDbvtBroadphase::STAGECOUNT) return false;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    if (!Same(lo, proxy->m_aabbMin) || !Same(hi, proxy->m_aabbMax)) return false;
    if (!object.isStaticObject() && !((hi - lo).length2() < btScalar(1e12))) return false;
    if (!proxy->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) return false;
    btDbvtBroadphase& bp = *broadphase_;
    ++bp.m_updates_call;
    ListRemove(proxy, bp.m_stageRoots[proxy->stage]);
    proxy->stage = bp.m_stageCurrent;
    ListAppend(proxy, bp.m_stageRoots[bp.m_stageCurrent]);
    return true;
}

void SimulationWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    Track(body);
}

void SimulationWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    Track(body);
}

// Bullet leaves a body without a shape out of the world.
void SimulationWorld::Track(btRigidBody* body) {
    if (!body->getBroadphaseHandle() || bodies_.findLinearSearch(body) != bodies_.size()) return;
    bodies_.push_back(body);
    kinematic_.push_back(KinematicVelocity());
}

void SimulationWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    const int at = bodies_.findLinearSearch(body);
    if (at == bodies_.size()) return;
    bodies_.swap(at, bodies_.size() - 1);
    kinematic_.swap(at, kinematic_.size() - 1);
    bodies_.pop_back();
    kinematic_.pop_back();
}

// The velocity follows from the two poses and the step alone (for a body without a motion
// state), so the same poses give back what Bullet worked out from them. Each body changes only
// its own state, so the order in which they are visited does not matter.
void SimulationWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < bodies_.size(); ++i) {
        btRigidBody* body = bodies_[i];
        if (body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
        KinematicVelocity& v = kinematic_[i];
        if (body->getMotionState() || timeStep == btScalar(0)) {
            v.known = false;
            body->saveKinematicState(timeStep);
            continue;
        }
        if (v.known && v.timeStep == timeStep && SameBits(v.from, body->getInterpolationWorldTransform()) &&
            SameBits(v.to, body->getWorldTransform())) {
            body->setLinearVelocity(v.linear);
            body->setAngularVelocity(v.angular);
            body->setInterpolationLinearVelocity(v.interpolationLinear);
            body->setInterpolationAngularVelocity(v.interpolationAngular);
            body->setInterpolationWorldTransform(body->getWorldTransform());
            continue;
        }
        v.from = body->getInterpolationWorldTransform();
        v.to = body->getWorldTransform();
        v.timeStep = timeStep;
        body->saveKinematicState(timeStep);
        v.linear = body->getLinearVelocity();
        v.angular = body->getAngularVelocity();
        v.interpolationLinear = body->getInterpolationLinearVelocity();
        v.interpolationAngular = body->getInterpolationAngularVelocity();
        v.known = true;
    }
}

}  // namespace engine::bullet
