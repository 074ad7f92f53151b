#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;
namespace m = engine::math;
using testing_support::EngineTest;

namespace {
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

    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().position(), {1, 1, 1});
    ExpectNear(b->transform().localPosition(), {-2, 0, 0.5f});

    GameObject* c = GameObject::Create("c");
    c->transform().SetPosition({1, 0, 0});
    c->transform().SetParent(&a->transform(), false);
    ExpectNear(c->transform().position(), {7, 1, 0});  // local (1,0,0) scaled by 2

    // A parent cannot become its own child's child.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsTheParents) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    a->SetActive(false);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(b->activeInHierarchy());
    b->transform().SetParent(nullptr);
    EXPECT_TRUE(b->activeInHierarchy());
}

TEST_F(TransformTest, VersionGrowsWhenAnAncestorMoves) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    auto v = b->transform().version();
    a->transform().SetPosition({1, 0, 0});
    EXPECT_GT(b->transform().version(), v);
}
