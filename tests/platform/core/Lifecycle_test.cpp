/*
 * Pins down when component hooks run, how objects and components are destroyed and found, and how
 * engine systems are looked up. The helper components append "<label>.<hook>" to one shared event
 * list, which the tests clear at chosen moments and compare with the exact sequence they expect.
 * Time moves when a test runs frames, so whatever is in the list before a frame was logged
 * directly by the call that caused it. The last test takes the engine itself down to watch lookups
 * during teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Kept outside the components so that hooks logged while an object is being destroyed can still be
// read after it is gone.
std::vector<std::string> g_events;

// Records every hook it receives as "<label>.<hook>".
class Recorder : public Component {
  public:
    std::string label = "r";
    int fixedSteps = 0, updates = 0;

  protected:
    void Awake() override { g_events.push_back(label + ".Awake"); }
    void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
    void Start() override { g_events.push_back(label + ".Start"); }
    void FixedUpdate() override {
        ++fixedSteps;
        g_events.push_back(label + ".FixedUpdate");
    }
    void Update() override {
        ++updates;
        g_events.push_back(label + ".Update");
    }
    void LateUpdate() override { g_events.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
};

// Per-frame hooks reached in the other ways a class can have them: privately, or from a base.
class LateOnly : public Component {
  public:
    std::string label = "late";

  private:
    void LateUpdate() override { g_events.push_back(label + ".LateUpdate"); }
};
class UpdateBase : public Component {
  public:
    std::string label = "base";

  protected:
    void Update() override { g_events.push_back(label + ".Update"); }
};
class InheritsUpdate : public UpdateBase {};
class Silent : public Component {};

// Claims the single-instance slot in Awake, so a second one is detected as soon as it wakes. The
// start count shows whether the rightful holder went on to take part in frames.
class Manager : public Component {
  public:
    int starts = 0;

  protected:
    void Awake() override { SingleInstance<Manager>::Claim(this); }
    void Start() override { ++starts; }
};

class LifecycleTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base set-up, so a test starts from an empty list whatever was logged
        // before.
        g_events.clear();
    }
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the next
    // frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_events.clear();
    engine().Frame(0.02);  // exactly one fixed step
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, FrameHooksReachEveryOverrideInAwakeOrder) {
    auto label = [](auto* c, const char* text) {
        c->label = text;
        return c;
    };
    // The labels are set after AddComponent returns, when Awake and OnEnable have already been
    // logged under the default names. Clearing the list below drops those entries.
    auto* a = label(GameObject::Create("a")->AddComponent<Recorder>(), "a");
    label(GameObject::Create("b")->AddComponent<InheritsUpdate>(), "b");
    GameObject::Create("c")->AddComponent<Silent>();
    label(GameObject::Create("d")->AddComponent<LateOnly>(), "d");
    auto* e = label(GameObject::Create("e")->AddComponent<Recorder>(), "e");
    g_events.clear();
    engine().Frame(0.02);
    // Each stage runs through all the components before the next stage begins, and within a stage
    // the order is that of waking. The silent component adds nothing, and those that override a
    // single hook appear in that stage alone.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Start", "e.Start", "a.FixedUpdate", "e.FixedUpdate",
                                                  "a.Update", "b.Update", "e.Update", "a.LateUpdate",
                                                  "d.LateUpdate", "e.LateUpdate"}));

    // A disabled component sits out; a destroyed one still has the frame it was destroyed in.
    a->SetEnabled(false);
    Destroy(e);
    g_events.clear();
    engine().Frame(0.02);
    // The disabled component's OnDisable is missing here because it was logged inside SetEnabled,
    // before the list was cleared. The destroyed one gets its closing hooks after the last
    // LateUpdate.
    EXPECT_EQ(g_events, (std::vector<std::string>{"e.FixedUpdate", "b.Update", "e.Update", "d.LateUpdate",
                                                  "e.LateUpdate", "e.OnDisable", "e.OnDestroy"}));

    // Long after (the walk lists are tidied now and then), a newcomer still comes last.
    Frames(120);
    g_events.clear();
    a->SetEnabled(true);
    label(GameObject::Create("f")->AddComponent<LateOnly>(), "f");
    engine().Frame(0.02);
    // Enabling logs OnEnable at once, and Start does not come a second time. The re-enabled
    // component takes its old place ahead of the others instead of joining at the end.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.OnEnable", "a.FixedUpdate", "a.Update", "b.Update",
                                                  "a.LateUpdate", "d.LateUpdate", "f.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsPerFrameFollowGameTime) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    // The cases all cover one second of game time, for example 20 frames of 0.05 s or 100 of 0.01
    // s. With a fixed step of 0.02 s that makes 50 steps, however the second is cut up.
    struct Case {
        double frameTime;
        int frames;
        int expectedSteps;
    };
    // 1/60 s frames: 50 steps a second; 0.05 s frames: 2 or 3 a frame; 0.1 s: 5 a frame.
    for (Case c : {Case{1.0 / 60.0, 60, 50}, Case{0.05, 20, 50}, Case{0.1, 10, 50}, Case{0.01, 100, 50}}) {
        int before = r->fixedSteps;
        for (int i = 0; i < c.frames; ++i) engine().Frame(c.frameTime);
        // One step of slack, because time left over from one case can carry into the next and
        // rounding can move a step across the boundary.
        EXPECT_NEAR(r->fixedSteps - before, c.expectedSteps, 1) << "frame time " << c.frameTime;
    }
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsAndGameTime) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    Frames(10);
    double t = Time::time();
    int steps = r->fixedSteps, updates = r->updates;
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(r->fixedSteps, steps);
    EXPECT_EQ(r->updates, updates + 30);  // frames still run
    EXPECT_DOUBLE_EQ(Time::time(), t);
    // Real time must go on through the pause, unlike the game time checked above.
    EXPECT_GT(Time::realtimeSinceStartup(), 30.0 / 60.0);
    Time::SetTimeScale(1);
    Frames(3);
    // Fixed steps pick up again once the scale is back to one.
    EXPECT_GT(r->fixedSteps, steps);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForAwakeUntilActivated) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    parent->SetActive(false);
    // The component lands on an object that is inactive through its parent, so not even Awake runs
    // yet.
    auto* r = child->AddComponent<Recorder>();
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    Frames(2);
    EXPECT_EQ(r->updates, 0);
    parent->SetActive(true);
    // Activating the parent reaches down to the child and wakes the component within the call. No
    // frame has run since, so Start is absent.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_events.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(LifecycleTest, ConstructionScopeDelaysAwakeUntilFieldsAreSet) {
    Recorder* r = nullptr;
    {
        // Awake is held back while the scope is open and runs as it closes. Without it, the events
        // would carry the default label "r", since AddComponent would wake the component before
        // the next line.
        ConstructionScope scope;
        r = GameObject::Create("built")->AddComponent<Recorder>();
        r->label = "configured";
        EXPECT_TRUE(g_events.empty());
    }
    EXPECT_EQ(g_events, (std::vector<std::string>{"configured.Awake", "configured.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadEmpty) {
    GameObject* go = GameObject::Create("doomed");
    GameObject* child = GameObject::Create("child", &go->transform());
    // The refs go empty once their targets are destroyed, which lets the test ask about them
    // afterwards. The raw pointers must not be followed after the frame below.
    Ref<Recorder> ref = go->AddComponent<Recorder>();
    Ref<GameObject> childRef = child;
    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frames(1);
    EXPECT_FALSE(ref);
    // The child was never destroyed by name; it goes with its parent.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(g_events.back(), "r.OnDestroy");
    EXPECT_EQ(GameObject::Find("doomed"), nullptr);
}

TEST_F(LifecycleTest, DestroyWithADelayWaitsForGameTime) {
    Ref<GameObject> go = GameObject::Create("later");
    Destroy(go.get(), 0.5f);
    // 0.4 s is short of the 0.5 s delay; the further 0.2 s brings the total to 0.6 s and past it.
    Seconds(0.4);
    EXPECT_TRUE(go);
    Seconds(0.2);
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("keep");
    auto* r = go->AddComponent<Recorder>();
    Destroy(r);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
}

TEST_F(LifecycleTest, SecondSingleInstanceRemovesItself) {
    Ref<GameObject> first = GameObject::Create("m1");
    first->AddComponent<Manager>();
    Ref<GameObject> second = GameObject::Create("m2");
    // The slot is already taken when this one wakes, so its object is marked for destruction. It
    // still exists until the frame ends, which is why a child can be created under it below.
    second->AddComponent<Manager>();
    // The copy, and anything added on or under its doomed object, takes no further part.
    GameObject::Create("child", &second->transform())->AddComponent<Recorder>();
    Frames(1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    // The first manager started once and still holds the slot, so the failed claim did not disturb
    // it.
    EXPECT_EQ(first->GetComponent<Manager>()->starts, 1);
    EXPECT_TRUE(g_events.empty()) << g_events.front();
    EXPECT_EQ(&SingleInstance<Manager>::I()->gameObject(), first.get());
}

TEST_F(LifecycleTest, FindByNamePathAndTag) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* pause = GameObject::Create("Pause", &canvas->transform());
    GameObject* button = GameObject::Create("Button", &pause->transform());
    button->tag = "Player";
    // A partial path matches by its last names, so the root may be left out.
    EXPECT_EQ(GameObject::Find("Pause/Button"), button);
    EXPECT_EQ(GameObject::Find("Canvas/Pause/Button"), button);
    EXPECT_EQ(GameObject::Find("anvas/Pause/Button"), nullptr);  // a suffix ends at a name boundary
    EXPECT_EQ(GameObject::FindWithTag("Player"), button);
    EXPECT_EQ(button->Path(), "Canvas/Pause/Button");
    pause->SetActive(false);
    // Find passes over inactive objects, while the scene's own FindPath below still returns them.
    EXPECT_EQ(GameObject::Find("Pause/Button"), nullptr);
    EXPECT_EQ(engine::SceneManager::ActiveScene()->FindPath("Canvas/Pause/Button"), button);
}

namespace {
struct GroundSystem : EngineSystem {};
struct SkySystem : EngineSystem {
    int order() const override { return 1; }
};
// Asks for the sky on its way out, as a system tearing down may ask for a neighbour.
struct ClosingSystem : EngineSystem {
    // Must be set before the system is destroyed, because the destructor writes through it without
    // a check.
    bool* sawSky = nullptr;
    ~ClosingSystem() override { *sawSky = Engine::Get().FindSystem<SkySystem>() != nullptr; }
};
}  // namespace

TEST_F(LifecycleTest, SystemLookupsFollowTheSystemsThatComeAndGo) {
    // Asked before the system exists, so that a remembered "none" would show up in the lookup
    // after AddSystem.
    EXPECT_EQ(engine().FindSystem<GroundSystem>(), nullptr);
    auto ground = std::make_unique<GroundSystem>();
    GroundSystem* groundAt = ground.get();
    engine().AddSystem(std::move(ground));
    EXPECT_EQ(engine().FindSystem<GroundSystem>(), groundAt);  // not the "none" asked before

    // Added during a frame: found at once, though it joins the frame only from the next one.
    class AddsSky : public Component {
      public:
        SkySystem* seen = nullptr;

      protected:
        void Update() override {
            // System creates the system when there is none, and the lookup on the next line must
            // already see it in the same frame. Later calls return the existing one, as the test
            // checks after the frame.
            if (!Engine::Get().FindSystem<SkySystem>()) Engine::Get().System<SkySystem>();
            seen = Engine::Get().FindSystem<SkySystem>();
        }
    };
    auto* adder = GameObject::Create("adder")->AddComponent<AddsSky>();
    Frames(1);
    SkySystem* sky = engine().FindSystem<SkySystem>();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(adder->seen, sky);
    EXPECT_EQ(&engine().System<SkySystem>(), sky);

    // Systems go last-ordered first: the closing one (order 0) outlives the sky (order 1) and must
    // not be handed the sky it looked up earlier.
    bool sawSky = true;
    auto closing = std::make_unique<ClosingSystem>();
    closing->sawSky = &sawSky;
    engine().AddSystem(std::move(closing));
    // Looks the sky up once more right before teardown, so that a remembered pointer would be
    // there to go stale.
    EXPECT_EQ(engine().FindSystem<SkySystem>(), sky);
    // Destroys the engine while the test body still runs, so the flag the closing system writes to
    // is alive. The flag starts out true, so reading false also proves that the destructor ran.
    engine_.reset();
    EXPECT_FALSE(sawSky);
}
