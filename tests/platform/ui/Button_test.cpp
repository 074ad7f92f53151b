// Presses, releases and clicks reach only the topmost shown element; hidden, disabled or
// covered buttons get nothing; a drag that leaves a button does not click; fingers are
// independent.
#include <functional>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "support/UIFixture.h"

namespace {
using engine::Vec2;
using engine::ui::Button;

// Two overlapping buttons on a canvas of 1280 by 720 units, each with its own counts of presses,
// releases and clicks. Tests move a pointer in canvas units, run frames so the input is handled,
// then compare the counts.
class ButtonTest : public testing_support::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        // The table test calls SetUp again on the same fixture, so the counts must be cleared here
        // or they would add up from case to case.
        backCounts_ = frontCounts_ = Counts{};
        // The back button is large; the front one overlaps its right half.
        back_ = MakeButton("Back", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 200}, &backCounts_);
        // Spans x 640..840, while the back one spans 440..840; both span y 260..460. It is made
        // second and is expected to lie on top.
        front_ = MakeButton("Front", nullptr, {0.5f, 0.5f}, {100, 0}, {200, 200}, &frontCounts_);
    }
    const Vec2 kOverlap{740, 360};  // inside both
    // x 540 is inside the back button but left of the front one's edge at 640.
    const Vec2 kBackOnly{540, 360};
    const Vec2 kOutside{100, 100};

    Button* back_;
    Button* front_;
    Counts backCounts_, frontCounts_;
};

TEST_F(ButtonTest, PointerGoesToTheTopmostShownElementOnly) {
    // The setup alters the scene, the gesture drives the pointer, and the two Counts give the
    // expected presses, releases and clicks in that order: {1, 1, 0} is a press and a release
    // without a click.
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::function<void()> gesture;
        Counts front, back;
    };
    // The inner lambda copies the point, because it runs long after the call that received p has
    // returned.
    auto tapAt = [this](Vec2 p) { return [this, p] { Tap(p); }; };
    auto none = [] {};
    const Case cases[] = {
        {"tap on the overlap", none, tapAt(kOverlap), {1, 1, 1}, {0, 0, 0}},
        {"tap on the back alone", none, tapAt(kBackOnly), {0, 0, 0}, {1, 1, 1}},
        {"tap outside both", none, tapAt(kOutside), {0, 0, 0}, {0, 0, 0}},
        {"front hidden",
         [this] { front_->gameObject().SetActive(false); },
         tapAt(kOverlap),
         {0, 0, 0},
         {1, 1, 1}},
        {"front disabled still covers the back",
         [this] { front_->interactable = false; },
         tapAt(kOverlap),
         {0, 0, 0},
         {0, 0, 0}},
        {"front's button switched off: its picture still covers the back",
         [this] { front_->SetEnabled(false); },
         tapAt(kOverlap),
         {0, 0, 0},
         {0, 0, 0}},
        {"front under a group that is not interactable",
         [this] { front_->gameObject().AddComponent<engine::ui::CanvasGroup>()->interactable = false; },
         tapAt(kOverlap),
         {0, 0, 0},
         {0, 0, 0}},
        {"front under a group that lets the pointer through",
         [this] { front_->gameObject().AddComponent<engine::ui::CanvasGroup>()->blocksRaycasts = false; },
         tapAt(kOverlap),
         {0, 0, 0},
         {1, 1, 1}},
        {"a label over the front lets the press through",
         [this] { Label("Caption", front_->GetComponent<engine::ui::RectTransform>(), "GO"); },
         tapAt(kOverlap),
         {1, 1, 1},
         {0, 0, 0}},
        {"a plain image over the front takes the press",
         [this] {
             // Covers x 715..765 and y 335..385 around the tapped point. It has no button, yet it
             // takes the press from both buttons, half transparent or not.
             Box("Cover", nullptr, {0.5f, 0.5f}, {100, 0}, {50, 50}, {1, 1, 1, 0.5f});
         },
         tapAt(kOverlap),
         {0, 0, 0},
         {0, 0, 0}},
        {"drag off the front before lifting",
         none,
         [this] {
             Down(kOverlap);
             Frames(1);
             // (800, 360) is still on the front button, so the finger first drags inside it and
             // then leaves. The release still goes to the button that was pressed, but no click
             // follows.
             Move(kOverlap + Vec2(60, 0));
             Frames(1);
             Move(kOutside);
             Frames(1);
             Up(kOutside);
             Frames(1);
         },
         {1, 1, 0},
         {0, 0, 0}},
        {"drag off the front and back on again",
         none,
         [this] {
             Down(kOverlap);
             Frames(1);
             Move(kOutside);
             Frames(1);
             // What counts is where the finger lifts: leaving in between does not cancel the
             // click.
             Up(kOverlap);
             Frames(1);
         },
         {1, 1, 1},
         {0, 0, 0}},
        {"press on the back, lift over the front",
         none,
         [this] {
             Down(kBackOnly);
             Frames(1);
             // The back button also contains this point, but the front one is topmost there, so
             // the back gets its release without a click and the front, never pressed, gets
             // nothing.
             Up(kOverlap);
             Frames(1);
         },
         {0, 0, 0},
         {1, 1, 0}},
        {"press and release within one frame",
         none,
         [this] {
             Down(kOverlap);
             // No frame runs between the two, so both events must be kept in order; looking just
             // at the final pointer state would miss the press.
             Up(kOverlap);
             Frames(1);
         },
         {1, 1, 1},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already called SetUp for this test and will call TearDown at its end, so
        // this order keeps the calls paired while giving each case a fresh scene.
        TearDown();
        SetUp();
        c.setup();
        c.gesture();
        EXPECT_EQ(frontCounts_.press, c.front.press);
        EXPECT_EQ(frontCounts_.release, c.front.release);
        EXPECT_EQ(frontCounts_.click, c.front.click);
        EXPECT_EQ(backCounts_.press, c.back.press);
        EXPECT_EQ(backCounts_.release, c.back.release);
        EXPECT_EQ(backCounts_.click, c.back.click);
    }
}

