/*
Adapted from Bullet's btCompoundCollisionAlgorithm.cpp (altered: the other object's box and each
child's pose and box are worked out once per step). Its notice:

Bullet Continuous Collision Detection and Physics Library
Copyright (c) 2003-2009 Erwin Coumans  http://bulletphysics.org

This software is provided 'as-is', without any express or implied warranty.
In no event will the authors be held liable for any damages arising from the use of this software.
Permission is granted to anyone to use this software for any purpose,
including commercial applications, and to alter it and redistribute it freely,
subject to the following restrictions:

1. The origin of this software must not be misrepresented; you must not claim that you wrote the
   original software. If you use this software in a product, an acknowledgment in the product
   documentation would be appreciated but is not required.
2. Altered source versions must be plainly marked as such, and must not be misrepresented as being
   the original software.
3. This notice may not be removed or altered from any source distribution.
*/
#include "platform/physics/CompoundAlgorithm.h"

#include <LinearMath/btAabbUtil2.h>

namespace engine::bullet {

namespace {

// Bullet's leaf callback: one child against the other object.
struct ChildPairs : btDbvt::ICollide {
    const btCollisionObjectWrapper* compoundWrap;
    const btCollisionObjectWrapper* otherWrap;
    btDispatcher* dispatcher;
    const btDispatcherInfo& dispatchInfo;
    btManifoldResult* resultOut;
    btCollisionAlgorithm** childAlgorithms;
    btPersistentManifold* sharedManifold;
    std::vector<CompoundAlgorithm::ChildPlace>& places;
    const btVector3& otherMin;
    const btVector3& otherMax;

    ChildPairs(const btCollisionObjectWrapper* compoundWrap, const btCollisionObjectWrapper* otherWrap,
               btDispatcher* dispatcher, const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut,
               btCollisionAlgorithm** childAlgorithms, btPersistentManifold* sharedManifold,
               std::vector<CompoundAlgorithm::ChildPlace>& places, const btVector3& otherMin,
               const btVector3& otherMax)
        : compoundWrap(compoundWrap),
          otherWrap(otherWrap),
          dispatcher(dispatcher),
          dispatchInfo(dispatchInfo),
          resultOut(resultOut),
          childAlgorithms(childAlgorithms),
          sharedManifold(sharedManifold),
          places(places),
          otherMin(otherMin),
          otherMax(otherMax) {}

    void ProcessChildShape(const btCollisionShape* childShape, int index) {
        const auto* compoundShape = static_cast<const btCompoundShape*>(compoundWrap->getCollisionShape());
        if (gCompoundChildShapePairCallback &&
            !gCompoundChildShapePairCallback(otherWrap->getCollisionShape(), childShape))
            return;
        const btTransform& childTrans = compoundShape->getChildTransform(index);
        const CompoundAlgorithm::ChildPlace& place = Place(places, *compoundWrap, index);

        // Perform an AABB check first.
        const btScalar extend = resultOut->m_closestPointDistanceThreshold;
        const btVector3 extendAabb(extend, extend, extend);
        const btVector3 aabbMin0 = place.min - extendAabb, aabbMax0 = place.max + extendAabb;
        if (!TestAabbAgainstAabb2(aabbMin0, aabbMax0, otherMin, otherMax)) return;

        btTransform preTransform = childTrans;
        if (compoundWrap->m_preTransform) preTransform = preTransform * (*compoundWrap->m_preTransform);
        btCollisionObjectWrapper childWrap(compoundWrap, childShape, compoundWrap->getCollisionObject(),
                                           place.pose, preTransform, -1, index);
        btCollisionAlgorithm* algo = nullptr;
        bool allocatedAlgorithm = false;
        if (resultOut->m_closestPointDistanceThreshold > 0) {
            algo = dispatcher->findAlgorithm(&childWrap, otherWrap, 0, BT_CLOSEST_POINT_ALGORITHMS);
            allocatedAlgorithm = true;
        } else {
            if (!childAlgorithms[index])
                childAlgorithms[index] = dispatcher->findAlgorithm(&childWrap, otherWrap, sharedManifold,
                                                                   BT_CONTACT_POINT_ALGORITHMS);
            algo = childAlgorithms[index];
        }
        const btCollisionObjectWrapper* tmpWrap = nullptr;
        const bool compoundFirst = resultOut->getBody0Internal() == compoundWrap->getCollisionObject();
        if (compoundFirst) {
            tmpWrap = resultOut->getBody0Wrap();
            resultOut->setBody0Wrap(&childWrap);
            resultOut->setShapeIdentifiersA(-1, index);
        } else {
            tmpWrap = resultOut->getBody1Wrap();
            resultOut->setBody1Wrap(&childWrap);
            resultOut->setShapeIdentifiersB(-1, index);
        }
        algo->processCollision(&childWrap, otherWrap, dispatchInfo, resultOut);
        if (resultOut->getBody0Internal() == compoundWrap->getCollisionObject())
            resultOut->setBody0Wrap(tmpWrap);
        else
            resultOut->setBody1Wrap(tmpWrap);
        if (allocatedAlgorithm) {
            algo->~btCollisionAlgorithm();
            dispatcher->freeCollisionAlgorithm(algo);
        }
    }

