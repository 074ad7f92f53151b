#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsFixture.h"

namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;
using testing_support::PhysicsTest;

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, DroppedShapesComeToRestAtTheirHeightOnAMeshGround) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> addCollider;
        float restHeight;  // of the object's origin above the ground
    };
    const Case cases[] = {
        {"box",
         [](GameObject& go) {
             go.AddComponent<engine::BoxCollider>()->size = {2, 1, 2};
         },
         0.5f},
        {"sphere", [](GameObject& go) { go.AddComponent<engine::SphereCollider>()->radius = 0.4f; }, 0.4f},
        {"capsule",
         [](GameObject& go) {
             auto* c = go.AddComponent<engine::CapsuleCollider>();
             c->radius = 0.3f;
             c->height = 1.6f;
         },
         0.8f},
        {"hull",
         [](GameObject& go) {
             go.AddComponent<engine::ConvexHullCollider>()->points = {
                 {-1, -0.5f, -1}, {1, -0.5f, -1}, {1, -0.5f, 1}, {-1, -0.5f, 1},
                 {-1, 0.5f, -1},  {1, 0.5f, -1},  {1, 0.5f, 1},  {-1, 0.5f, 1}};
         },
         0.5f},
        {"box with offset centre",
         [](GameObject& go) {
             go.AddComponent<engine::BoxCollider>()->center = {0, 0.5f, 0};
         },
         0.0f},
    };
    Ground(1.0f);
    std::vector<Rigidbody*> bodies;
    float x = -20;
    for (const Case& c : cases) {
        auto* go = GameObject::Create(c.name);
        go->transform().SetPosition({x, 3.0f, 0});
        c.addCollider(*go);
        bodies.push_back(go->AddComponent<Rigidbody>());
        x += 8;
    }
    Steps(150);
    x = -20;
    for (std::size_t i = 0; i < bodies.size(); ++i, x += 8) {
        SCOPED_TRACE(cases[i].name);
        Vec3 p = bodies[i]->position();
        EXPECT_NEAR(p.y, 1.0f + cases[i].restHeight, 0.02f);
        EXPECT_NEAR(p.x, x, 0.01f);
        EXPECT_NEAR(p.z, 0.0f, 0.01f);
        EXPECT_LT(glm::length(bodies[i]->velocity()), 0.05f);
        // Stays put: a further second changes nothing.
        Steps(50);
        EXPECT_LT(glm::length(bodies[i]->position() - p), 0.005f);
    }
}