TEST_F(ButtonTest, TwoFingersHoldTwoButtonsIndependently) {
    Counts brake, left;
    MakeButton("Left", nullptr, {0, 0}, {20, 20}, {160, 160}, &left);
    // Anchored to the right edge: it spans x 1100..1260, so (1180, 100) is its centre, just as
    // (100, 100) is the centre of the left one.
    MakeButton("Brake", nullptr, {1, 0}, {-20, 20}, {160, 160}, &brake);
    Down({100, 100}, 1);
    Frames(1);
    Down({1180, 100}, 2);
    Frames(1);
    EXPECT_EQ(left.press, 1);
    EXPECT_EQ(brake.press, 1);
    Move({110, 120}, 1);  // steering finger wiggles; the brake stays held
    Up({110, 120}, 1);
    Frames(1);
    EXPECT_EQ(left.release, 1);
    EXPECT_EQ(brake.release, 0);
    Up({1180, 100}, 2);
    Frames(1);
    EXPECT_EQ(brake.release, 1);
    EXPECT_EQ(brake.click, 1);
}

TEST_F(ButtonTest, ButtonHiddenWhileHeldIsReleasedOnceAndTintFollowsState) {
    auto* img = front_->GetComponent<engine::ui::Image>();
    Down(kOverlap);
    Frames(1);
    EXPECT_TRUE(front_->pressed());
    EXPECT_EQ(img->tint, front_->pressedTint);
    front_->gameObject().SetActive(false);  // the layout switches away under the finger
    // No frame has run since the hiding, so the release must come from the deactivation itself.
    // Lifting the finger afterwards must add neither a second release nor a click.
    EXPECT_EQ(frontCounts_.release, 1);
    Up(kOverlap);
    Frames(1);
    EXPECT_EQ(frontCounts_.release, 1);
    EXPECT_EQ(frontCounts_.click, 0);
    front_->gameObject().SetActive(true);
    front_->interactable = false;
    Frames(1);
    EXPECT_EQ(img->tint, front_->disabledTint);
}

