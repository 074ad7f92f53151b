// Anchored rectangles land on the expected screen pixels at several window sizes, children lay
// out in their parent's rectangle, and hierarchy decides what is shown and what lies on top.
#include <glm/gtc/quaternion.hpp>

#include "platform/ui/CanvasGroup.h"
#include "support/UIFixture.h"

namespace {
using engine::Vec2;
using engine::ui::RectTransform;

// Edges run left, top, right, bottom with y growing downwards, so a valid result has x0 <= x1 and
// y0 <= y1. The tables below fill it by position.
struct PixelRect {
    float x0, y0, x1, y1;  // screen pixels, top-left origin
};

class LayoutTest : public testing_support::UITest {
  protected:
    // Lays out first, so anchors or screen sizes changed since the last call count. The canvas has
    // y up and the screen y down, so no corner can be taken as the top-left one; the minimum and
    // maximum over all four give the bounds, also for a scaled rectangle.
    PixelRect ScreenRect(RectTransform* rt) {
        ui().Layout();
        Vec2 c[4];
        rt->CanvasCorners(c);
        Vec2 lo = canvas().CanvasToScreen(c[0]), hi = lo;
        for (auto& p : c) {
            Vec2 s = canvas().CanvasToScreen(p);
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
        return {lo.x, lo.y, hi.x, hi.y};
    }
};

TEST_F(LayoutTest, AnchoredRectanglesLandWhereExpectedAtEachScreenSize) {
    // A: 100x50 box 20 units in from the top-right corner. B: bottom-left, half the width, 80
    // high, 10 units in. C: stretched with 40/30 insets. D: 200x100 in C's centre, scaled 0.5.
    struct Case {
        int w, h;
        PixelRect a, b, c, d;
    };
    const float s = 0.721688f;  // sqrt(800/1280 * 600/720): width and height blended halfway
    // At 1920x1080 the scale is 1.5, so A's right edge is 1920 - 20 * 1.5 = 1890 and its left edge
    // 1920 - 120 * 1.5 = 1740. In the 800x600 row B is exactly 400 pixels wide, because half the
    // canvas is half the screen at any scale; only its offsets and height carry s.
    const Case cases[] = {
        {1280, 720, {1160, 20, 1260, 70}, {10, 630, 650, 710}, {40, 30, 1240, 690}, {590, 335, 690, 385}},
        {1920,
         1080,
         {1740, 30, 1890, 105},
         {15, 945, 975, 1065},
         {60, 45, 1860, 1035},
         {885, 502.5f, 1035, 577.5f}},
        {800,
         600,
         {800 - 120 * s, 20 * s, 800 - 20 * s, 70 * s},
         {10 * s, 600 - 90 * s, 400 + 10 * s, 600 - 10 * s},
         {40 * s, 30 * s, 800 - 40 * s, 600 - 30 * s},
         {400 - 50 * s, 300 - 25 * s, 400 + 50 * s, 300 + 25 * s}},
    };
    auto* a = RectTransform::Create("A", &root());
    a->Place({1, 1}, {-20, -20}, {100, 50});
    auto* b = RectTransform::Create("B", &root());
    // The anchors lie apart in x and together in y, so sizeDelta.x is added to the anchored half
    // width, here 0, while sizeDelta.y is the whole height. With the pivot in the bottom-left
    // corner, anchoredPosition is that corner's offset from the screen's.
    b->anchorMin = {0, 0};
    b->anchorMax = {0.5f, 0};
    b->pivot = {0, 0};
    b->sizeDelta = {0, 80};
    b->anchoredPosition = {10, 10};
    auto* c = RectTransform::Create("C", &root());
    c->Stretch(40, 30, 40, 30);
    auto* d = RectTransform::Create("D", c);
    d->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    // The scale works about the pivot in the middle, so 200x100 becomes 100x50 around (640, 360):
    // 590 to 690 across and 335 to 385 down.
    d->transform().SetLocalScale({0.5f, 0.5f, 1});

    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
        SetScreen(k.w, k.h);
        std::pair<RectTransform*, PixelRect> checks[] = {{a, k.a}, {b, k.b}, {c, k.c}, {d, k.d}};
        for (auto& [rt, want] : checks) {
            SCOPED_TRACE(rt->gameObject().name);
            PixelRect got = ScreenRect(rt);
            EXPECT_NEAR(got.x0, want.x0, 0.05f);
            EXPECT_NEAR(got.y0, want.y0, 0.05f);
            EXPECT_NEAR(got.x1, want.x1, 0.05f);
            EXPECT_NEAR(got.y1, want.y1, 0.05f);
        }
    }
}

// With the match at 1 only the height sets the scale, so the width follows the aspect ratio:
// 800x600 gives 960 units, 2340x1080 gives 1560.
TEST_F(LayoutTest, MatchingTheHeightKeepsSevenHundredTwentyUnitsTall) {
    canvas().matchWidthOrHeight = 1;
    for (auto [w, h] : {std::pair{800, 600}, std::pair{2340, 1080}, std::pair{1280, 720}}) {
        SetScreen(w, h);
        EXPECT_NEAR(canvas().size().y, 720.0f, 1e-3f);
        EXPECT_NEAR(canvas().size().x, 720.0f * w / h, 1e-2f);
    }
}

// Local points are measured from the pivot, so {200, 0} is the right end of the bar. Moving the
// pivot after Place puts the left end on the canvas centre, and a quarter turn points the bar
// straight up, its tip at 360 + 200. The point (780, 360) is then 140 units to the side of a bar
// only 20 units wide on either side.
TEST_F(LayoutTest, PivotAndRotationTurnAboutThePivot) {
    auto* r = RectTransform::Create("R", &root());
    r->Place({0.5f, 0.5f}, {0, 0}, {200, 40});
    r->pivot = {0, 0.5f};  // turning about the left end, like a gauge needle
    r->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), engine::Vec3(0, 0, 1)));
    ui().Layout();
    Vec2 tip = r->LocalToCanvas({200, 0});
    EXPECT_NEAR(tip.x, 640, 1e-3f);
    EXPECT_NEAR(tip.y, 360 + 200, 1e-3f);
    EXPECT_TRUE(r->ContainsCanvasPoint({640, 500}));
    EXPECT_FALSE(r->ContainsCanvasPoint({780, 360}));  // where it lay before turning
}

