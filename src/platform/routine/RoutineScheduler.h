#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace engine {

class Component;

// Runs the routines started by components, resuming each at the frame stage its wait names.
class RoutineScheduler {
  public:
    enum class Stage { FixedStep, Update, EndOfFrame };

    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. `owner` may be null (an engine routine).
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopOwnedBy(const Component* owner);
    bool IsRunning(RoutineId id) const;
    std::size_t runningCount() const;

    // The clock that waits started now count from (the engine sets it as time advances).
    void SetNow(double gameTime, double realTime) {
        nowGame_ = gameTime;
        nowReal_ = realTime;
    }
    // Resumes every routine whose wait is over at this stage.
    void Resume(Stage stage, double gameTime, double realTime);
    void Clear();

  private:
    struct Entry {
        RoutineId id = 0;
        const Component* ownerKey = nullptr;
        Ref<Component> owner;
        bool hasOwner = false;
        Routine::Handle handle;
        double waitStartGame = 0;
        double waitStartReal = 0;
        unsigned long long waitPass = 0;  // resume only in a later pass than the one that suspended
        bool running = false;
        bool cancelled = false;
    };
    void RunStep(std::size_t index);
    bool IsDue(const Entry& e, Stage stage, double gameTime, double realTime) const;
    void Compact();

    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    unsigned long long pass_ = 0;
    double nowGame_ = 0, nowReal_ = 0;
};

}  // namespace engine
