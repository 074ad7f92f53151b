/*
 * Runs the same small scene in Bullet's own discrete world and in SimulationWorld, and requires
 * the two to match to the bit after each step. A Scene adds its objects in a fixed order, Step
 * moves one kinematic body on a schedule that follows from the step number and then advances the
 * world, and State flattens the result into a string. Pointers differ between the scenes, so State
 * names objects by their index in the world's array; this needs both scenes built alike and given
 * the same step numbers.
 */
#include "platform/physics/SimulationWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using engine::bullet::SimulationWorld;

namespace {

// One Bullet world with a little of everything a race holds: sleeping static ground and blocks,
// lamps on kinematic bodies that stay awake without moving (each in a trigger), a kinematic body
// the game moves and turns now and then, and dynamic boxes falling among them.
struct Scene {
    // Declaration order matters: the dispatcher, broadphase and solver must exist before the world
    // that points to them, and outlive it. Destruction runs in reverse, so objects go first, then
    // their shapes, then the world.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btRigidBody* mover = nullptr;

    explicit Scene(bool ours) {
        if (ours)
            world = std::make_unique<SimulationWorld>(&dispatcher, &broadphase, &solver, &config);
        else
            world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        // With this off, Bullet refreshes the bounding boxes of active objects only: the sleeping
        // statics are skipped, while lamps and triggers, kept awake, are still visited.
        world->setForceUpdateAllAabbs(false);
        AddStatic(Box({40, 1, 40}), {0, -1, 0});
        for (int i = 0; i < 4; ++i) AddStatic(Box({1, 0.5f, 1}), {-6.0f + 4.0f * i, 0.5f, 3});
        for (int i = 0; i < 6; ++i) {
            btVector3 at(-7.5f + 3.0f * i, 2, -2);
            // Turned by odd angles: a standing body's velocity from two equal poses is not
            // exactly zero then.
            AddLamp(at, btQuaternion(0.37f * i, 0.05f * i, 0.0f));
            AddTrigger(at);
        }
        mover = AddLamp({0, 1, 8}, btQuaternion(0.3f, 0, 0));
        for (int i = 0; i < 3; ++i) AddFalling({-5.0f + 4.5f * i, 4.0f + i, -2.2f + 0.4f * i});
    }

    // The world holds raw pointers, so objects leave it before their owners destroy them. Rigid
    // bodies need removeRigidBody because the dynamics world lists them separately; upcast gives
    // null for plain collision objects.
    ~Scene() {
        for (auto& o : objects) {
            if (auto* body = btRigidBody::upcast(o.get()))
                world->removeRigidBody(body);
            else
                world->removeCollisionObject(o.get());
        }
    }

    btCollisionShape* Box(const btVector3& half) {
        shapes.push_back(std::make_unique<btBoxShape>(half));
        return shapes.back().get();
    }

    void AddStatic(btCollisionShape* shape, const btVector3& at) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->setActivationState(ISLAND_SLEEPING);
        // Adding computes the bounding box from the shape and transform, so both have to be set by
        // now.
        world->addCollisionObject(o.get());
        objects.push_back(std::move(o));
    }

