#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Component.h"

namespace engine {

class AudioDevice;

// Plays clips from its object. 2D by default (heard the same wherever it is); with a spatial
// blend toward 1 it sits at the object's position, fades between the minimum and maximum distance
// and shifts pitch with motion (Doppler). Disabling the component or hiding its object stops it;
// `playOnAwake` starts it whenever it is enabled (so showing the object plays it).
class AudioSource : public Component {
  public:
    bool playOnAwake = false;
    bool ignorePause = false;  // plays on through the global pause (sounds of a pause menu)

    void SetClip(AudioClipPtr clip);  // the next Play uses it; a sound already playing goes on
    const AudioClipPtr& clip() const { return clip_; }

    void SetVolume(float volume);  // 0..1
    float volume() const { return volume_; }
    void SetPitch(float pitch);  // playback rate, 0.01..10
    float pitch() const { return pitch_; }
    void SetLoop(bool loop);
    bool loop() const { return loop_; }
    void SetMute(bool mute);
    bool mute() const { return mute_; }

    void SetSpatialBlend(float blend);  // 0 = 2D, 1 = fully 3D
    float spatialBlend() const { return spatialBlend_; }
    void SetMinDistance(float distance);  // full volume within this
    float minDistance() const { return minDistance_; }
    void SetMaxDistance(float distance);  // no further fading beyond this
    float maxDistance() const { return maxDistance_; }
    void SetDopplerLevel(float level);  // 0 = none, 1 = natural, up to 5
    float dopplerLevel() const { return dopplerLevel_; }

    // Starts the clip from the start time (see SetTime), restarting it if it plays.
    void Play();
    // Plays `clip` once over whatever plays already, with this source's settings.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // True while the clip or a one-shot plays (also while held by the global pause, but not while
    // this source is paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    int playingOneShots() const;

    // Play position within the clip in seconds. Set while stopped, it is where the next Play starts.
    double time() const;
    void SetTime(double seconds);

    // Called by the audio device every frame.
    void DeviceUpdate(double now);
    void RefreshHold();
    void RefreshHold(double now);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    AudioDevice& Device();
    bool Held() const;
    float Gain(float scale) const;
    VoicePlacement Placement(double now);
    void ApplyGain();
    void WarnOnce(const std::string& what);

    AudioDevice* device_ = nullptr;
    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    float dopplerLevel_ = 1.0f;

    bool paused_ = false;
    double startTime_ = 0.0;
    AudioVoice main_;
    struct OneShot {
        AudioVoice voice;
        float scale = 1.0f;
    };
    std::vector<OneShot> oneShots_;

    Vec3 lastPosition_{0.0f};
    double lastClock_ = 0.0;
    bool placed_ = false;
    Vec3 velocity_{0.0f};
    std::vector<std::string> warned_;
};

}  // namespace engine
