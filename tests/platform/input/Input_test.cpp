// Keys held, pressed and released by frame; taps; pointers; tilt emulated with a ramp in units of
// gravity; focus loss releasing everything; and the SDL event pump in a windowed (non-headless) run.
#include <SDL.h>

#include <cmath>

#include "platform/core/Lifecycle.h"
#include "platform/input/Input.h"
#include "support/UIFixture.h"

namespace {
using engine::Input;
using engine::Vec2;

class InputTest : public testing_support::EngineTest {
  protected:
    // The base class sets up first, and the log echo is turned off afterwards to keep the test
    // output quiet.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetEcho(false);
    }
};

// Traces one key through four frames: pressed and held, held only, released, then nothing. The
// down and up answers last a single frame each, while the held answer spans the frames between
// them. Names and scancodes are mixed on purpose, as both must refer to the same key. Each pass
// ends with the key fully let go, so the next key starts clean.
TEST_F(InputTest, KeysAreHeldPressedAndReleasedByFrame) {
    struct Case {
        const char* name;
        SDL_Scancode code;
    };
    for (const Case& c : {Case{"A", SDL_SCANCODE_A}, Case{"Left", SDL_SCANCODE_LEFT},
                          Case{"Space", SDL_SCANCODE_SPACE}, Case{"Escape", SDL_SCANCODE_ESCAPE}}) {
        SCOPED_TRACE(c.name);
        Input::InjectKeyDown(c.name);
        EXPECT_FALSE(Input::GetKey(c.name));  // lands at the next input stage
        Frames(1);
        EXPECT_TRUE(Input::GetKey(c.name));
        EXPECT_TRUE(Input::GetKeyDown(c.code));
        EXPECT_FALSE(Input::GetKeyUp(c.name));
        Frames(1);
        EXPECT_TRUE(Input::GetKey(c.code));
        EXPECT_FALSE(Input::GetKeyDown(c.name));
        Input::InjectKeyUp(c.code);
        Frames(1);
        EXPECT_FALSE(Input::GetKey(c.name));
        EXPECT_TRUE(Input::GetKeyUp(c.name));
        Frames(1);
        EXPECT_FALSE(Input::GetKeyUp(c.name));
    }
    // An unknown name answers false and leaves a log line, so a misspelt key can be found.
    EXPECT_FALSE(Input::GetKey("NoSuchKey"));
    EXPECT_TRUE(engine::Log::Contains("no key is called \"NoSuchKey\""));
}

// A tap queues both halves at once, yet they must land in different frames. If both landed in one
// frame, code that asks whether the key is held would never see it.
TEST_F(InputTest, TapHoldsAKeyForExactlyOneFrame) {
    Input::InjectKeyTap("S");
    Frames(1);
    EXPECT_TRUE(Input::GetKey("S"));
    EXPECT_TRUE(Input::GetKeyDown("S"));
    Frames(1);
    EXPECT_FALSE(Input::GetKey("S"));
    EXPECT_TRUE(Input::GetKeyUp("S"));
}

// Injects during the input stage, as the automation script runner does.
struct Injector : engine::EngineSystem {
    void PollInput() override {
        if (inject) Input::InjectKeyDown("W");
        // The flag is cleared on each poll, so setting it once gives one key press.
        inject = false;
    }
    bool inject = false;
};
struct KeyWatcher : engine::Component {
    // The press is visible for one frame only and the test looks after that frame has ended, so
    // the result is latched here.
    void Update() override { sawDown = sawDown || Input::GetKeyDown("W"); }
    bool sawDown = false;
};

// An injection from the test body waits for the next input stage, but one made by a system during
// that stage must not slip a frame. The frame count moves by exactly one, so the press was made
// and seen in the same frame.
TEST_F(InputTest, StepsInjectedDuringTheInputStageLandInThatFrame) {
    auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
    auto& injector = engine().System<Injector>();
    Frames(1);
    injector.inject = true;
    long long frame = engine::Time::frameCount();
    Frames(1);
    EXPECT_TRUE(watcher->sawDown);
    EXPECT_EQ(engine::Time::frameCount(), frame + 1);
}

