#pragma once
// The frame, in order:
//  1. input events (systems' PollInput);
//  2. fixed steps at 50 Hz, as many as game time has advanced: every component's FixedUpdate,
//     then the systems' PhysicsStep (the physics step, then trigger and collision callbacks),
//     then routines waiting for a fixed step;
//  3. every component's Update; then routines waiting for a frame, seconds or a condition;
//  4. LateUpdate; then the systems' AfterLateUpdate (audio listener, UI layout...);
//  5. the systems' Render (skipped when headless), then routines waiting for the end of the frame;
//  6. deferred destruction; a finished scene load replaces the active scene.
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/routine/RoutineScheduler.h"

namespace engine {

class Component;
class GameObject;
class Scene;

// A piece of the engine that takes part in the frame (physics, rendering, audio, input...).
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void PollInput() {}
    virtual void PhysicsStep(float /*fixedDelta*/) {}
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    // Called once the frame is finished (after destruction and scene replacement).
    virtual void EndFrame() {}
    // Called before a scene's objects are destroyed.
    virtual void SceneUnloading(Scene&) {}
    // Lower runs first within each stage.
    virtual int order() const { return 0; }
};

struct EngineConfig {
    bool headless = false;
    double headlessFrameTime = 1.0 / 60.0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;  // a long hitch runs at most this much game time
};

// While a scope is open (scene builders, asset factories and Instantiate open one), new components
// wait with their Awake/OnEnable until the scope closes, so the code building an object can set its
// fields first — as if they had been set in an editor. Outside a scope, AddComponent awakes at once.
class ConstructionScope {
  public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();  // the running engine (one per process at a time)
    static Engine* TryGet();

    const EngineConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }

    // One frame of `realDelta` seconds.
    void Frame(double realDelta);
    // `count` frames of the headless frame time.
    void StepFrames(int count);
    // Runs frames until Quit (or maxFrames, when >= 0): fixed frame time when headless,
    // the real clock (times `speed`) otherwise.
    void Run(long long maxFrames = -1, double speed = 1.0);
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The system of type T, created and registered on first use.
    template <class T>
    T& System() {
        if (T* found = FindSystem<T>()) return *found;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSystem(std::move(owned));
        return ref;
    }
    // The first registered system of type T (or derived from it), or null. Systems are asked for
    // many times a frame and seldom added, so each type's answer is kept until the systems change.
    template <class T>
    T* FindSystem() const {
        static const std::size_t slot = nextSystemSlot_++;
        if (slot < systemLookups_.size() && systemLookups_[slot].known)
            return static_cast<T*>(systemLookups_[slot].found);
        T* found = nullptr;
        for (const auto* list : {&systems_, &newSystems_}) {
            for (auto& s : *list)
                if ((found = dynamic_cast<T*>(s.get()))) break;
            if (found) break;
        }
        if (slot >= systemLookups_.size()) systemLookups_.resize(slot + 1);
        systemLookups_[slot] = {found, true};
        return found;
    }
    // A system added during a frame takes part from the next frame on.
    void AddSystem(std::unique_ptr<EngineSystem> system);

    RoutineScheduler& routines() { return routines_; }

    // Timing state (read through engine::Time).
    struct Clock {
        double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
        long long frameCount = 0;
        bool inFixedStep = false;
        bool inFrame = false;  // between the start and the end of Frame()
        double fixedAccumulator = 0;
    };
    Clock& clock() { return clock_; }

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend void Destroy(Object*, float);
    friend class ConstructionScope;

    // A component's object became active (or the component was added or enabled): Awake/OnEnable.
    void Activate(Component* c);
    // The component was disabled or its object deactivated: OnDisable (routines end with the object).
    void Deactivate(Component* c, bool objectDeactivated);
    void Register(Component* c);
    void FlushPendingAwake();
    void RunPendingStarts();
    void FixedStep();
    void ProcessDestroyQueue(bool all);
    void DestroyNow(Object* object);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void FinishSceneLoad();
    void CompactHookLists();
    void RunFrameHook(std::size_t hook, void (Component::*call)());

    EngineConfig config_;
    Clock clock_;
    bool quitRequested_ = false;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::unique_ptr<EngineSystem>> newSystems_;  // added during the current frame
    void AdoptNewSystems();
    struct SystemLookup {
        void* found = nullptr;  // a T*, or null
        bool known = false;
    };
    mutable std::vector<SystemLookup> systemLookups_;  // by each system type's slot
    static inline std::atomic<std::size_t> nextSystemSlot_ = 0;
    // For each per-frame hook (Component::FrameHook), the awoken components whose class overrides
    // it, in the order they were awoken (null = destroyed since). The frame walks only these.
    std::array<std::vector<Component*>, 3> hookLists_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> pendingAwake_;
    int constructionDepth_ = 0;
    struct DestroyRequest {
        std::shared_ptr<Object*> target;
        double atTime;
    };
    std::vector<DestroyRequest> destroyQueue_;
    RoutineScheduler routines_;

  public:
    // Scene state (used by SceneManager and GameObject).
    struct Scenes;
    Scenes& scenes() { return *scenes_; }

  private:
    std::unique_ptr<Scenes> scenes_;
};

}  // namespace engine