TEST_F(LayoutTest, HiddenBranchesAreNeitherDrawnNorHitAndLaterSiblingsLieOnTop) {
    auto* back = Box("Back", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300}, {1, 0, 0, 1});
    auto* front = Box("Front", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 1, 0, 1});
    auto* child = Box("Child", front->rectTransform(), {0.5f, 0.5f}, {0, 0}, {50, 50}, {0, 0, 1, 1});
    Vec2 centre = canvas().CanvasToScreen({640, 360});
    // 120 units right of the centre is outside Front, which reaches 50, and inside Back, which
    // reaches 150. The 12 vertices checked below are three boxes of four.
    Vec2 edge = canvas().CanvasToScreen({640 + 120, 360});

    ui().BuildMesh();
    EXPECT_EQ(ui().Raycast(centre), &child->gameObject());
    EXPECT_EQ(ui().Raycast(edge), &back->gameObject());
    ASSERT_EQ(ui().mesh().vertices().size(), 12u);
    EXPECT_EQ(ui().mesh().vertices().back().color, engine::Vec4(0, 0, 1, 1));  // drawn last: on top

    // Only Front is switched off, yet Child must go with it, leaving Back's four vertices and
    // letting the pointer through to Back.
    front->gameObject().SetActive(false);
    ui().BuildMesh();
    EXPECT_EQ(ui().Raycast(centre), &back->gameObject());
    EXPECT_EQ(ui().mesh().vertices().size(), 4u);

    front->gameObject().SetActive(true);
    front->gameObject().AddComponent<engine::ui::CanvasGroup>()->alpha = 0.5f;
    ui().BuildMesh();
    EXPECT_FLOAT_EQ(ui().mesh().vertices().back().color.w, 0.5f);  // the group fades its children

    canvas().gameObject().SetActive(false);
    ui().BuildMesh();
    EXPECT_TRUE(ui().mesh().vertices().empty());
    EXPECT_EQ(ui().Raycast(centre), nullptr);
}

TEST_F(LayoutTest, HigherSortingOrderCanvasTakesThePointerFirst) {
    auto* low = Box("Low", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* top = engine::ui::Canvas::Create("Top");
    top->sortingOrder = 5;
    auto* high = Box("High", &top->rectTransform(), {0.5f, 0.5f}, {0, 0}, {200, 200});
    ui().Layout();
    Vec2 centre = canvas().CanvasToScreen({640, 360});
    EXPECT_EQ(ui().Raycast(centre), &high->gameObject());
    // The boxes cover each other exactly, so nothing but the order can pick the winner. Dropping
    // Top below the other canvas shows that the number decides, not which canvas was created last.
    top->sortingOrder = -5;
    ui().Layout();
    EXPECT_EQ(ui().Raycast(centre), &low->gameObject());
}

}  // namespace
