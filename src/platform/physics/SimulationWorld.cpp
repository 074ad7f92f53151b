#include "platform/physics/SimulationWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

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

bool Same(const btVector3& a, const btVector3& b) {
    return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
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

}  // namespace engine::bullet
