#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/math/Math.h"

namespace engine {

class AudioDevice;

// Where a voice sits, in world space (or relative to the listener for 2D sounds).
struct VoicePlacement {
    bool relative = true;  // 2D: at the listener
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};  // already scaled by the Doppler level
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

// One sound being played: a source's main clip or one of its one-shots. Backed by an OpenAL
// source when the device is real; in silent mode it only keeps the play position, advanced by the
// real frame time, so every query still answers as if the sound were heard.
class AudioVoice {
  public:
    AudioVoice() = default;
    ~AudioVoice();
    AudioVoice(AudioVoice&& other) noexcept;
    AudioVoice& operator=(AudioVoice&& other) noexcept;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Starts `clip` at `offset` seconds. A held voice starts frozen and runs once released.
    // Returns false (and stays idle) when the clip is empty or no voice could be had.
    bool Start(AudioDevice& device, AudioClipPtr clip, double offset, bool loop, float gain, float pitch,
               bool held, double now);
    void Stop();

    // Held voices keep their position and sound nothing (pauses, the global pause).
    void SetHeld(bool held, double now);
    void SetGain(float gain);
    void SetPitch(float pitch, double now);
    void SetLoop(bool loop);
    void Place(const VoicePlacement& placement);
    void Seek(double seconds, double now);

    // Silent mode: moves the position up to `now`; ends a non-looping voice past its clip's end.
    // Real mode: notices that the device finished the sound and gives its source back.
    void Update(double now);

    bool active(double now) const;  // started and not yet finished or stopped (held voices are active)
    bool held() const { return held_; }
    double time(double now) const;  // play position within the clip, seconds
    const AudioClipPtr& clip() const { return clip_; }

  private:
    void Release();
    double Advanced(double now) const;

    AudioDevice* device_ = nullptr;
    AudioClipPtr clip_;
    unsigned source_ = 0;  // OpenAL source name, 0 when silent or idle
    bool playing_ = false;
    bool held_ = false;
    bool loop_ = false;
    float pitch_ = 1.0f;
    double position_ = 0.0;   // silent mode: seconds into the clip at `lastClock_`
    double lastClock_ = 0.0;  // real seconds at which `position_` was taken
};

}  // namespace engine
