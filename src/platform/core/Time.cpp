/*
 * Passes reads of the frame timing through to the engine's clock and keeps no state of its own.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace engine {

float Time::deltaTime() {
    return Engine::Get().clock().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Get().clock().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return Engine::Get().clock().fixedDeltaTime;
}
double Time::time() {
    auto& c = Engine::Get().clock();
    // Picks between two clock fields; deltaTime() makes no such choice and returns what the clock
    // holds.
    return c.inFixedStep ? c.fixedTime : c.time;
}
double Time::unscaledTime() {
    return Engine::Get().clock().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return Engine::Get().clock().realtime;
}
float Time::timeScale() {
    return Engine::Get().clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0, so game time can stop but is not scaled backwards.
    Engine::Get().clock().timeScale = scale < 0 ? 0 : scale;
}
long long Time::frameCount() {
    return Engine::Get().clock().frameCount;
}
bool Time::inFixedTimeStep() {
    return Engine::Get().clock().inFixedStep;
}

}  // namespace engine
