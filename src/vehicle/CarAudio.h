#pragma once
#include <random>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class DriveNew;

// The truck's engine sound: four looping recordings (low and high revs, on and off throttle)
// crossfaded by the drive model's revs and throttle, or one recording in the simple style. The
// sources exist only while the camera is near and the race has not finished.
class CarAudio : public engine::Component {
  public:
    enum class EngineAudioOptions { Simple = 0, FourChannel = 1 };

    EngineAudioOptions engineSoundStyle = EngineAudioOptions::FourChannel;
    engine::AudioClipPtr lowAccelClip;
    engine::AudioClipPtr lowDecelClip;
    engine::AudioClipPtr highAccelClip;
    engine::AudioClipPtr highDecelClip;
    float pitchMultiplier = 1;
    float lowPitchMin = 1;
    float lowPitchMax = 6;
    float highPitchMultiplier = 0.25f;
    float maxRolloffDistance = 500;
    float dopplerLevel = 1;
    bool useDoppler = true;
    engine::Ref<engine::AudioSource> m_LowAccel;
    engine::Ref<engine::AudioSource> m_LowDecel;
    engine::Ref<engine::AudioSource> m_HighAccel;
    engine::Ref<engine::AudioSource> m_HighDecel;
    bool m_StartedSound = false;
    engine::Ref<DriveNew> m_Drive;
    float volumeMultiplier = 1;  // 0.3 on the opponents, so the player's engine leads

    void StartSound();
    void StopSound();
    engine::AudioSource* SetUpEngineSoundSource(const engine::AudioClipPtr& clip);
    static float ULerp(float from, float to, float value) { return (1.0f - value) * from + value * to; }

    // The four volumes of the crossfade for revs and throttle (low-accel, low-decel, high-accel,
    // high-decel), before the volume multiplier.
    struct Mix {
        float lowAccel, lowDecel, highAccel, highDecel;
    };
    static Mix Crossfade(float revs, float throttle);

  protected:
    void Update() override;

  private:
    std::minstd_rand random_{1};
};

}  // namespace game
