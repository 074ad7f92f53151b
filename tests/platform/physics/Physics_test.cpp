/*
 * Checks ray queries, layers and the collision matrix against small scenes whose hit distances can
 * be worked out by hand. Each test places objects through the fixture's helpers, casts rays and
 * compares the object, distance and normal found with the expected ones. Many rays are cast before
 * the first step or right after a change, so the queries have to pick up pending changes
 * themselves. Tests where bodies fall or rest run the simulation with Steps before they read
 * positions.
 */
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/physics/SphereCollider.h"
#include "support/PhysicsFixture.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::RaycastHit;
using engine::Vec3;
using testing_support::PhysicsTest;

// Shared lane for the ray tests. Casts run along +z, so a box's hit distance is its centre minus
// half its depth: Block at 5 - 0.5 = 4.5, Traffic at 7.5, Far at 11.5.
class RaycastTest : public PhysicsTest {
  protected:
    // Along +z from the origin: a trigger at 3, a tagged wall at 5 on layer `wallLayer`,
    // a dynamic box at 8 and a wall at 12 on the default layer.
    void BuildLane(int wallLayer) {
        auto* trigger = StaticBox({0, 0, 3}, {4, 4, 0.5f}, "Gate");
        // The gate is nearer than everything else, so a query that failed to skip triggers would
        // report it first.
        trigger->isTrigger = true;
        auto* wall = StaticBox({0, 0, 5}, {4, 4, 1}, "Block");
        wall->gameObject().tag = "Block";
        wall->gameObject().layer = wallLayer;
        box = Box({0, 0, 8}, Vec3(1), 1.0f, "Traffic");
        box->SetUseGravity(false);
        box->gameObject().tag = "TrafficCar";
        StaticBox({0, 0, 12}, {4, 4, 1}, "Far");
    }
    // Set by BuildLane and null until then, so only tests that build the lane may use it.
    engine::Rigidbody* box = nullptr;
};

TEST_F(RaycastTest, ReturnsTheNearestHitInTheMaskAndSkipsTriggers) {
    // The name has to exist before GetMask is called below: an unknown name gives mask 0, which
    // would turn the named-layer case into an empty mask.
    Physics::SetLayerName(9, "InterActive");
    BuildLane(9);
    struct Case {
        const char* name;
        int mask;
        float maxDistance;
        bool expectHit;
        const char* object;
        float distance;
    };
    const int interActive = Physics::GetMask({"InterActive"});
    const Case cases[] = {
        {"default layers", Physics::kDefaultRaycastLayers, 100, true, "Block", 4.5f},
        {"only the named layer", interActive, 100, true, "Block", 4.5f},
        {"named layer left out", ~interActive, 100, true, "Traffic", 7.5f},
        {"too short", Physics::kDefaultRaycastLayers, 4.0f, false, "", 0},
        {"empty mask", 0, 100, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction has length 2, yet distances are in world units. In the "too short" case
        // 4.0 must stay short of the wall at 4.5; scaled by the direction it would reach 8 and
        // hit.
        bool found = Physics::Raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, hit, c.mask);
        ASSERT_EQ(found, c.expectHit);
        // The overload without a hit result must agree with the one above, here with a unit
        // direction.
        EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask), c.expectHit);
        if (!found) continue;
        EXPECT_EQ(hit.gameObject()->name, c.object);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        // The length of the difference is near zero only if the normal has unit length and points
        // back at the ray.
        EXPECT_NEAR(glm::length(hit.normal - Vec3(0, 0, -1)), 0.0f, 1e-4f);
    }

    // Cast together (with a ray off to the side that meets nothing), each ray finds what it
    // finds alone.
    std::vector<engine::RayQuery> group;
    // Queries go in the same order as the cases, because results are written into the group in
    // place and matched by index below.
    for (const Case& c : cases) {
        engine::RayQuery ray;
        ray.direction = {0, 0, 2};
        ray.maxDistance = c.maxDistance;
        ray.layerMask = c.mask;
        group.push_back(ray);
    }
    engine::RayQuery aside;
    // The lane's boxes reach at most 2 to either side, so a ray at x = 20 passes them all.
    aside.origin = {20, 0, 0};
    aside.direction = {0, 0, 1};
    aside.maxDistance = 100;
    group.push_back(aside);
    Physics::Raycast(group);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string("together: ") + cases[i].name);
        ASSERT_EQ(group[i].found, cases[i].expectHit);
        if (!group[i].found) continue;
        EXPECT_EQ(group[i].hit.gameObject()->name, cases[i].object);
        EXPECT_NEAR(group[i].hit.distance, cases[i].distance, 1e-3f);
    }
    EXPECT_FALSE(group.back().found);
}

