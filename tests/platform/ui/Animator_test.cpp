// Triggers run their tweens and end in the rest state; flags hold a clip while set; glides start
// from where the object is; a disabled animator leaves things where they are.
#include "platform/ui/Animator.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "support/UIFixture.h"

namespace {
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::ui::AnimationClip;
using engine::ui::Animator;

AnimationClip Tikla() {
    return AnimationClip{}.Scale({{0.0f, 1.0f}, {0.075f, 0.9f}, {0.15f, 1.0f}});
}

class AnimatorTest : public testing_support::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        img_ = Box("Button", nullptr, {0.5f, 0.5f}, {10, 20}, {200, 80}, {1, 0.5f, 0, 1});
        anim_ = img_->gameObject().AddComponent<Animator>();
        anim_->AddTrigger("tikla", Tikla());
        anim_->AddTrigger("no", AnimationClip{}.Move(
                                    {{0.0f, {0, 0}}, {0.05f, {-12, 0}}, {0.1f, {12, 0}}, {0.15f, {0, 0}}}));
        anim_->AddTrigger("alarm", AnimationClip{}.Tint(
                                       {{0.0f, Vec4(1)}, {0.1f, Vec4(1, 0.3f, 0.3f, 1)}, {0.2f, Vec4(1)}}));
        anim_->AddTrigger(
            "lock", AnimationClip{}.Turn({{0.0f, 0.0f}, {0.05f, 15.0f}, {0.1f, -15.0f}, {0.15f, 0.0f}}));
        anim_->AddTrigger("close", AnimationClip{}.Fade({{0.0f, 1.0f}, {0.5f, 0.0f}}));
        AnimationClip pulse = AnimationClip{}.Scale({{0.0f, 1.0f}, {0.25f, 1.15f}, {0.5f, 1.0f}});
        pulse.loop = true;
        anim_->AddFlag("Full", pulse);
    }
    Vec3 scale() const { return img_->transform().localScale(); }
    engine::ui::Image* img_;
    Animator* anim_;
};

TEST_F(AnimatorTest, TriggersPlayTheirTweenAndEndInTheRestState) {
    struct Case {
        const char* trigger;
        std::function<float()> read;  // the property, as a number
        float rest;
        float peak;  // the furthest the tween takes it from rest
    };
    const Case cases[] = {
        {"tikla", [this] { return scale().x; }, 1.0f, 0.1f},
        {"no", [this] { return img_->rectTransform()->anchoredPosition.x; }, 10.0f, 12.0f},
        {"alarm", [this] { return img_->color.y; }, 0.5f, 0.35f},
        {"lock", [this] { return engine::math::DeltaAngle(0, img_->transform().localEulerAngles().z); }, 0.0f,
         15.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        EXPECT_NEAR(c.read(), c.rest, 1e-4f);
        anim_->SetTrigger(c.trigger);
        EXPECT_TRUE(anim_->isPlaying());
        EXPECT_EQ(anim_->state(), c.trigger);
        float furthest = 0;
        for (int i = 0; i < 50; ++i) {
            anim_->Advance(0.005f);
            furthest = std::max(furthest, std::fabs(c.read() - c.rest));
        }
        EXPECT_FALSE(anim_->isPlaying());
        EXPECT_NEAR(c.read(), c.rest, 1e-4f);
        EXPECT_NEAR(furthest, c.peak, c.peak * 0.05f);
    }
}

TEST_F(AnimatorTest, TiklaReachesNinetyPercentHalfWayAndRepeatedPressesDoNotDrift) {
    img_->transform().SetLocalScale({2, 2, 1});  // rest scale other than 1
    anim_->SetTrigger("tikla");
    anim_->Advance(0.075f);
    EXPECT_NEAR(scale().x, 1.8f, 1e-4f);
    for (int i = 0; i < 6; ++i) {  // pressed again and again before the pulse ends
        anim_->Advance(0.03f);
        anim_->SetTrigger("tikla");
    }
    Seconds(0.3);  // the frame hook finishes it
    EXPECT_NEAR(scale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(scale().z, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, FlagLoopsWhileSetResumesAfterATriggerAndRestsWhenCleared) {
    anim_->SetBool("Full", true);
    anim_->SetBool("Full", true);  // setting it again does not restart it
    anim_->Advance(0.25f);
    EXPECT_NEAR(scale().x, 1.15f, 1e-4f);
    anim_->Advance(0.5f);  // one loop later: the same point
    EXPECT_NEAR(scale().x, 1.15f, 1e-4f);
    EXPECT_TRUE(anim_->GetBool("Full"));

    anim_->SetTrigger("no");
    anim_->Advance(0.2f);
    EXPECT_EQ(anim_->state(), "Full");  // back to glowing once the shake is done
    EXPECT_TRUE(anim_->isPlaying());

    anim_->Advance(0.1f);
    anim_->SetBool("Full", false);
    EXPECT_NEAR(scale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(anim_->isPlaying());
    EXPECT_FALSE(anim_->GetBool("Full"));
}

TEST_F(AnimatorTest, GlideStartsWhereTheObjectIsAndHoldsItsEnd) {
    // A camera state: absolute pose, gliding from wherever the camera is.
    auto* cam = engine::GameObject::Create("MenuCamera");
    auto* a = cam->AddComponent<Animator>();
    AnimationClip garage;
    garage.Add(engine::ui::TweenProperty::Position, {{0.0f, Vec4(0)}, {1.0f, Vec4(10, 2, -5, 0)}}, false,
               true);
    garage.Add(engine::ui::TweenProperty::Rotation, {{0.0f, Vec4(0)}, {1.0f, Vec4(0, 90, 0, 0)}}, false,
               true);
    a->AddTrigger("CarsMenuCam", garage);
    cam->transform().SetLocalPosition({4, 0, 0});
    a->SetTrigger("CarsMenuCam");
    EXPECT_NEAR(cam->transform().localPosition().x, 4, 1e-4f);
    a->Advance(0.5f);
    EXPECT_NEAR(cam->transform().localPosition().x, 7, 1e-4f);  // half way, eased in and out
    a->Advance(1.0f);
    EXPECT_NEAR(glm::distance(cam->transform().localPosition(), Vec3(10, 2, -5)), 0, 1e-4f);
    EXPECT_NEAR(cam->transform().localEulerAngles().y, 90, 1e-2f);
    a->Advance(1.0f);
    EXPECT_NEAR(cam->transform().localPosition().x, 10, 1e-4f);  // holds the state

    a->SetEnabled(false);  // the race hands the camera to its follow script
    a->SetTrigger("CarsMenuCam");
    cam->transform().SetLocalPosition({0, 0, 0});
    Frames(5);
    EXPECT_EQ(cam->transform().localPosition(), Vec3(0));
}

TEST_F(AnimatorTest, FadeDrivesTheGroupAndUnscaledAnimatorsRunDuringAPause) {
    auto* group = img_->gameObject().AddComponent<engine::ui::CanvasGroup>();
    engine::Time::SetTimeScale(0);
    anim_->SetTrigger("close");
    Frames(15);  // a quarter second of frames, but no game time
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    anim_->unscaledTime = true;
    Frames(15);
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
    Frames(30);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(img_->color.w, 1.0f);  // the group fades, not the picture
}

TEST_F(AnimatorTest, UnknownTriggerChangesNothingAndSaysSo) {
    anim_->SetTrigger("upgrade");
    EXPECT_FALSE(anim_->isPlaying());
    EXPECT_EQ(scale(), Vec3(1));
    EXPECT_TRUE(engine::Log::Contains("no trigger \"upgrade\""));
}

}  // namespace