// Events keep the order they were injected in, across pointers. A pointer's press position stays
// where it went down, (100, 200), while its position follows the move to (120, 210).
TEST_F(InputTest, PointerEventsArriveInOrderWithTheirPointers) {
    Input::InjectPointerDown(1, {100, 200});
    Input::InjectPointerDown(2, {900, 600});
    Input::InjectPointerMove(1, {120, 210});
    Frames(1);
    const auto& ev = Input::pointerEvents();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].type, engine::PointerEvent::Type::Down);
    EXPECT_EQ(ev[2].type, engine::PointerEvent::Type::Move);
    EXPECT_EQ(ev[2].pointerId, 1);
    ASSERT_EQ(Input::pointers().size(), 2u);
    EXPECT_EQ(Input::GetPointer(1)->pressPosition, Vec2(100, 200));
    EXPECT_EQ(Input::GetPointer(1)->position, Vec2(120, 210));
    Input::InjectPointerMove(1, {120, 210});  // no movement, no event
    Input::InjectPointerUp(2, {905, 600});    // lifted elsewhere: a last move, then the release
    Frames(1);
    // Two events, not three: the move of pointer 1 to where it already was adds nothing, and the
    // release of pointer 2 five pixels away becomes a Move followed by an Up.
    ASSERT_EQ(Input::pointerEvents().size(), 2u);
    EXPECT_EQ(Input::pointerEvents()[0].type, engine::PointerEvent::Type::Move);
    EXPECT_EQ(Input::pointerEvents()[1].type, engine::PointerEvent::Type::Up);
    EXPECT_EQ(Input::pointers().size(), 1u);
    Input::InjectPointerMove(7, {1, 1});  // a pointer that is not down is ignored
    Frames(1);
    EXPECT_TRUE(Input::pointerEvents().empty());
}

// Upright, the reading is (0, -1), one unit straight down. A held key leans it sideways over
// kTiltRampSeconds, and the vector keeps length 1, so the downward part shrinks as the sideways
// part grows.
TEST_F(InputTest, TiltIsEmulatedFromKeysWithAShortRampInUnitsOfGravity) {
    struct Case {
        const char* key;
        float sign;
    };
    for (const Case& c : {Case{"D", 1}, Case{"Right", 1}, Case{"A", -1}, Case{"Left", -1}}) {
        SCOPED_TRACE(c.key);
        EXPECT_NEAR(Input::acceleration().x, 0, 1e-6f);
        EXPECT_NEAR(Input::acceleration().y, -1, 1e-6f);
        Input::InjectKeyDown(c.key);
        Seconds(Input::kTiltRampSeconds / 2);
        // The tolerance is wider here because the value is still moving at the half-way point.
        EXPECT_NEAR(Input::acceleration().x, c.sign * Input::kEmulatedTilt / 2, 0.04f);
        Seconds(Input::kTiltRampSeconds);
        engine::Vec3 g = Input::acceleration();
        EXPECT_NEAR(g.x, c.sign * Input::kEmulatedTilt, 1e-5f);  // a 30° lean: steering of about 1
        EXPECT_NEAR(glm::length(g), 1, 1e-5f);
        Input::InjectKeyUp(c.key);
        // Waits out the whole ramp back and a little more, since the next pass begins by checking
        // that the tilt is level.
        Seconds(Input::kTiltRampSeconds + 0.05);
        EXPECT_NEAR(Input::acceleration().x, 0, 1e-6f);
    }
    Input::InjectKeyDown("A");
    Input::InjectKeyDown("D");
    Seconds(0.5);
    EXPECT_NEAR(Input::acceleration().x, 0, 1e-6f);  // both ways at once cancel out
}

TEST_F(InputTest, InjectedTiltOverridesTheKeysUntilCleared) {
    Input::InjectTilt(0.8f);
    Input::InjectKeyDown("A");
    Seconds(0.5);
    EXPECT_NEAR(Input::acceleration().x, 0.8f, 1e-6f);
    EXPECT_NEAR(glm::length(Input::acceleration()), 1, 1e-5f);
    Input::ClearInjectedTilt();
    EXPECT_NEAR(Input::acceleration().x, -Input::kEmulatedTilt, 1e-5f);
    // With no devices attached, the queries answer false or zero instead of failing.
    EXPECT_FALSE(Input::hasAccelerometer());
    EXPECT_FALSE(Input::gamepadConnected());
    EXPECT_EQ(Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX), 0.0f);
}

// Letting go must reach the button as one release, not just empty the pointer list, or a control
// that waits for onRelease would stay pressed.
TEST_F(InputTest, ReleasingEverythingLetsHeldButtonsGo) {
    auto* canvas = engine::ui::Canvas::Create("Canvas");
    auto* rt = engine::ui::RectTransform::Create("Left", &canvas->rectTransform());
    rt->Place({0, 0}, {0, 0}, {200, 200});
    rt->gameObject().AddComponent<engine::ui::Image>();
    auto* button = rt->gameObject().AddComponent<engine::ui::Button>();
    int releases = 0;
    button->onRelease.AddListener([&] { ++releases; });
    Input::InjectKeyDown("D");
    Input::InjectPointerDown(1, {100, 620});
    Seconds(0.3);
    ASSERT_TRUE(button->pressed());
    Input::ReleaseAll();
    Frames(1);
    EXPECT_FALSE(Input::GetKey("D"));
    EXPECT_TRUE(Input::pointers().empty());
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(button->pressed());
    // An ordinary key release takes a ramp to level out; here one frame is enough.
    EXPECT_NEAR(Input::acceleration().x, 0, 1e-6f);  // no lean left over either
}

