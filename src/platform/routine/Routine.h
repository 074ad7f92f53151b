#pragma once
// Timed routines as C++20 coroutines. A routine is a function returning `Routine` that
// `co_await`s waits between its steps:
//
//   engine::Routine Countdown(Label* label) {
//       for (int i = 3; i > 0; --i) { label->Set(i); co_await engine::Wait::Seconds(1); }
//   }
//   component->StartCoroutine(Countdown(label));
//
// Pass values as parameters, never as lambda captures (captures do not live in the frame).
// `co_await OtherRoutine(...)` runs another routine to its end before going on.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

// What a suspended routine waits for.
struct WaitSpec {
    enum class Kind { None, Seconds, RealSeconds, Frame, Until, EndOfFrame, FixedStep, Routine };
    Kind kind = Kind::None;
    double seconds = 0;                    // Seconds / RealSeconds: duration
    std::function<bool()> until;           // Until: condition
    RoutineId child = 0;                   // Routine: the routine waited for, once started
    std::coroutine_handle<> pendingChild;  // Routine: not yet started by the scheduler
};

class Routine;

namespace Wait {
// Waits seconds of game time (stops while the time scale is 0).
struct Seconds {
    double seconds;
};
// Waits seconds of real time.
struct RealSeconds {
    double seconds;
};
// Waits until the next frame's update.
struct Frame {};
// Waits until the predicate holds (checked once a frame after the update).
struct Until {
    std::function<bool()> predicate;
};
// Waits until the end of this frame, after rendering.
struct EndOfFrame {};
// Waits until after the next physics step.
struct FixedStep {};
}  // namespace Wait

class Routine {
  public:
    struct promise_type {
        WaitSpec wait;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(Wait::Seconds w);
        Awaiter await_transform(Wait::RealSeconds w);
        Awaiter await_transform(Wait::Frame);
        Awaiter await_transform(Wait::Until w);
        Awaiter await_transform(Wait::EndOfFrame);
        Awaiter await_transform(Wait::FixedStep);
        Awaiter await_transform(Routine child);  // runs the child to its end
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

  private:
    Handle handle_;
};

}  // namespace engine
