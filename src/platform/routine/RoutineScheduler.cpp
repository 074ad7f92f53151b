/*
 * Keeps suspended coroutines in a list and resumes each one when its wait is over. Start takes
 * over a coroutine and runs its first step through RunStep, which notes when the new wait began;
 * Resume later asks IsDue about the waiting entries. A finished or stopped entry keeps its slot
 * with an empty handle until Compact runs at the end of Resume, so indices stay good while
 * routines start and stop one another.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/log/Log.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) {
        if (e.handle && !e.running) e.handle.destroy();
        e.handle = {};
    }
    entries_.clear();
}

// Ids start at 1, so 0 tells the caller that the routine was empty. The first step runs before
// this returns, so the id may already belong to a finished routine.
RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    Entry e;
    e.id = nextId_++;
    e.ownerKey = owner;
    e.owner = owner;
    e.hasOwner = owner != nullptr;
    e.handle = h;
    entries_.push_back(std::move(e));
    RoutineId id = entries_.back().id;
    RunStep(entries_.size() - 1);
    return id;
}

void RoutineScheduler::RunStep(std::size_t index) {
    Routine::Handle h = entries_[index].handle;
    entries_[index].running = true;
    h.resume();  // may start other routines: entries_ can grow, so look the entry up again
    Entry& e = entries_[index];
    e.running = false;
    auto& promise = h.promise();
    if (h.done() || e.cancelled) {
        if (h.done() && promise.exception) {
            try {
                std::rethrow_exception(promise.exception);
            } catch (const std::exception& ex) {
                Log::Error(std::string("A routine failed: ") + ex.what());
            } catch (...) {
                Log::Error("A routine failed with an unknown error");
            }
        }
        // A routine cancelled in the very step that awaited a child still holds that child
        // unstarted. It must go before h.destroy(), which frees the promise along with the frame.
        if (promise.wait.pendingChild) promise.wait.pendingChild.destroy();
        h.destroy();
        entries_[index].handle = {};
        return;
    }
    e.waitPass = pass_;
    e.waitStartGame = nowGame_;
    e.waitStartReal = nowReal_;
    if (promise.wait.kind == WaitSpec::Kind::Routine && promise.wait.pendingChild) {
        auto child = Routine::Handle::from_address(promise.wait.pendingChild.address());
        // Cleared first so that only the temporary Routine owns the child's frame. Start may
        // reallocate entries_, so e must not be used after it.
        promise.wait.pendingChild = {};
        Component* owner = e.hasOwner ? e.owner.get() : nullptr;
        RoutineId childId = Start(owner, Routine(child));
        entries_[index].handle.promise().wait.child = childId;
    }
}

bool RoutineScheduler::IsDue(const Entry& e, Stage stage, double gameTime, double realTime) const {
    if (e.waitPass >= pass_) return false;
    const WaitSpec& w = e.handle.promise().wait;
    switch (w.kind) {
        case WaitSpec::Kind::None:
        case WaitSpec::Kind::Frame:
            return stage == Stage::Update;
        case WaitSpec::Kind::FixedStep:
            return stage == Stage::FixedStep;
        case WaitSpec::Kind::EndOfFrame:
            return stage == Stage::EndOfFrame;
        case WaitSpec::Kind::Seconds:
            // A one-second wait begun at game time 2.0 ends at the first Update with gameTime of
            // 3.0 or more; the 1e-9 absorbs rounding in summed frame times.
            return stage == Stage::Update && gameTime - e.waitStartGame >= w.seconds - 1e-9;
        case WaitSpec::Kind::RealSeconds:
            return stage == Stage::Update && realTime - e.waitStartReal >= w.seconds - 1e-9;
        case WaitSpec::Kind::Until:
            return stage == Stage::Update && (!w.until || w.until());
        case WaitSpec::Kind::Routine:
            // Any stage will do. Children sit behind their parent in entries_, so a child that
            // ends in pass 7 releases its parent in pass 8. Failing or being stopped also counts
            // as ending.
            return !IsRunning(w.child);
    }
    return false;
}

void RoutineScheduler::Resume(Stage stage, double gameTime, double realTime) {
    ++pass_;
    // n is fixed up front, so routines started during this pass are not visited in it.
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.handle || e.running) continue;
        if (e.hasOwner && !e.owner) {  // the owner is gone
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        if (IsDue(e, stage, gameTime, realTime)) RunStep(i);
    }
    Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_) {
        if (e.id != id || !e.handle) continue;
        // A coroutine may be destroyed only while suspended, so one stopped during its own step is
        // flagged and RunStep destroys it once resume() returns.
        if (e.running) {
            e.cancelled = true;
        } else {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    for (auto& e : entries_) {
        // ownerKey is only compared, never dereferenced, so it can match even when the owner
        // reference is already empty.
        if (!e.handle || !e.hasOwner || e.ownerKey != owner) continue;
        if (e.running) {
            e.cancelled = true;
        } else {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (const auto& e : entries_)
        if (e.id == id) return static_cast<bool>(e.handle) && !e.cancelled;
    return false;
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return e.handle && !e.cancelled; }));
}

void RoutineScheduler::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return !e.handle && !e.running; }),
                   entries_.end());
}

}  // namespace engine