    void Process(const btDbvtNode* leaf) override {
        const int index = leaf->dataAsInt;
        const auto* compoundShape = static_cast<const btCompoundShape*>(compoundWrap->getCollisionShape());
        ProcessChildShape(compoundShape->getChildShape(index), index);
    }

    // The child's pose and box this step, worked out the first time they are asked for.
    static const CompoundAlgorithm::ChildPlace& Place(std::vector<CompoundAlgorithm::ChildPlace>& places,
                                                      const btCollisionObjectWrapper& compoundWrap,
                                                      int index) {
        CompoundAlgorithm::ChildPlace& place = places[index];
        if (!place.known) {
            const auto* compoundShape = static_cast<const btCompoundShape*>(compoundWrap.getCollisionShape());
            place.pose = compoundWrap.getWorldTransform() * compoundShape->getChildTransform(index);
            compoundShape->getChildShape(index)->getAabb(place.pose, place.min, place.max);
            place.known = true;
        }
        return place;
    }
};

}  // namespace

void CompoundAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                         const btCollisionObjectWrapper* body1Wrap,
                                         const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    const btCollisionObjectWrapper* colObjWrap = m_isSwapped ? body1Wrap : body0Wrap;
    const btCollisionObjectWrapper* otherObjWrap = m_isSwapped ? body0Wrap : body1Wrap;
    const auto* compoundShape = static_cast<const btCompoundShape*>(colObjWrap->getCollisionShape());

    // The compound shape might have changed: make sure the child algorithms are still valid.
    if (compoundShape->getUpdateRevision() != m_compoundShapeRevision) {
        removeChildAlgorithms();
        preallocateChildAlgorithms(body0Wrap, body1Wrap);
        m_compoundShapeRevision = compoundShape->getUpdateRevision();
    }
    if (m_childCollisionAlgorithms.size() == 0) return;

    // Refresh all contact manifolds.
    manifolds_.resize(0);
    for (int i = 0; i < m_childCollisionAlgorithms.size(); i++) {
        if (!m_childCollisionAlgorithms[i]) continue;
        m_childCollisionAlgorithms[i]->getAllContactManifolds(manifolds_);
        for (int m = 0; m < manifolds_.size(); m++) {
            if (manifolds_[m]->getNumContacts()) {
                resultOut->setPersistentManifold(manifolds_[m]);
                resultOut->refreshContactPoints();
                resultOut->setPersistentManifold(0);
            }
        }
        manifolds_.resize(0);
    }

    places_.resize(static_cast<std::size_t>(m_childCollisionAlgorithms.size()));
    for (ChildPlace& place : places_) place.known = false;
    btVector3 otherMin, otherMax;
    otherObjWrap->getCollisionShape()->getAabb(otherObjWrap->getWorldTransform(), otherMin, otherMax);
    ChildPairs callback(colObjWrap, otherObjWrap, m_dispatcher, dispatchInfo, resultOut,
                        &m_childCollisionAlgorithms[0], m_sharedManifold, places_, otherMin, otherMax);
    if (const btDbvt* tree = compoundShape->getDynamicAabbTree()) {
        btVector3 localAabbMin, localAabbMax;
        btTransform otherInCompoundSpace;
        otherInCompoundSpace = colObjWrap->getWorldTransform().inverse() * otherObjWrap->getWorldTransform();
        otherObjWrap->getCollisionShape()->getAabb(otherInCompoundSpace, localAabbMin, localAabbMax);
        const btScalar extra = resultOut->m_closestPointDistanceThreshold;
        const btVector3 extraExtends(extra, extra, extra);
        localAabbMin -= extraExtends;
        localAabbMax += extraExtends;
        const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(localAabbMin, localAabbMax);
        // Process all children that overlap the bounds.
        tree->collideTVNoStackAlloc(tree->m_root, bounds, stack_, callback);
    } else {
        for (int i = 0; i < m_childCollisionAlgorithms.size(); i++)
            callback.ProcessChildShape(compoundShape->getChildShape(i), i);
    }

    // Children no longer overlapping the other object lose their algorithm.
    for (int i = 0; i < m_childCollisionAlgorithms.size(); i++) {
        if (!m_childCollisionAlgorithms[i]) continue;
        const ChildPlace& place = ChildPairs::Place(places_, *colObjWrap, i);
        if (!TestAabbAgainstAabb2(place.min, place.max, otherMin, otherMax)) {
            m_childCollisionAlgorithms[i]->~btCollisionAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(m_childCollisionAlgorithms[i]);
            m_childCollisionAlgorithms[i] = 0;
        }
    }
}

btCollisionAlgorithm* CompoundAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CompoundAlgorithm));
    return new (mem) CompoundAlgorithm(ci, body0, body1, swapped);
}

}  // namespace engine::bullet