// A windowed run reads SDL's event queue (no window needed for the queue itself).
class InputPumpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::EngineConfig config;
        // Without headless, Input takes its events from SDL's queue, which is what these tests
        // feed.
        config.headless = false;
        engine_ = std::make_unique<engine::Engine>(config);
        // Touch positions arrive as fractions of the screen, so a fixed size of 1000 by 500 makes
        // the expected pixels certain.
        engine_->System<Input>().SetScreenSizeOverride(1000, 500);
    }
    void TearDown() override { engine_.reset(); }
    // SDL copies the event into its queue, so the caller may change and push the same object
    // again. A result of 1 means it was queued; 0 means a filter dropped it.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Frame() { engine_->Frame(1.0 / 60); }
    static SDL_Event Key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        return e;
    }
    // The coordinates run from 0 to 1 across the screen, not in pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    std::unique_ptr<engine::Engine> engine_;
};

// Finger ids from SDL are mapped to small pointer numbers: 77 becomes 1 and 78 becomes 2. When 77
// lifts, number 1 is free again and finger 79 takes it, at (500, 250).
TEST_F(InputPumpTest, SdlEventsBecomeKeysPointersAndQuit) {
    std::vector<Uint32> seen;
    int id = Input::AddEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Push(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.9f));
    Push(Finger(SDL_FINGERDOWN, 78, 0.9f, 0.9f));
    SDL_Event fake{};  // the mouse SDL makes up from a touch is not a second pointer
    fake.type = SDL_MOUSEBUTTONDOWN;
    fake.button.which = SDL_TOUCH_MOUSEID;
    fake.button.button = SDL_BUTTON_LEFT;
    Push(fake);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("W"));
    ASSERT_EQ(Input::pointers().size(), 2u);
    EXPECT_EQ(Input::GetPointer(1)->position, Vec2(100, 450));  // normalised touch → screen pixels
    EXPECT_EQ(Input::GetPointer(2)->position, Vec2(900, 450));
    // The listener gets the made-up mouse event too, although it creates no pointer: four events
    // seen, two pointers down.
    EXPECT_EQ(seen.size(), 4u);

    Push(Finger(SDL_FINGERUP, 77, 0.1f, 0.9f));
    Push(Finger(SDL_FINGERDOWN, 79, 0.5f, 0.5f));  // a new finger takes the free number
    Frame();
    ASSERT_EQ(Input::pointers().size(), 2u);
    EXPECT_NE(Input::GetPointer(1), nullptr);
    EXPECT_EQ(Input::GetPointer(1)->position, Vec2(500, 250));

    // Losing focus counts as letting go of everything, so the key reports a release in that frame
    // and both pointers are gone.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    Frame();
    EXPECT_FALSE(Input::GetKey("W"));
    EXPECT_TRUE(Input::GetKeyUp("W"));
    EXPECT_TRUE(Input::pointers().empty());

    // The quit request still gets through, because Input handles it whether or not somebody
    // listens. The count is four, then two fingers and one focus change, which makes seven.
    Input::RemoveEventListener(id);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    EXPECT_TRUE(engine_->quitRequested());
    EXPECT_EQ(seen.size(), 7u);  // nothing after the listener left
}

}  // namespace

// The platform's application events reach the game: focus at the next frame, going to the
// background at once (a phone may end the app right after telling it).
TEST_F(InputPumpTest, FocusAndBackgroundBecomeAppEvents) {
    std::vector<engine::AppEvent> events;
    const int id = engine::Lifecycle::Subscribe([&](engine::AppEvent e) { events.push_back(e); });
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Frame();
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    // The subscriber must be called from within the push itself. The same event stays queued for
    // the next frame, which releases held keys but must not report it again.
    Push(background);
    ASSERT_EQ(events.size(), 1u);  // before any frame polled it
    EXPECT_EQ(events[0], engine::AppEvent::WillEnterBackground);
    EXPECT_TRUE(engine::Lifecycle::inBackground());
    Frame();
    EXPECT_FALSE(Input::GetKey("W"));  // nothing stays held while away
    EXPECT_EQ(events.size(), 1u);      // and the poll does not raise it twice
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    Push(foreground);
    // Coming back is also noticed at the push, before a frame runs.
    EXPECT_FALSE(engine::Lifecycle::inBackground());
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(focus);
    Frame();
    // The whole list is compared, so order and duplicates both count: the two background events
    // first, then the focus changes in the order they were pushed.
    EXPECT_EQ(events, (std::vector<engine::AppEvent>{
                          engine::AppEvent::WillEnterBackground, engine::AppEvent::DidEnterForeground,
                          engine::AppEvent::FocusLost, engine::AppEvent::FocusGained}));
    // The callback refers to a local vector, so it must not outlive this test.
    engine::Lifecycle::Unsubscribe(id);
}