TEST_F(RigidbodyTest, FallsWithGravityOnlyWhenItsSwitchIsOn) {
    Rigidbody* falling = Box({0, 10, 0});
    Rigidbody* floating = Box({5, 10, 0});
    floating->SetUseGravity(false);
    Steps(50);
    // One second of free fall with gravity integrated each step.
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.01f);
    EXPECT_NEAR(falling->position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_FLOAT_EQ(floating->position().y, 10.0f);
    EXPECT_EQ(floating->velocity(), Vec3(0.0f));
    floating->SetUseGravity(true);
    Steps(10);
    EXPECT_LT(floating->velocity().y, -1.5f);
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresForcesAndResumesWhereItWas) {
    Ground();
    Rigidbody* rb = Box({0, 3, 0});
    Steps(5);
    rb->SetVelocity({4, 0, 0});
    rb->SetIsKinematic(true);
    Vec3 frozen = rb->position();
    for (int i = 0; i < 50; ++i) {
        rb->AddForce({1000, 0, 0});
        rb->AddTorque({0, 500, 0});
        rb->AddForce({0, 10, 0}, ForceMode::Impulse);
        Steps(1);
    }
    EXPECT_EQ(rb->position(), frozen);
    EXPECT_EQ(rb->velocity(), Vec3(0.0f));
    rb->SetIsKinematic(false);
    Steps(1);
    // Starts from rest where it stood, then falls onto the ground below.
    EXPECT_NEAR(rb->position().x, frozen.x, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * kStep, 1e-3f);
    Steps(100);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, KinematicMovesCarryWhatStandsOnThem) {
    auto* platform = Box({0, 0, 0}, {4, 1, 4}, 1.0f, "Platform");
    platform->SetIsKinematic(true);
    Rigidbody* rider = Box({0, 1.0f, 0}, Vec3(0.5f));
    Steps(25);
    for (int i = 1; i <= 50; ++i) {
        platform->MovePosition({0, i * 0.02f, 0});  // rises 1 m/s
        Steps(1);
    }
    EXPECT_NEAR(platform->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(platform->velocity().y, 1.0f, 0.01f);
    EXPECT_NEAR(rider->position().y, 1.0f + 0.75f, 0.03f);
}

TEST_F(RigidbodyTest, DampingFollowsThePerSecondRateRule) {
    const float rates[] = {0.0f, 0.1f, 4.25f, 5.0f};
    for (float rate : rates) {
        SCOPED_TRACE(rate);
        Rigidbody* rb = Box({0, 0, 0});
        rb->SetUseGravity(false);
        rb->SetDrag(rate);
        rb->SetAngularDrag(rate);
        rb->SetVelocity({10, 0, 0});
        rb->SetAngularVelocity({0, 2, 0});
        Steps(50);
        float expected = std::pow(1.0f / (1.0f + rate * kStep), 50.0f);
        EXPECT_NEAR(rb->velocity().x, 10.0f * expected, 1e-3f);
        EXPECT_NEAR(rb->angularVelocity().y, 2.0f * expected, 1e-3f);
        GameObject* go = &rb->gameObject();
        engine::Destroy(go);
        Steps(1);
    }
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expectedDeltaV;  // for a push of 10 on a 2 kg body, over one step
    };
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = Box({0, 0, 0}, Vec3(1.0f), 2.0f);
        rb->SetUseGravity(false);
        Steps(1);
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedDeltaV, 1e-4f);
        // Forces do not carry over to the following step.
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedDeltaV, 1e-4f);
        engine::Destroy(&rb->gameObject());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, OffCentreForceMakesTheExpectedTorque) {
    // A 2 x 1 x 4 box of 6 kg: inertia about y = m (x² + z²) / 12 = 10.
    Rigidbody* rb = Box({0, 0, 0}, {2, 1, 4}, 6.0f);
    rb->SetUseGravity(false);
    Steps(1);
    EXPECT_NEAR(rb->inertiaTensor().y, 10.0f, 1e-3f);
    // A sideways push at the front corner: torque = r × F = (0,0,2) × (30,0,0) = (0,60,0).
    rb->AddForceAtPosition({30, 0, 0}, {0, 0, 2});
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 30.0f / 6.0f * kStep, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, 60.0f / 10.0f * kStep, 1e-3f);
    EXPECT_NEAR(rb->angularVelocity().x, 0.0f, 1e-5f);
    // A positive turn about y swings the nose toward +x, the way it was pushed.
    Steps(10);
    EXPECT_GT(rb->transform().forward().x, 0.0f);
    Vec3 nose = rb->transform().TransformPoint({0, 0, 2});
    Vec3 expected = rb->velocity() + glm::cross(rb->angularVelocity(), nose - rb->worldCenterOfMass());
    EXPECT_NEAR(glm::length(rb->GetPointVelocity(nose) - expected), 0.0f, 1e-5f);
    EXPECT_GT(rb->GetPointVelocity(nose).x,
              rb->GetPointVelocity(rb->transform().TransformPoint({0, 0, -2})).x);
}

