/*
 * Checks how local and world placements relate through a chain of parents: following, reparenting,
 * activity, version numbers and remembered world values. Expected results are either worked out by
 * hand or rebuilt from the local placements alone, so they don't depend on the world reads under
 * test. The last test compares the combined setters with their separate steps, bit for bit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "support/EngineFixture.h"

using namespace engine;
namespace m = engine::math;
using testing_support::EngineTest;

namespace {
// Compares by distance, so the tolerance bounds the error of the whole vector and not of each
// axis. Both vectors are printed when it fails.
void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_LT(glm::length(a - b), tol)
        << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y << "," << b.z << ")";
}
}  // namespace

using TransformTest = EngineTest;

TEST_F(TransformTest, ChildFollowsParentPlacement) {
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(m::Euler(0, 90, 0));
    GameObject* child = GameObject::Create("c", &parent->transform());
    // The parent's quarter turn points its forward axis, +z, along +x. Two units ahead of (10,0,0)
    // is therefore (12,0,0), and the inverse takes that point back to (0,0,2).
    child->transform().SetLocalPosition({0, 0, 2});  // 2 m ahead of the parent
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 2});
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPlacement) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({5, 1, 0});
    a->transform().SetLocalScale({2, 2, 2});
    GameObject* b = GameObject::Create("b");
    b->transform().SetPosition({1, 1, 1});

    // Keeping the world placement means solving for the local one: (1,1,1) less (5,1,0) is
    // (-4,0,1), and the parent's scale of 2 halves it to (-2,0,0.5).
    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().position(), {1, 1, 1});
    ExpectNear(b->transform().localPosition(), {-2, 0, 0.5f});

    GameObject* c = GameObject::Create("c");
    c->transform().SetPosition({1, 0, 0});
    // Without keeping the world placement, the old local numbers are reused under the new parent,
    // and the object jumps.
    c->transform().SetParent(&a->transform(), false);
    ExpectNear(c->transform().position(), {7, 1, 0});  // local (1,0,0) scaled by 2

    // A parent cannot become its own child's child.
    a->transform().SetParent(&b->transform());
    // The request is refused and the parent stays null; accepting it would close a loop that walks
    // up the parents could not leave.
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsTheParents) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    a->SetActive(false);
    // An object's own flag is untouched by its parent's. The child is active again as soon as it
    // leaves the inactive parent, without a SetActive call.
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(b->activeInHierarchy());
    b->transform().SetParent(nullptr);
    EXPECT_TRUE(b->activeInHierarchy());
}

TEST_F(TransformTest, VersionGrowsWhenAnAncestorMoves) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    // The version must rise for descendants too, so code that compares versions notices a move
    // made higher up in the chain.
    auto v = b->transform().version();
    a->transform().SetPosition({1, 0, 0});
    EXPECT_GT(b->transform().version(), v);
}

// World placements are remembered between reads: whatever changes in the chain, a read must give
// what the chain's local placements say now, never what they said at the last read.
TEST_F(TransformTest, WorldReadsFollowEveryChangeInTheChain) {
    GameObject* top = GameObject::Create("top");
    GameObject* mid = GameObject::Create("mid", &top->transform());
    GameObject* leaf = GameObject::Create("leaf", &mid->transform());
    GameObject* other = GameObject::Create("other");
    other->transform().SetPosition({0, 0, -50});
    Transform& t = top->transform();
    Transform& mt = mid->transform();
    Transform& l = leaf->transform();
    t.SetPosition({1, 2, 3});
    mt.SetLocalPosition({0, 0, 4});
    l.SetLocalPosition({2, 0, 0});

    // The chain worked out from the local placements alone.
    auto expected = [&] {
        // Works with whatever parent links hold at the moment of the call, so it has to be called
        // after a change is applied, not before.
        Mat4 world(1.0f);
        Quat rot(1, 0, 0, 0);
        std::vector<const Transform*> chain;
        // Walks from the leaf upwards but inserts at the front, which leaves the topmost ancestor
        // first. The products below need that order, parent on the left and child on the right.
        for (const Transform* p = &l; p; p = p->parent()) chain.insert(chain.begin(), p);
        for (const Transform* p : chain) {
            // Scale is applied first, then rotation, then translation, within each level.
            world = world * glm::translate(Mat4(1.0f), p->localPosition()) *
                    glm::mat4_cast(p->localRotation()) * glm::scale(Mat4(1.0f), p->localScale());
            // The turn is multiplied up separately, without scale. Taking it out of the matrix
            // would go wrong once the middle object has the uneven scale (2,1,3).
            rot = rot * p->localRotation();
        }
        return std::pair{world, rot};
    };
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The cases build on each other: each starts from the chain the one before left behind, so
    // their order matters. At the start the leaf is at (1,2,3) + (0,0,4) + (2,0,0) = (3,2,7);
    // after the first change it must be at (-4,0,9) + (2,0,4) = (-2,0,13).
    const Case cases[] = {
        {"top moves",
         [&] {
             t.SetPosition({-4, 0, 9});
         }},
        {"top turns", [&] { t.SetRotation(m::Euler(0, 90, 0)); }},
        {"mid scales",
         [&] {
             mt.SetLocalScale({2, 1, 3});
         }},
        {"mid turns", [&] { mt.SetLocalRotation(m::Euler(30, 0, 10)); }},
        {"leaf moves",
         [&] {
             l.SetLocalPosition({0, 1, 1});
         }},
        {"mid moves to another parent", [&] { mt.SetParent(&other->transform(), false); }},
        {"the old top moves (no longer above)",
         [&] {
             t.SetPosition({100, 100, 100});
         }},
        {"leaf turns in the world", [&] { l.SetRotation(m::Euler(0, -45, 0)); }},
        {"mid leaves its parent keeping its place", [&] { mt.SetParent(nullptr); }},
    };
    for (const Case& c : cases) {
        // Read everything first so each cache is filled, then change the chain.
        (void)l.position(), (void)l.rotation(), (void)l.localToWorldMatrix(), (void)l.worldToLocalMatrix();
        (void)mt.position(), (void)mt.rotation();
        c.apply();
        auto [world, rot] = expected();
        SCOPED_TRACE(c.change);
        // The fourth column of the matrix holds the translation, which is the world position.
        ExpectNear(l.position(), Vec3(world[3]));
        ExpectNear(l.rotation() * Vec3(1, 2, 3), rot * Vec3(1, 2, 3));
        ExpectNear(l.TransformPoint({1, 2, 3}), Vec3(world * Vec4(1, 2, 3, 1)));
        // Takes a point out to the world and back again. The wider tolerance leaves room for the
        // rounding of both trips.
        ExpectNear(l.InverseTransformPoint(Vec3(world * Vec4(1, 2, 3, 1))), {1, 2, 3}, 1e-3f);
        ExpectNear(l.up(), rot * m::kUp);
    }
}

// The joined setters save version hand-downs only: each must leave exactly the local placement
// its separate steps leave, to the bit, under a turned, scaled and moved parent.
TEST_F(TransformTest, JoinedSettersLeaveTheSeparateStepsPlacementToTheBit) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({3.1f, -0.7f, 12.9f});
    parent->transform().SetRotation(m::Euler(7.3f, 121.9f, -3.4f));
    parent->transform().SetLocalScale({1.0f, 1.3f, 0.9f});
    GameObject* joined = GameObject::Create("joined", &parent->transform());
    GameObject* steps = GameObject::Create("steps", &parent->transform());
    const Vec3 at{5.37f, 1.21f, -8.03f};
    // Deliberately not quite unit: the setters' normalising is part of what must match.
    const Quat turn = m::Euler(0.0f, 33.3f, 81.7f) * 1.0004f;
    const Quat offset = m::Euler(-12.5f, 0.0f, 90.0f) * 0.9997f;
    struct Case {
        const char* name;
        // Both functions are given a transform with the same parent and starting rotation; the
        // first makes one combined call, the second the separate calls it stands for.
        std::function<void(Transform&)> joined, steps;
    };
    const Case cases[] = {
        {"local place and turn", [&](Transform& t) { t.SetLocalPositionAndRotation(at, turn); },
         [&](Transform& t) {
             t.SetLocalPosition(at);
             t.SetLocalRotation(turn);
         }},
        {"world place and turn", [&](Transform& t) { t.SetPositionAndRotation(at, turn); },
         [&](Transform& t) {
             t.SetPosition(at);
             t.SetRotation(turn);
         }},
        {"world place and turn, then a local offset",
         [&](Transform& t) { t.SetPositionAndRotationTurned(at, turn, offset); },
         [&](Transform& t) {
             // The offset is multiplied on the right of the local rotation, so it turns about the
             // object's own axes, after the world turn has been converted to a local one.
             t.SetPosition(at);
             t.SetRotation(turn);
             t.SetLocalRotation(t.localRotation() * offset);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts both objects back to the same rotation, so a setter that failed to write its
        // rotation would not pass on the result of an earlier case.
        joined->transform().SetLocalRotation(m::Euler(1, 2, 3));
        steps->transform().SetLocalRotation(m::Euler(1, 2, 3));
        const auto before = joined->transform().version();
        c.joined(joined->transform());
        c.steps(steps->transform());
        // Saving version steps must not go as far as none: a combined call still has to raise the
        // version, or readers would miss the change.
        EXPECT_GT(joined->transform().version(), before);
        // Copied into locals so that their bytes can be compared.
        const Vec3 jp = joined->transform().localPosition(), sp = steps->transform().localPosition();
        const Quat jq = joined->transform().localRotation(), sq = steps->transform().localRotation();
        // A byte comparison allows no tolerance and even tells 0.0 from -0.0, which == would treat
        // as equal. A combined setter that does the same sums in another order can fail here.
        EXPECT_EQ(std::memcmp(&jp, &sp, sizeof jp), 0) << jp.x << " " << sp.x;
        EXPECT_EQ(std::memcmp(&jq, &sq, sizeof jq), 0) << jq.w << " " << sq.w;
    }
}