TEST_F(ButtonTest, TouchAreaReportsDragDistanceSinceTheLastEvent) {
    // Centred at (640, 110), as 360 - 250 = 110. Its alpha is 0, yet it must still receive the
    // pointer.
    auto* area = Box("Platform", nullptr, {0.5f, 0.5f}, {0, -250}, {600, 200}, {1, 1, 1, 0});
    auto* trigger = area->gameObject().AddComponent<engine::ui::EventTrigger>();
    std::vector<Vec2> screenDeltas, canvasDeltas;
    int downs = 0, ups = 0;
    trigger->onPointerDown.AddListener([&](const engine::ui::PointerEventData&) { ++downs; });
    trigger->onDrag.AddListener([&](const engine::ui::PointerEventData& e) {
        screenDeltas.push_back(e.screenDelta);
        canvasDeltas.push_back(e.delta);
    });
    trigger->onPointerUp.AddListener([&](const engine::ui::PointerEventData&) { ++ups; });
    SetScreen(1920, 1080);  // 1.5 pixels per unit: the two deltas differ
    Down({640, 110});
    Frames(1);
    Move({660, 110});
    Frames(1);
    Move({650, 115});
    Frames(1);
    // Lifts where the last move ended, so there is no further distance to report and two drags are
    // expected.
    Up({650, 115});
    Frames(1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    ASSERT_EQ(screenDeltas.size(), 2u);
    // The first move is 20 units, or 20 * 1.5 = 30 pixels. The second is (-10, 5) units, or (-15,
    // -7.5) pixels once y is flipped. Deltas counted from the press would give 15 for the second x
    // instead.
    EXPECT_NEAR(screenDeltas[0].x, 30, 1e-3f);
    EXPECT_NEAR(screenDeltas[1].x, -15, 1e-3f);
    EXPECT_NEAR(screenDeltas[1].y, -7.5f, 1e-3f);  // screen y grows downwards
    EXPECT_NEAR(canvasDeltas[0].x, 20, 1e-3f);
    EXPECT_NEAR(canvasDeltas[1].y, 5, 1e-3f);
}

TEST_F(ButtonTest, ClickHelperTapsTheCentreOfAShownObject) {
    EXPECT_TRUE(ui().Click(&front_->gameObject()));
    // Click returns true when the tap is accepted; the button's count changes once a frame has
    // handled it.
    Frames(1);
    EXPECT_EQ(frontCounts_.click, 1);
    front_->gameObject().SetActive(false);
    EXPECT_FALSE(ui().Click(&front_->gameObject()));
    EXPECT_TRUE(engine::Log::Contains("it is not shown"));
    EXPECT_FALSE(ui().Press(&front_->gameObject()));
}

// Clicks from a frame hook, as a game script might.
struct ClickInUpdate : engine::Component {
    void Update() override {
        // The flag stays false while the click is refused, so it is tried again each frame, and
        // the first accepted one ends the attempts.
        if (target && !done) done = engine::Engine::Get().System<engine::ui::UI>().Click(target);
    }
    engine::GameObject* target = nullptr;
    bool done = false;
};

TEST_F(ButtonTest, ClickAskedForDuringTheFrameLandsNextFrame) {
    auto* clicker = engine::GameObject::Create("Clicker")->AddComponent<ClickInUpdate>();
    clicker->target = &front_->gameObject();
    Frames(1);
    EXPECT_TRUE(clicker->done);
    // The request was made inside the frame and accepted, but it waits for the next one. A click
    // asked for between frames, as in the test above, lands in the very next frame too.
    EXPECT_EQ(frontCounts_.click, 0);
    Frames(1);
    EXPECT_EQ(frontCounts_.click, 1);
}

}  // namespace