TEST_F(RigidbodyTest, CentreOfMassDecidesHowAPushTurnsTheBodyWithoutMovingIt) {
    struct Case {
        Vec3 centerOfMass;
        float expectedSpinSign;  // of the turn about y for a push along +x at the origin
    };
    // With the centre ahead of the push the tail is pushed: the nose turns left (negative).
    const Case cases[] = {{{0, 0, 1.5f}, -1.0f}, {{0, 0, -1.5f}, 1.0f}, {{0, 0, 0}, 0.0f}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centerOfMass.z);
        Rigidbody* rb = Box({x, 0, 0}, {1, 1, 4}, 1.0f);
        rb->SetUseGravity(false);
        Steps(1);
        rb->SetCenterOfMass(c.centerOfMass);
        EXPECT_EQ(rb->position(), Vec3(x, 0, 0));
        EXPECT_NEAR(rb->worldCenterOfMass().z, c.centerOfMass.z, 1e-5f);
        rb->AddForceAtPosition({5, 0, 0}, {x, 0, 0});
        Steps(1);
        float spin = rb->angularVelocity().y;
        if (c.expectedSpinSign == 0.0f)
            EXPECT_NEAR(spin, 0.0f, 1e-5f);
        else
            EXPECT_GT(spin * c.expectedSpinSign, 0.05f);
        x += 10;
    }
}

TEST_F(RigidbodyTest, SleepingBodyWakesWhenPushed) {
    Ground();
    Rigidbody* rb = Box({0, 0.5f, 0});
    Steps(200);
    ASSERT_TRUE(rb->IsSleeping());
    rb->AddForce({200, 0, 0});
    EXPECT_FALSE(rb->IsSleeping());
    Steps(5);
    EXPECT_GT(rb->velocity().x, 0.5f);
    // Setting a velocity wakes it too.
    Steps(300);
    ASSERT_TRUE(rb->IsSleeping());
    rb->SetVelocity({0, 0, 3});
    Steps(2);
    EXPECT_GT(rb->position().z, 0.05f);
}

