/*
 * Drives the game loop: Frame advances the clock, then runs input, fixed steps, updates, rendering
 * and deferred destruction over the systems and components. A component enters through Activate,
 * which awakes it, lists it under the hooks it overrides and queues its Start; RunFrameHook then
 * calls it only while it is enabled and started. Destroy merely queues a handle, and
 * ProcessDestroyQueue frees the target late in the frame, so an object outlives the hook that
 * destroys it. Get reads g_engine, so an Engine must exist before a ConstructionScope opens.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/assets/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/EngineScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineConfig config) : config_(config), scenes_(std::make_unique<Scenes>()) {
    if (g_engine) {
        Log::Error("A second engine was created while one is running");
        std::abort();
    }
    // Set after the member initialisers, so nothing that runs while scenes_ is being built may
    // call Get.
    g_engine = this;
    clock_.fixedDeltaTime = static_cast<float>(config_.fixedDeltaTime);
}

Engine::~Engine() {
    // Objects go first (their hooks may still talk to systems), then the systems.
    routines_.Clear();
    for (GameObject* root : scenes_->active->RootObjects()) DestroyGameObjectNow(root);
    for (GameObject* root : scenes_->keepAlive->RootObjects()) DestroyGameObjectNow(root);
    // OnDisable and OnDestroy hooks run by the loops above may have started new routines.
    routines_.Clear();
    // Systems still waiting in newSystems_ join the sorted list, so the loop below takes them down
    // in order too.
    AdoptNewSystems();
    // Last in order goes first: systems of order 0, 5 and 10 are destroyed as 10, 5, 0.
    while (!systems_.empty()) {
        systemLookups_.clear();  // a system going away may still ask for the others
        systems_.pop_back();
    }
    systemLookups_.clear();
    scenes_.reset();
    // What the content registered and the lines logged were this run's: a later engine must not
    // build a truck or a scene it never asked for, nor answer a log check with an old line.
    Assets::ForgetAll();
    SceneManager::ForgetAll();
    Log::Clear();
    // Cleared at the end so that hooks and system destructors run above can still call Get.
    g_engine = nullptr;
}

Engine& Engine::Get() {
    if (!g_engine) {
        Log::Error("The engine was used before it was created");
        std::abort();
    }
    return *g_engine;
}
Engine* Engine::TryGet() {
    return g_engine;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    // The frame walks systems_: while it runs, new systems wait until it ends.
    newSystems_.push_back(std::move(system));
    // A remembered null for this type would hide the new system. FindSystem also searches
    // newSystems_, so it can be found before it is adopted.
    systemLookups_.clear();
    if (!clock_.inFrame) AdoptNewSystems();
}

void Engine::AdoptNewSystems() {
    if (newSystems_.empty()) return;
    for (auto& s : newSystems_) systems_.push_back(std::move(s));
    newSystems_.clear();
    // Stable, so systems of equal order keep the sequence they were added in: adding a 0 to {0,
    // 10} puts it between them.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
    systemLookups_.clear();  // the first of a type may now be another one
}

// ---- lifecycle ----

ConstructionScope::ConstructionScope() {
    ++Engine::Get().constructionDepth_;
}
ConstructionScope::~ConstructionScope() {
    Engine& e = Engine::Get();
    // Scopes nest, and only the outermost one flushes. The depth is already 0 by then, so Activate
    // awakes the components instead of queueing them again.
    if (--e.constructionDepth_ == 0) e.FlushPendingAwake();
}

void Engine::FlushPendingAwake() {
    // By index: Awake may create more objects.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i].get();
        if (!c) continue;
        // Cleared before Activate, which returns early when the object is inactive; the component
        // can then be queued again later.
        c->queuedForAwake_ = false;
        Activate(c);
    }
    pendingAwake_.clear();
}

void Engine::Register(Component* c) {
    static_assert(std::tuple_size_v<decltype(hookLists_)> == Component::kFrameHookCount);
    for (std::size_t hook = 0; hook < Component::kFrameHookCount; ++hook) {
        // Bit n of the mask selects hook n: a mask of 5 (binary 101) joins lists 0 and 2.
        if (!(c->frameHooks_ & (1u << hook))) continue;
        c->hookIndex_[hook] = hookLists_[hook].size();
        hookLists_[hook].push_back(c);
    }
}

namespace {
// A component on its way out (or on an object on its way out) takes no further part in the game.
bool Doomed(const Component* c) {
    if (c->destroyRequested()) return true;
    // Destroy marks only the object it is given, so a doomed ancestor has to be looked for up the
    // parent chain.
    for (const Transform* t = &c->transform(); t; t = t->parent())
        if (t->gameObject().destroyRequested()) return true;
    return false;
}
}  // namespace

// Can be called repeatedly: awoken_ lets Awake run once in a lifetime, and enableCalled_ pairs
// each OnEnable with one OnDisable. A disabled component on an active object still awakes, but
// gets OnEnable only once enabled.
void Engine::Activate(Component* c) {
    if (Doomed(c) || !c->gameObject_->activeInHierarchy()) return;
    if (!c->awoken_) {
        if (constructionDepth_ > 0) {
            if (!c->queuedForAwake_) {
                c->queuedForAwake_ = true;
                pendingAwake_.push_back(c);
            }
            return;
        }
        // Set before Awake runs, so a hook that leads back here cannot awake the component twice.
        c->awoken_ = true;
        Register(c);
        c->Awake();
        // Awake may have destroyed or deactivated its own object. OnEnable is then held back, and
        // a later activation resumes below without a second Awake.
        if (Doomed(c) || !c->gameObject_->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
        // Disabling and enabling again before Start queues a second entry; RunPendingStarts drops
        // it through started_.
        if (!c->started_) pendingStart_.push_back(c);
    }
}

void Engine::Deactivate(Component* c, bool objectDeactivated) {
    // Disabling just the component leaves its routines running; deactivating the object stops
    // them.
    if (objectDeactivated) routines_.StopOwnedBy(c);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
}

void Engine::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> batch;
        // Start may enable other components, which appends to pendingStart_. Swapping keeps this
        // walk valid, and the outer loop starts the newcomers before returning.
        batch.swap(pendingStart_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            // A component disabled before its Start is dropped here; its next OnEnable queues it
            // again, since started_ is still false.
            if (!c || c->started_ || !c->enableCalled_ || Doomed(c)) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

// ---- destruction ----

void Destroy(Object* object, float delay) {
    if (!object) return;
    Engine& e = Engine::Get();
    // A delayed request leaves the object unmarked, so it stays a full part of the game until its
    // time comes.
    if (delay <= 0.0f) {
        object->destroyRequested_ = true;
        if (auto* c = dynamic_cast<Component*>(object)) c->gameObject().ForgetLookups();
    }
    // The handle, not the raw pointer, is queued because the object may be freed some other way
    // first. Negative delays count as zero: -2 at time 10 is due at 10.
    e.destroyQueue_.push_back({object->handle(), e.clock_.time + std::max(0.0f, delay)});
}

void Engine::ProcessDestroyQueue(bool all) {
    // Destroying may queue more (OnDestroy hooks): loop until settled.
    auto isDue = [&](const DestroyRequest& r) { return all || r.atTime <= clock_.time + 1e-9; };
    // The limit of 16 rounds keeps OnDestroy hooks that go on queueing objects from holding up the
    // frame; what remains waits for the next call.
    for (int rounds = 0; rounds < 16 && !destroyQueue_.empty(); ++rounds) {
        // Most frames only have delayed requests waiting: leave them where they are.
        if (std::none_of(destroyQueue_.begin(), destroyQueue_.end(), isDue)) break;
        std::vector<DestroyRequest> due;
        std::vector<DestroyRequest> later;
        for (auto& r : destroyQueue_) (isDue(r) ? due : later).push_back(std::move(r));
        // Swapped before anything is destroyed, so requests made by hooks land in the live queue
        // and cannot disturb the walk over due.
        destroyQueue_.swap(later);
        if (due.empty()) break;
        for (auto& r : due)
            if (Object* o = *r.target) DestroyNow(o);
    }
}

void Engine::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyGameObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(c);
}

void Engine::DestroyComponentNow(Component* c) {
    // Components that go down with their object arrive unmarked; the mark keeps Activate from
    // reviving them from within the hooks below.
    c->destroyRequested_ = true;
    c->gameObject_->ForgetLookups();
    routines_.StopOwnedBy(c);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    // A component that never awoke, such as one on an object that was never active, gets no
    // OnDestroy.
    if (c->awoken_) c->OnDestroy();
    if (c->awoken_)
        for (std::size_t hook = 0; hook < Component::kFrameHookCount; ++hook) {
            // The slot is nulled, not erased: RunFrameHook may be walking this list, and erasing
            // would shift the indexes other components hold.
            auto& list = hookLists_[hook];
            // This index means something only for lists the component joined, so the slot must be
            // seen to hold c before it is cleared.
            std::size_t at = c->hookIndex_[hook];
            if (at < list.size() && list[at] == c) list[at] = nullptr;
        }
    GameObject* go = c->gameObject_;
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);  // frees the component
    go->ForgetLookups();
}

// Works bottom up: children go first, then this object's components from last to first, then the
// object itself.
void Engine::DestroyGameObjectNow(GameObject* go) {
    go->destroyRequested_ = true;
    // A copy, because each destroyed child erases itself from its parent's list.
    std::vector<Transform*> children = go->transform().children();
    for (Transform* child : children) DestroyGameObjectNow(&child->gameObject());
    while (!go->components_.empty()) DestroyComponentNow(go->components_.back().get());
    if (Transform* parent = go->transform().parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &go->transform()), siblings.end());
        go->transform().parent_ = nullptr;
    }
    go->scene_->Remove(go);  // frees the object
}

// Closes the gaps in place and keeps the order: {A, null, B} becomes {A, B}, and B's stored index
// drops from 2 to 1. It moves entries, so it must not run during a RunFrameHook walk.
void Engine::CompactHookLists() {
    for (std::size_t hook = 0; hook < Component::kFrameHookCount; ++hook) {
        auto& list = hookLists_[hook];
        std::size_t out = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->hookIndex_[hook] = out;
            list[out++] = c;
        }
        list.resize(out);
    }
}

// ---- the frame ----

void Engine::RunFrameHook(std::size_t hook, void (Component::*call)()) {
    // By index, up to the size at the start: components awoken by a hook wait for the next walk.
    const auto& list = hookLists_[hook];
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component* comp = list[i];
        // A component enabled during the walk may not have started yet; skipping it keeps its
        // first Update behind its Start.
        if (comp && comp->enableCalled_ && comp->started_) (comp->*call)();
    }
}

void Engine::FixedStep() {
    Clock& c = clock_;
    c.inFixedStep = true;
    c.fixedTime += c.fixedDeltaTime;
    // Code reading deltaTime during the step sees the fixed length; the frame's own value is put
    // back afterwards.
    float savedDelta = c.deltaTime;
    c.deltaTime = c.fixedDeltaTime;
    routines_.SetNow(c.fixedTime, c.realtime);
    RunPendingStarts();
    RunFrameHook(Component::kFixedUpdateHook, &Component::FixedUpdate);
    for (auto& s : systems_) s->PhysicsStep(c.fixedDeltaTime);
    routines_.Resume(RoutineScheduler::Stage::FixedStep, c.fixedTime, c.realtime);
    c.deltaTime = savedDelta;
    c.inFixedStep = false;
    routines_.SetNow(c.time, c.realtime);
}

void Engine::Frame(double realDelta) {
    Clock& c = clock_;
    ++c.frameCount;
    c.inFrame = true;
    c.unscaledDeltaTime = static_cast<float>(realDelta);
    c.unscaledTime += realDelta;
    c.realtime += realDelta;
    // Only game time is capped: with the defaults, a 2 second hitch advances time by 1/3 second,
    // but unscaledTime and realtime by the full 2.
    double scaled = std::min(realDelta, config_.maximumDeltaTime) * c.timeScale;
    c.deltaTime = static_cast<float>(scaled);
    c.time += scaled;
    routines_.SetNow(c.time, c.realtime);

    // 1. input
    for (auto& s : systems_) s->PollInput();

    // 2. fixed steps
    RunPendingStarts();
    // Fixed time catches up with game time in whole steps. At 1/60 second frames and 0.02 steps,
    // the first frame (0.0167) runs none, and the second (0.0333) and third (0.05) run one each.
    // The small tolerance keeps rounding from delaying a step.
    if (c.timeScale > 0) {
        while (c.fixedTime + c.fixedDeltaTime <= c.time + 1e-7) FixedStep();
    }

    // 3. update
    RunPendingStarts();
    RunFrameHook(Component::kUpdateHook, &Component::Update);
    routines_.Resume(RoutineScheduler::Stage::Update, c.time, c.realtime);

    // 4. late update
    RunFrameHook(Component::kLateUpdateHook, &Component::LateUpdate);
    for (auto& s : systems_) s->AfterLateUpdate();

    // 5. rendering
    if (!config_.headless)
        for (auto& s : systems_) s->Render();
    routines_.Resume(RoutineScheduler::Stage::EndOfFrame, c.time, c.realtime);

    // 6. destruction and scene replacement
    ProcessDestroyQueue(false);
    FinishSceneLoad();
    // Done here because the frame's hook walks are over.
    if (c.frameCount % 60 == 0) CompactHookLists();
    for (auto& s : systems_) s->EndFrame();
    // Systems added up to this point, even from EndFrame, were held back; they are adopted next
    // and first polled in the following frame.
    c.inFrame = false;
    AdoptNewSystems();
}

void Engine::StepFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) Frame(config_.headlessFrameTime);
}

void Engine::Run(long long maxFrames, double speed) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long long frame = 0; !quitRequested_ && (maxFrames < 0 || frame < maxFrames); ++frame) {
        // Headless runs ignore the real clock and speed: frames follow one another without
        // waiting, each of the same length.
        if (config_.headless) {
            Frame(config_.headlessFrameTime);
            continue;
        }
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // Two clock readings can be equal; the frame then counts as one millisecond, so time still
        // moves.
        if (dt <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            dt = 0.001;
        }
        // Speed multiplies the delta before Frame sees it, so unscaled time speeds up too, and the
        // hitch cap applies to the product.
        Frame(dt * speed);
    }
}

}  // namespace engine
