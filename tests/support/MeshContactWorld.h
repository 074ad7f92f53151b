#pragma once
// A small Bullet collision world of static meshes and one moving convex object, run either with
// Bullet's own algorithms or with the engine's mesh-contact algorithms registered, so that the
// contacts of the two can be compared bit for bit.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/MeshContactAlgorithms.h"

namespace testing_support {

class MeshContactWorld {
  public:
    // `statics` are the meshes (or other shapes) at their poses; they must outlive the world.
    MeshContactWorld(bool engineAlgorithms, std::vector<std::pair<btCollisionShape*, btTransform>> statics)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_), statics_(statics.size()) {
        world_.getDispatchInfo().m_enableSatConvex = true;
        if (engineAlgorithms)
            registered_ = engine::bullet::UseMeshContactAlgorithms(dispatcher_, config_, algorithms_);
        for (std::size_t i = 0; i < statics.size(); ++i) {
            statics_[i].setCollisionShape(statics[i].first);
            statics_[i].setWorldTransform(statics[i].second);
            statics_[i].setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        }
    }

    // Puts `shape` in as the mover. Bullet pairs objects in the order they were added, so
    // `first` decides which side of each pair the mover is on.
    void SetMover(btCollisionShape* shape, bool first = false) {
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
            world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
        mover_.setCollisionShape(shape);
        mover_.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        if (first) world_.addCollisionObject(&mover_);
        for (btCollisionObject& o : statics_) world_.addCollisionObject(&o);
        if (!first) world_.addCollisionObject(&mover_);
    }

    // Places the mover, runs the narrowphase and lists every contact point, manifold by manifold.
    std::vector<btManifoldPoint> Contacts(const btTransform& pose) {
        mover_.setWorldTransform(pose);
        world_.updateSingleAabb(&mover_);
        world_.performDiscreteCollisionDetection();
        std::vector<btManifoldPoint> points;
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j) points.push_back(m->getContactPoint(j));
        }
        return points;
    }

    int manifolds() { return dispatcher_.getNumManifolds(); }
    bool registered() const { return registered_; }
    engine::bullet::MeshContactAlgorithms& algorithms() { return *algorithms_; }

  private:
    btDefaultCollisionConfiguration config_{[] {
        btDefaultCollisionConstructionInfo info;
        info.m_customCollisionAlgorithmMaxElementSize =
            engine::bullet::MeshContactAlgorithms::kLargestAlgorithm;
        return info;
    }()};
    std::unique_ptr<engine::bullet::MeshContactAlgorithms> algorithms_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    std::vector<btCollisionObject> statics_;
    btCollisionObject mover_;
    bool registered_ = false;
};

inline bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

inline bool SameBits(btScalar a, btScalar b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every point the same, to the bit, in the same order.
inline void ExpectSameContacts(const std::vector<btManifoldPoint>& want,
                               const std::vector<btManifoldPoint>& got) {
    ASSERT_EQ(want.size(), got.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_TRUE(SameBits(want[i].m_positionWorldOnA, got[i].m_positionWorldOnA));
        EXPECT_TRUE(SameBits(want[i].m_positionWorldOnB, got[i].m_positionWorldOnB));
        EXPECT_TRUE(SameBits(want[i].m_localPointA, got[i].m_localPointA));
        EXPECT_TRUE(SameBits(want[i].m_localPointB, got[i].m_localPointB));
        EXPECT_TRUE(SameBits(want[i].m_normalWorldOnB, got[i].m_normalWorldOnB));
        EXPECT_TRUE(SameBits(want[i].m_distance1, got[i].m_distance1));
        EXPECT_EQ(want[i].m_partId0, got[i].m_partId0);
        EXPECT_EQ(want[i].m_index0, got[i].m_index0);
        EXPECT_EQ(want[i].m_partId1, got[i].m_partId1);
        EXPECT_EQ(want[i].m_index1, got[i].m_index1);
        EXPECT_EQ(want[i].getLifeTime(), got[i].getLifeTime());
    }
}

}  // namespace testing_support
