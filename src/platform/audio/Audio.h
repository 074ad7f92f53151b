#pragma once

namespace engine {

// Game-wide sound controls (the running engine's audio device).
class Audio {
  public:
    static void SetMasterVolume(float volume);  // 0..1, applies at once to every sound
    static float MasterVolume();
    // Holds every sound where it is (the game's pause); Resume lets them go on.
    static void Pause();
    static void Resume();
    static bool IsPaused();
    // True when nothing is heard (headless run or no sound device).
    static bool IsSilent();
};

}  // namespace engine
