/*
 * Records what a coroutine waits for: each overload of await_transform takes one kind of awaited
 * value and writes its kind and data into the promise's `wait`. Resetting `wait` first keeps a
 * predicate or child of an earlier wait from staying behind.
 */
#include "platform/routine/Routine.h"

namespace engine {

using Promise = Routine::promise_type;

Promise::Awaiter Promise::await_transform(Wait::Seconds w) {
    wait = {};
    wait.kind = WaitSpec::Kind::Seconds;
    wait.seconds = w.seconds;
    return {};
}
Promise::Awaiter Promise::await_transform(Wait::RealSeconds w) {
    wait = {};
    wait.kind = WaitSpec::Kind::RealSeconds;
    wait.seconds = w.seconds;
    return {};
}
Promise::Awaiter Promise::await_transform(Wait::Frame) {
    wait = {};
    wait.kind = WaitSpec::Kind::Frame;
    return {};
}
Promise::Awaiter Promise::await_transform(Wait::Until w) {
    wait = {};
    wait.kind = WaitSpec::Kind::Until;
    wait.until = std::move(w.predicate);
    return {};
}
Promise::Awaiter Promise::await_transform(Wait::EndOfFrame) {
    wait = {};
    wait.kind = WaitSpec::Kind::EndOfFrame;
    return {};
}
Promise::Awaiter Promise::await_transform(Wait::FixedStep) {
    wait = {};
    wait.kind = WaitSpec::Kind::FixedStep;
    return {};
}
Promise::Awaiter Promise::await_transform(Routine child) {
    wait = {};
    wait.kind = WaitSpec::Kind::Routine;
    // What Release() returns is parked here, so the child reaches whoever reads `wait` through
    // pendingChild.
    wait.pendingChild = child.Release();
    return {};
}

}  // namespace engine
