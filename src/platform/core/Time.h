#pragma once

namespace engine {

// Frame timing. During a fixed step, deltaTime() is the fixed step and time() the fixed time.
class Time {
  public:
    static float deltaTime();          // game seconds this frame (or step)
    static float unscaledDeltaTime();  // real seconds this frame
    static float fixedDeltaTime();     // 0.02
    static double time();              // game seconds since start-up
    static double unscaledTime();
    static double realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);  // 0 stops fixed steps, game time and game waits
    static long long frameCount();
    static bool inFixedTimeStep();
};

}  // namespace engine
