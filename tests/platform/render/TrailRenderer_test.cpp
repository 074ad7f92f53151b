#include "platform/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "support/RenderFixture.h"

namespace {

using engine::TrailRenderer;
using engine::Vec3;
using testing_support::RenderTest;

class Trails : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        go_ = engine::GameObject::Create("Wheel");
        trail_ = go_->AddComponent<TrailRenderer>();
        trail_->minVertexDistance = 0.5f;
        trail_->fadeTime = 1.0f;
    }
    // Moves along +z at `speed` m/s for `seconds`.
    void Drive(float speed, double seconds) {
        double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end - 1e-9) {
            go_->transform().Translate(Vec3(0, 0, speed / 60.0f), true);
            Frames(1);
        }
    }
    float MaxAlpha() {
        std::vector<engine::DrawItem> items;
        trail_->Collect(items, {});
        float a = 0;
        if (!items.empty())
            for (const auto& v : items[0].mesh->vertices) a = std::max(a, v.color.w);
        return a;
    }
    engine::GameObject* go_ = nullptr;
    TrailRenderer* trail_ = nullptr;
};

TEST_F(Trails, LayPointsAtTheSpacingBehindTheMovingObject) {
    Drive(10, 1.0);  // 10 m
    EXPECT_EQ(trail_->stripCount(), 1);
    // Points are at least the spacing apart, and at most one frame's step more.
    EXPECT_LE(trail_->pointCount(), 10 / 0.5 + 1);
    EXPECT_GE(trail_->pointCount(), 10 / (0.5 + 10.0 / 60.0) + 1);
    std::vector<engine::DrawItem> items;
    trail_->Collect(items, {});
    ASSERT_EQ(items.size(), 1u);
    const engine::Bounds& b = items[0].worldBounds;
    EXPECT_NEAR(b.size().z, 10.0f, 0.3f);
    EXPECT_NEAR(b.size().x, trail_->width, 1e-3f);  // flat across the object's up axis
    EXPECT_NEAR(b.min.y, trail_->lift, 1e-4f);
}

TEST_F(Trails, StandingStillAddsNothing) {
    Drive(0, 1.0);
    EXPECT_LE(trail_->pointCount(), 1);
    std::vector<engine::DrawItem> items;
    trail_->Collect(items, {});
    EXPECT_TRUE(items.empty());
}

TEST_F(Trails, DetachedStripsStayPutFadeAndGoWhileANewOneStarts) {
    Drive(10, 0.5);
    trail_->Detach();
    Drive(10, 0.5);
    EXPECT_EQ(trail_->stripCount(), 2);
    float mid = MaxAlpha();
    EXPECT_NEAR(mid, trail_->color.w, 1e-3f);  // the new strip is fully there
    Seconds(0.6);                              // the old one is gone after its fade time, the new one stays
    EXPECT_EQ(trail_->stripCount(), 1);
    trail_->emitting = false;  // stopping detaches too
    Seconds(0.5);
    EXPECT_NEAR(MaxAlpha(), trail_->color.w * 0.5f, 0.05f);
    Seconds(0.6);
    EXPECT_EQ(trail_->stripCount(), 0);
}

TEST_F(Trails, AMarkOnAChildFollowsTheParentAfterARestAndStaysWhenLeftBehind) {
    // As a wheel's mark: the trail sits on a child, only the parent moves.
    engine::GameObject* mark = engine::GameObject::Create("Mark", &go_->transform());
    auto* trail = mark->AddComponent<TrailRenderer>();
    trail->minVertexDistance = 0.5f;
    Drive(0, 0.5);
    EXPECT_LE(trail->pointCount(), 1);
    Drive(10, 1.0);
    EXPECT_GE(trail->pointCount(), 10 / (0.5 + 10.0 / 60.0) + 1);
    std::vector<engine::DrawItem> items;
    trail->Collect(items, {});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].worldBounds.size().z, 10.0f, 0.3f);

    // Left lying where it was laid, it gains nothing while the parent drives on.
    mark->transform().SetParent(nullptr, true);
    const int laid = trail->pointCount();
    Drive(10, 1.0);
    EXPECT_EQ(trail->pointCount(), laid);
}

TEST_F(Trails, PointsOlderThanTheirTimeFadeAway) {
    trail_->time = 1.0f;
    trail_->fadeTime = 0.5f;
    Drive(10, 2.0);
    // Only the last second of points is kept.
    EXPECT_NEAR(trail_->pointCount(), 10 / 0.5 + 1, 3);
    std::vector<engine::DrawItem> items;
    trail_->Collect(items, {});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].worldBounds.size().z, 10.0f, 1.0f);
}

TEST_F(Trails, SeenFromAboveTheMarkCoversTheGround) {
    engine::Camera* cam = AddCamera({0, 8, 5}, {1, 1, 1, 1});
    cam->transform().SetRotation(engine::math::LookRotation({0, -1, 0}, {0, 0, 1}));
    trail_->color = {0, 0, 0, 1};
    trail_->width = 1.0f;
    trail_->material().EnableKeyword("UNLIT");
    trail_->material().cullBackFaces = true;  // its faces must point up
    Drive(10, 1.0);
    engine::Image img = Shot();
    EXPECT_LT(img.At(kWidth / 2, kHeight / 2).x, 0.05f);
    EXPECT_GT(img.At(5, kHeight / 2).x, 0.95f);
}

}  // namespace