TEST_F(RigidbodyTest, InactiveObjectsLeaveTheSimulation) {
    auto* ground = Ground();
    Rigidbody* rb = Box({0, 0.5f, 0});
    Steps(10);
    EXPECT_EQ(world().bodyCount(), 1);
    EXPECT_EQ(world().staticColliderCount(), 1);
    ground->gameObject().SetActive(false);
    Steps(50);
    EXPECT_LT(rb->position().y, -3.0f);
    EXPECT_EQ(world().staticColliderCount(), 0);
    rb->gameObject().SetActive(false);
    EXPECT_EQ(world().bodyCount(), 0);
    Vec3 parked = rb->position();
    Steps(20);
    EXPECT_EQ(rb->position(), parked);
    // Back on: it starts again from rest.
    rb->gameObject().SetActive(true);
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, -9.81f * kStep, 1e-3f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Rigidbody* rb = Box({0, 0, 0});
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 2});
    Steps(5);
    rb->transform().SetPosition({10, 4, 0});
    rb->MoveRotation(engine::math::Euler(0, 90, 0));
    Steps(1);
    EXPECT_NEAR(rb->position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(rb->position().z, 2.0f * kStep, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 2.0f, 1e-4f);
    EXPECT_NEAR(rb->transform().forward().x, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, FastBodyDoesNotPassThroughAThinBarrier) {
    struct Case {
        Vec3 size;
        float speed;  // m/s
    };
    const Case cases[] = {{{2, 1, 4}, 70.0f}, {{0.5f, 0.5f, 0.5f}, 120.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        auto* wall = StaticBox({0, 0, 20}, {20, 10, 0.2f});
        Rigidbody* rb = Box({0, 0, 0}, c.size, 1500.0f, "Truck");
        rb->SetUseGravity(false);
        rb->SetVelocity({0, 0, c.speed});
        Steps(30);
        EXPECT_LT(rb->position().z, 20.0f);
        engine::Destroy(&rb->gameObject());
        engine::Destroy(&wall->gameObject());
        Steps(1);
    }
}

// The guard sweeps triangle meshes as well: a small fast body stops at a thin mesh wall, whether
// it slides along the mesh ground (its sphere overlapping the ground) or flies.
TEST_F(RigidbodyTest, FastBodyDoesNotPassThroughAThinMeshWall) {
    struct Case {
        const char* name;
        float height;  // of the body's origin above the ground
        bool gravity;
    };
    const Case cases[] = {{"sliding", 0.25f, true}, {"flying", 3.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* ground = Ground(0.0f, 200.0f);
        auto* wall = GameObject::Create("Wall");
        wall->transform().SetPosition({0, 0, 20});
        wall->AddComponent<engine::MeshCollider>()->SetMesh(
            {{-20, 0, 0}, {20, 0, 0}, {20, 10, 0}, {-20, 10, 0}}, {0, 1, 2, 0, 2, 3});
        Rigidbody* rb = Box({0, c.height, 0}, Vec3(0.5f), 200.0f, "Truck");
        rb->SetCenterOfMass({0, -0.1f, 0});
        rb->SetUseGravity(c.gravity);
        Steps(2);
        rb->SetVelocity({0, 0, 120.0f});
        Steps(30);
        EXPECT_LT(rb->position().z, 20.0f);
        EXPECT_GT(rb->position().z, 15.0f) << "held back before the wall";
        engine::Destroy(&rb->gameObject());
        engine::Destroy(wall);
        engine::Destroy(&ground->gameObject());
        Steps(1);
    }
}

// A step long enough to pass two walls stops the body at the nearer one, whichever of them the
// sweep meets first: walls in one mesh or in two, listed near first or far first.
TEST_F(RigidbodyTest, FastBodyStopsAtTheNearerOfTwoWallsInOneStep) {
    struct Case {
        const char* name;
        bool oneMesh;
        bool farFirst;
    };
    const Case cases[] = {{"one mesh, near first", true, false},
                          {"one mesh, far first", true, true},
                          {"two meshes, near first", false, false},
                          {"two meshes, far first", false, true}};
    // Thin walls across the path at z = 21 and z = 21.3; the body moves 2.4 m a step, from z = 19.2.
    auto corners = [](float z) {
        return std::vector<Vec3>{{-20, -5, z}, {20, -5, z}, {20, 10, z}, {-20, 10, z}};
    };
    const std::vector<std::uint32_t> quad = {0, 1, 2, 0, 2, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float first = c.farFirst ? 21.3f : 21.0f, second = c.farFirst ? 21.0f : 21.3f;
        std::vector<GameObject*> walls;
        if (c.oneMesh) {
            std::vector<Vec3> v = corners(first), more = corners(second);
            v.insert(v.end(), more.begin(), more.end());
            std::vector<std::uint32_t> idx = quad;
            for (std::uint32_t i : quad) idx.push_back(i + 4);
            walls.push_back(GameObject::Create("Walls"));
            walls.back()->AddComponent<engine::MeshCollider>()->SetMesh(v, idx);
        } else {
            for (float z : {first, second}) {
                walls.push_back(GameObject::Create("Wall"));
                walls.back()->AddComponent<engine::MeshCollider>()->SetMesh(corners(z), quad);
            }
        }
        Rigidbody* rb = Box({0, 3, 0}, Vec3(0.5f), 200.0f, "Truck");
        rb->SetUseGravity(false);
        Steps(1);
        rb->SetVelocity({0, 0, 120.0f});
        Steps(12);
        EXPECT_LT(rb->position().z, 21.0f) << "passed the near wall";
        EXPECT_GT(rb->position().z, 20.5f) << "held back before the near wall";
        engine::Destroy(&rb->gameObject());
        for (GameObject* w : walls) engine::Destroy(w);
        Steps(1);
    }
}

// The fast-body guard stops only what a body moves into: a fast body sliding on the ground it
// rests on, flat or up a slope, keeps going.
TEST_F(RigidbodyTest, FastBodyKeepsSlidingAlongTheGroundItTouches) {
    for (float slope : {0.0f, -8.0f}) {  // negative tilts raise the +z side
        SCOPED_TRACE(slope);
        auto* ground = Ground(0.0f, 400.0f, slope);
        Vec3 up = ground->transform().up(), along = ground->transform().forward();
        Rigidbody* rb = Box(up * 0.5f, {2, 1, 4}, 1500.0f, "Truck");
        rb->SetCenterOfMass({0, -0.3f, 0});  // low, as a truck's: the guard's sphere touches the ground
        Steps(5);                            // settle onto the surface
        rb->SetVelocity(along * 50.0f);
        Vec3 start = rb->position();
        Steps(10);
        EXPECT_GT(glm::dot(rb->position() - start, along), 6.0f) << "held by the ground it slides on";
        engine::Destroy(&rb->gameObject());
        engine::Destroy(&ground->gameObject());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, ChildCollidersJoinTheBodyUnlessTheyHaveTheirOwn) {
    Ground();
    auto* root = GameObject::Create("Car");
    root->transform().SetPosition({0, 2, 0});
    Rigidbody* rb = root->AddComponent<Rigidbody>();
    // Two pontoons below the root: the body rests on them, 1 m above the ground.
    for (float x : {-1.0f, 1.0f}) {
        auto* child = GameObject::Create("Pontoon", &root->transform());
        child->transform().SetLocalPosition({x, -0.75f, 0});
        child->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 3};
    }
    auto* loose = GameObject::Create("Loose", &root->transform());
    loose->transform().SetLocalPosition({0, 3, 0});
    loose->AddComponent<engine::BoxCollider>()->size = Vec3(0.5f);
    Rigidbody* looseBody = loose->AddComponent<Rigidbody>();
    Steps(150);
    EXPECT_NEAR(rb->position().y, 1.0f, 0.02f);
    EXPECT_EQ(world().bodyCount(), 2);
    EXPECT_EQ(loose->GetComponent<engine::BoxCollider>()->attachedRigidbody(), looseBody);
    EXPECT_EQ(
        root->transform().GetChild(0)->gameObject().GetComponent<engine::BoxCollider>()->attachedRigidbody(),
        rb);
    // The loose box fell and rests on top of the car's pontoons or the ground, not inside.
    EXPECT_LT(looseBody->velocity().y, 0.05f);
}

// A body the game holds still (kinematic, as a lamp's) carries its colliders where they are now:
// a child moved within it, a child's offset changed, or the offset of the body's own collider.
TEST_F(RigidbodyTest, CollidersMovedWithinAStandingBodyAreWhereTheyWereMoved) {
    struct Case {
        const char* name;
        bool child;   // the collider is on a child object (else on the body's own)
        bool offset;  // the offset is changed (else the child object is moved)
    };
    const Case cases[] = {
        {"child moved", true, false}, {"child offset", true, true}, {"own offset", false, true}};
    auto hitsAt = [](float x) {
        engine::RaycastHit hit;
        return engine::Physics::Raycast({x, 20, 0}, {0, -1, 0}, 40.0f, hit) && hit.point.y > 1.0f;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* root = GameObject::Create("Crane");
        root->transform().SetPosition({0, 5, 0});
        root->AddComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* holder = root;
        if (c.child) {
            holder = GameObject::Create("Hook", &root->transform());
            holder->transform().SetLocalPosition({0, 0, 0});
        }
        auto* box = holder->AddComponent<engine::BoxCollider>();
        box->size = Vec3(1.0f);
        box->center = {0.01f, 0, 0};  // not at the body's own origin, so its pose is worked out
        Steps(3);
        ASSERT_TRUE(hitsAt(0.0f));
        for (float x : {4.0f, -3.0f}) {
            if (c.offset)
                box->center = {x, 0, 0};
            else
                holder->transform().SetLocalPosition({x, 0, 0});
            Steps(2);
            EXPECT_TRUE(hitsAt(x)) << "at " << x;
            EXPECT_FALSE(hitsAt(0.0f)) << "still at the start after moving to " << x;
        }
        engine::Destroy(root);
        Steps(1);
    }
}

TEST_F(RigidbodyTest, SameInputsGiveTheSameResult) {
    auto run = [&]() {
        Ground(0, 50, 5);
        std::vector<Rigidbody*> boxes;
        for (int i = 0; i < 6; ++i) boxes.push_back(Box({i * 0.3f, 1.0f + i * 1.1f, 0}, Vec3(1), 1.0f + i));
        Steps(120);
        std::vector<Vec3> out;
        for (Rigidbody* b : boxes) out.push_back(b->position());
        return out;
    };
    std::vector<Vec3> first = run();
    TearDown();
    SetUp();
    std::vector<Vec3> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