    btRigidBody* AddLamp(const btVector3& at, const btQuaternion& turn) {
        auto compound = std::make_unique<btCompoundShape>();
        // The compound does not own its child, so Box keeps it in shapes. Raised by 0.5 with a
        // half height of 2, it reaches from 1.5 below the body's origin to 2.5 above.
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, 0)),
                                Box({0.2f, 2, 0.2f}));
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, compound.get());
        info.m_startWorldTransform = btTransform(turn, at);
        shapes.push_back(std::move(compound));
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        world->addRigidBody(body.get());
        // Has to follow addRigidBody, which puts bodies with the static flag to sleep; the zero
        // mass above sets that flag.
        body->forceActivationState(DISABLE_DEACTIVATION);
        btRigidBody* raw = body.get();
        objects.push_back(std::move(body));
        return raw;
    }

    void AddTrigger(const btVector3& at) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(Box({1.5f, 2.5f, 1.5f}));
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->setActivationState(DISABLE_DEACTIVATION);
        world->addCollisionObject(o.get());
        objects.push_back(std::move(o));
    }

    void AddFalling(const btVector3& at) {
        btCollisionShape* shape = Box({0.5f, 0.5f, 0.5f});
        btVector3 inertia;
        shape->calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion(0.2f, 0.1f, 0), at);
        auto body = std::make_unique<btRigidBody>(info);
        body->setLinearVelocity(btVector3(0.3f, 0, 0.5f));
        world->addRigidBody(body.get());
        objects.push_back(std::move(body));
    }

    void Step(int n) {
        // The game moves and turns its kinematic body every few steps, once far.
        if (n % 7 == 3) {
            btTransform t = mover->getWorldTransform();
            // Step 80 is itself a moving step (80 = 11 * 7 + 3), so the 12 unit jump replaces its
            // 0.05 nudge. Another modulus or remainder could drop the jump altogether.
            t.getOrigin() += btVector3(n == 80 ? 12.0f : 0.05f, 0, 0);
            t.setRotation(t.getRotation() * btQuaternion(btVector3(0, 1, 0), 0.1f));
            mover->setWorldTransform(t);
        }
        // With zero substeps Bullet advances once by exactly the time given and carries no
        // remainder into the next call.
        world->stepSimulation(1.0f / 50.0f, 0);
    }

    int IndexOf(const void* client) const {
        for (int i = 0; i < world->getNumCollisionObjects(); ++i)
            if (world->getCollisionObjectArray()[i] == client) return i;
        return -1;
    }

    // Everything about the broadphase and the bodies that the order of later pairs and contacts
    // follows from, written out so two worlds can be compared.
    std::string State() {
        std::string s;
        // Raw bytes rather than printed numbers, so a difference in the last bit, or 0 against -0,
        // counts as a mismatch.
        auto bits = [&s](const void* p, std::size_t n) {
            s.append(static_cast<const char*>(p), n);
            s += '|';
        };
        for (int i = 0; i < world->getNumCollisionObjects(); ++i) {
            const btCollisionObject* o = world->getCollisionObjectArray()[i];
            const auto* proxy = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
            bits(&o->getWorldTransform(), sizeof(btTransform));
            bits(&proxy->m_aabbMin, sizeof(btVector3));
            bits(&proxy->m_aabbMax, sizeof(btVector3));
            // The box stored in the tree, which can be larger than the proxy's own box above, so
            // both are compared.
            bits(&proxy->leaf->volume, sizeof(btDbvtVolume));
            bits(&o->getInterpolationWorldTransform(), sizeof(btTransform));
            bits(&o->getInterpolationLinearVelocity(), sizeof(btVector3));
            bits(&o->getInterpolationAngularVelocity(), sizeof(btVector3));
            if (const btRigidBody* body = btRigidBody::upcast(o)) {
                bits(&body->getLinearVelocity(), sizeof(btVector3));
                bits(&body->getAngularVelocity(), sizeof(btVector3));
            }
            s += std::to_string(proxy->stage) + ',' + std::to_string(o->getActivationState()) + ';';
        }
        // Each stage is a linked list threaded through links[1]; its order is recorded as well as
        // its members.
        for (const btDbvtProxy* root : broadphase.m_stageRoots) {
            s += "\nstage:";
            for (const btDbvtProxy* p = root; p; p = p->links[1])
                s += std::to_string(IndexOf(p->m_clientObject)) + ',';
        }
        s += "\ncounts:" + std::to_string(broadphase.m_updates_call) + ',' +
             std::to_string(broadphase.m_updates_done) + ',' + std::to_string(broadphase.m_stageCurrent);
        s += "\npairs:";
        // Written in array order, so the same pairs found in another sequence also count as a
        // difference.
        const btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i)
            s += std::to_string(IndexOf(pairs[i].m_pProxy0->m_clientObject)) + '-' +
                 std::to_string(IndexOf(pairs[i].m_pProxy1->m_clientObject)) + ',';
        s += "\nmanifolds:" + std::to_string(dispatcher.getNumManifolds());
        return s;
    }
};

TEST(SimulationWorldTest, BroadphaseAndBodiesFollowBulletsOwnWorldStepByStep) {
    Scene bullet(false), ours(true);
    ASSERT_EQ(ours.State(), bullet.State());
    // Covers 3 seconds at 0.02 s a step. The assertion stops at the first step that differs,
    // because later differences would mostly be its consequences.
    for (int n = 0; n < 150; ++n) {
        bullet.Step(n);
        ours.Step(n);
        ASSERT_EQ(ours.State(), bullet.State()) << "after step " << n;
    }
    // The boxes fell and came to rest against what stands there.
    EXPECT_GT(ours.dispatcher.getNumManifolds(), 0);
}

}  // namespace
