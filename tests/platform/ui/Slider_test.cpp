// Dragging a slider sets its value inside the range; the fill follows the value.
#include "support/UIFixture.h"

namespace {
using engine::Vec2;
using engine::ui::Slider;

// Holds one slider with a fill and records each value it announces, in order, so tests can check
// the events as well as the value.
class SliderTest : public testing_support::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        // 400 units wide around the centre: x 440..840, y 340..380.
        auto* img = Box("Slider", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 40}, {0.2f, 0.2f, 0.2f, 1});
        slider_ = img->gameObject().AddComponent<Slider>();
        fill_ = engine::ui::RectTransform::Create("Fill", img->rectTransform());
        fill_->Stretch();
        // The fill lies over the slider's own image; as a pointer target it would be hit in its
        // place.
        fill_->gameObject().AddComponent<engine::ui::Image>()->raycastTarget = false;
        slider_->fillRect = fill_;
        slider_->onValueChanged.AddListener([this](float v) { changes_.push_back(v); });
    }
    // The first x is the press, the rest are moves, and the release is at the last one; a single x
    // presses and releases on the spot. The list must not be empty. A frame after each step lets
    // the UI see them one by one.
    void Drag(std::initializer_list<float> xs) {
        auto it = xs.begin();
        Down({*it, 360});
        Frames(1);
        for (++it; it != xs.end(); ++it) {
            Move({*it, 365});
            Frames(1);
        }
        Up({*(xs.end() - 1), 365});
        Frames(1);
    }
    Slider* slider_;
    engine::ui::RectTransform* fill_;
    std::vector<float> changes_;
};

TEST_F(SliderTest, DragSetsTheValueWithinTheRange) {
    struct Case {
        const char* name;
        float min, max;
        bool whole;
        Slider::Direction direction;
        std::initializer_list<float> xs;
        float expected;
    };
    // Expected is min + (x - 440) / 400 * (max - min), held within the range. So 655 on 0 to 10
    // gives 5.375, rounded to 5, and 820 on 0 to 1 gives 0.95. Right to left, 540 counts as 1 -
    // 0.25.
    const Case cases[] = {
        {"press a quarter along", 0, 1, false, Slider::Direction::LeftToRight, {540}, 0.25f},
        {"drag to three quarters", 0, 1, false, Slider::Direction::LeftToRight, {540, 600, 740}, 0.75f},
        {"drag past the right end", 0, 5, false, Slider::Direction::LeftToRight, {640, 1200}, 5.0f},
        {"drag past the left end", 2, 4, false, Slider::Direction::LeftToRight, {640, 10}, 2.0f},
        {"whole numbers round", 0, 10, true, Slider::Direction::LeftToRight, {640, 655}, 5.0f},
        {"right to left reads from the right", 0, 1, false, Slider::Direction::RightToLeft, {540}, 0.75f},
        {"a drag that leaves the slider keeps steering it",
         0,
         1,
         false,
         Slider::Direction::LeftToRight,
         {640, 700, 820},
         0.95f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider_->minValue = c.min;
        slider_->maxValue = c.max;
        slider_->wholeNumbers = c.whole;
        slider_->direction = c.direction;
        // Puts the value inside the new range without an event, so nothing carries over from the
        // case before.
        slider_->SetValueWithoutNotify(c.min);
        Drag(c.xs);
        EXPECT_NEAR(slider_->value(), c.expected, 1e-4f);
        EXPECT_GE(slider_->value(), c.min);
        EXPECT_LE(slider_->value(), c.max);
    }
}

TEST_F(SliderTest, GaugesIgnoreThePointerAndTheFillFollowsTheValue) {
    slider_->interactable = false;
    slider_->SetRange(0, 20);  // a fuel gauge of 20 seconds
    slider_->SetValue(5);
    // If the slider took the pointer, this would set 360 / 400 * 20 = 18.
    Drag({800});
    EXPECT_FLOAT_EQ(slider_->value(), 5);
    ui().Layout();
    EXPECT_FLOAT_EQ(fill_->anchorMax.x, 0.25f);
    EXPECT_NEAR(fill_->rect().size().x, 100, 1e-3f);

    slider_->SetValue(50);  // out of range values are held at the ends
    EXPECT_FLOAT_EQ(slider_->value(), 20);
    slider_->SetRange(0, 10);  // a smaller tank keeps the value inside
    EXPECT_FLOAT_EQ(slider_->value(), 10);
    slider_->SetValue(10);  // no change, no event
    // 5 was set directly, 20 is 50 after clamping, and 10 came from the smaller range. The first
    // SetRange adds nothing, as the starting value already fitted.
    EXPECT_EQ(changes_, (std::vector<float>{5, 20, 10}));
}

TEST_F(SliderTest, ScriptedDragFromTheCentreMovesTheValue) {
    slider_->SetValueWithoutNotify(0);
    ASSERT_TRUE(ui().Drag(&slider_->gameObject(), {100, 0}));
    Frames(1);
    EXPECT_NEAR(slider_->value(), 0.75f, 1e-4f);  // the centre is half way; 100 of 400 units more
    // A lower bound, since the number of steps in a scripted drag is not part of what is tested.
    EXPECT_GE(changes_.size(), 2u);               // the press, then each step of the drag
}

}  // namespace