// A body's colliders keep their own layers: a mask finds the body through whichever of its
// colliders is on a masked layer, near or far, and a mask none is on passes through it.
TEST_F(RaycastTest, BodiesAreHitThroughTheCollidersOnMaskedLayers) {
    auto* car = GameObject::Create("Car");
    car->transform().SetPosition({0, 0, 6});
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    // The car stands at z = 6, which puts the parts at 5 and 7 and their near faces at 4.5 and
    // 6.5. The Cab case thus also proves that the ray passes through the Bumper in front of it.
    for (auto [name, z, layer] : {std::tuple{"Bumper", -1.0f, 8}, std::tuple{"Cab", 1.0f, 9}}) {
        auto* part = GameObject::Create(name, &car->transform());
        part->layer = layer;
        part->transform().SetLocalPosition({0, 0, z});
        part->AddComponent<engine::BoxCollider>()->size = Vec3(1);
    }
    struct Case {
        int mask;
        const char* part;  // null: nothing hit
        float distance;
    };
    const Case cases[] = {{1 << 8, "Bumper", 4.5f}, {1 << 9, "Cab", 6.5f}, {1 << 10, nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, c.mask);
        ASSERT_EQ(found, c.part != nullptr);
        if (!found) continue;
        // The hit names the child that owns the collider, while the rigidbody is the one on the
        // parent car.
        EXPECT_EQ(hit.gameObject()->name, c.part);
        EXPECT_EQ(hit.rigidbody, body);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }
}

TEST_F(RaycastTest, ReportsTagBodyAndTransformOfWhatWasHit) {
    BuildLane(0);
    RaycastHit hit;
    // Starting at z = 6 puts the origin beyond Block, whose far face is at 5.5, so the dynamic box
    // comes first.
    ASSERT_TRUE(Physics::Raycast({0, 0, 6}, {0, 0, 1}, 10, hit));
    EXPECT_EQ(hit.tag(), "TrafficCar");
    EXPECT_EQ(hit.rigidbody, box);
    EXPECT_EQ(hit.transform(), &box->transform());
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, hit));
    EXPECT_EQ(hit.tag(), "Block");
    // Block is a collider without a body, so there is no rigidbody to report.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Hits along the ray, nearest first, without the trigger.
    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject()->name, "Block");
    EXPECT_EQ(all[1].gameObject()->name, "Traffic");
    EXPECT_EQ(all[2].gameObject()->name, "Far");
}

TEST_F(RaycastTest, NormalFacesTheRayOnMeshesAndCurvedShapes) {
    Ground(0, 50, 20);
    auto* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({10, 5, 0});
    ball->AddComponent<engine::SphereCollider>()->radius = 1;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    // The up direction tilted by the ground's 20 degrees. The slope passes through the origin, so
    // the ray from y = 10 still travels 10.
    Vec3 slopeUp = engine::math::Euler(20, 0, 0) * Vec3(0, 1, 0);
    EXPECT_NEAR(glm::dot(hit.normal, slopeUp), 1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    // From below the mesh the normal points down, toward the ray.
    ASSERT_TRUE(Physics::Raycast({0, -10, 0}, {0, 1, 0}, 20, hit));
    // The flipped normal has y = -cos(20°), about -0.94, just under the limit.
    EXPECT_LT(hit.normal.y, -0.9f);
    ASSERT_TRUE(Physics::Raycast({10, 5, -5}, {0, 0, 1}, 20, hit));
    EXPECT_NEAR(hit.point.z, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
}

TEST_F(RaycastTest, IgnoreRaycastLayerIsLeftOutOfTheDefaultMask) {
    auto* wall = StaticBox({0, 0, 5}, {4, 4, 1});
    wall->gameObject().layer = Physics::kIgnoreRaycastLayer;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers));
    // The object's layer is read at the next query: moving it back makes it visible.
    wall->gameObject().layer = 0;
    Steps(1);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(RaycastTest, SeesCollidersPlacedOrMovedSinceTheLastStep) {
    auto* wall = StaticBox({0, 0, 5}, {4, 4, 1});
    RaycastHit hit;
    // No step has run yet, so the query itself must take in the new wall.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    Steps(1);
    wall->transform().SetPosition({0, 0, 9});
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    wall->SetEnabled(false);
    // Disabling must count at once, without a step in between.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
}

// Static colliders deep in a level: a move of the collider's parent or an ancestor, or a new
// parent, is seen by the next query; a parent it has left no longer carries it.
TEST_F(RaycastTest, SeesStaticCollidersMovedThroughTheirParents) {
    // The wall hangs at local z = 5 under segment, which hangs under root, both at the origin;
    // elsewhere stands at z = 20.
    struct Level {
        GameObject *root, *segment, *elsewhere;
        engine::BoxCollider* wall;
    };
    struct Case {
        const char* name;
        std::function<void(Level&)> change;
        float distance;  // of the hit along +z from the origin
    };
    // Each distance is the wall's final z minus its half depth of 0.5. Root moved by 3 gives 8 -
    // 0.5 = 7.5; segment moved by -2 gives 3 - 0.5 = 2.5.
    const Case cases[] = {
        {"root moved",
         [](Level& l) {
             l.root->transform().SetPosition({0, 0, 3});
         },
         7.5f},
        {"parent moved",
         [](Level& l) {
             l.segment->transform().SetLocalPosition({0, 0, -2});
         },
         2.5f},
        {"given a new parent",
         [](Level& l) { l.wall->transform().SetParent(&l.elsewhere->transform(), false); }, 24.5f},
        {"new parent moved later",
         [this](Level& l) {
             // Passing false keeps the local position, so the wall jumps to 20 + 5 = 25, then
             // follows the parent to 10 + 5 = 15.
             l.wall->transform().SetParent(&l.elsewhere->transform(), false);
             // These steps let physics take in the new parent first, so that the later move is
             // tested by itself.
             Steps(2);
             l.elsewhere->transform().SetPosition({0, 0, 10});
         },
         14.5f},
        {"old parent moved later",
         [this](Level& l) {
             // Passing true keeps the world position, so the wall stays at 5. If the old parent
             // still carried it, the hit would be at 14.5 instead of 4.5.
             l.wall->transform().SetParent(&l.elsewhere->transform(), true);
             Steps(2);
             l.segment->transform().SetPosition({0, 0, 10});
         },
         4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level l;
        l.root = GameObject::Create("Level");
        l.segment = GameObject::Create("Segment", &l.root->transform());
        l.elsewhere = GameObject::Create("Elsewhere");
        l.elsewhere->transform().SetPosition({0, 0, 20});
        auto* wallObject = GameObject::Create("Wall", &l.segment->transform());
        wallObject->transform().SetLocalPosition({0, 0, 5});
        l.wall = wallObject->AddComponent<engine::BoxCollider>();
        l.wall->size = {4, 4, 1};
        // The wall is settled as a static collider before the change, so the case tests an update
        // and not a first placement.
        Steps(2);
        c.change(l);
        Steps(1);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The wall may now be under either parent, so both go; a leftover wall could block the
        // next case's ray.
        engine::Destroy(l.root);
        engine::Destroy(l.elsewhere);
        Steps(1);
    }
}

TEST_F(RaycastTest, BadRaysFindNothing) {
    StaticBox({0, 0, 5}, {4, 4, 1});
    // A zero direction cannot be normalised, and a length of zero or less covers nothing: each
    // must give a plain miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -3));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 0));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));  // infinite length
}

TEST_F(RaycastTest, LayersHaveNamesAndMasks) {
    EXPECT_EQ(Physics::NameToLayer("Default"), 0);
    EXPECT_EQ(Physics::NameToLayer("Ignore Raycast"), 2);
    // Unknown until it is named below, so a name kept from another test would fail here.
    EXPECT_EQ(Physics::NameToLayer("InterActive"), -1);
    EXPECT_EQ(Physics::NameToLayer(""), -1);
    Physics::SetLayerName(9, "InterActive");
    Physics::SetLayerName(8, "Righting");
    EXPECT_EQ(Physics::NameToLayer("InterActive"), 9);
    EXPECT_EQ(Physics::LayerToName(8), "Righting");
    EXPECT_EQ(Physics::GetMask({"InterActive", "Righting"}), (1 << 9) | (1 << 8));
    EXPECT_EQ(Physics::GetMask({"Nope"}), 0);
    // Masks are ints with one bit per layer, so layer 40 has no bit.
    Physics::SetLayerName(40, "Out");  // refused with a log line
    EXPECT_EQ(Physics::NameToLayer("Out"), -1);
}

TEST_F(RaycastTest, CollisionMatrixLetsIgnoredLayersPassThrough) {
    Ground();
    auto* ghost = Box({0, 2, 0}, Vec3(1), 1.0f, "Righting");
    ghost->gameObject().layer = 8;
    auto* solid = Box({3, 2, 0});
    Physics::IgnoreLayerCollision(8, 0);
    // Asked with the layers swapped: the rule holds for the pair, in either order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 8));
    Steps(60);
    // Well below the ground at y = 0, while the solid box rests with its centre half its height
    // above it.
    EXPECT_LT(ghost->position().y, -2.0f);
    EXPECT_NEAR(solid->position().y, 0.5f, 0.02f);
    // Rays still see the ignored layer.
    EXPECT_TRUE(Physics::Raycast(ghost->position() + Vec3(0, 5, 0), {0, -1, 0}, 10, 1 << 8));
    // Switching the body to a colliding layer again brings it back onto the ground next time.
    Physics::IgnoreLayerCollision(8, 0, false);
    ghost->transform().SetPosition({0, 2, 0});
    // Clears the speed gained in the fall, so the body drops afresh from y = 2.
    ghost->SetVelocity(Vec3(0));
    Steps(80);
    EXPECT_NEAR(ghost->position().y, 0.5f, 0.02f);
}

// A static collider's own layer follows its object: moved to a layer bodies ignore, it stops
// holding them; moved back, it holds again.
TEST_F(RaycastTest, StaticColliderMovedToAnIgnoredLayerLetsBodiesThrough) {
    engine::MeshCollider* ground = Ground();
    Physics::IgnoreLayerCollision(9, 0);
    auto* box = Box({0, 1, 0});
    Steps(30);
    EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
    ground->gameObject().layer = 9;
    Steps(30);
    EXPECT_LT(box->position().y, -1.0f) << "still held by a ground on an ignored layer";
    ground->gameObject().layer = 0;
    // The first box has already fallen below the ground, so a new one has to show that it holds
    // again.
    auto* second = Box({5, 1, 0});
    Steps(30);
    EXPECT_NEAR(second->position().y, 0.5f, 0.02f);
}

}  // namespace
