#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/math/Math.h"

namespace engine {

class AudioSource;
class AudioListener;

// The sound device as an engine system, over OpenAL Soft. It opens the system's default device
// on first use; a headless run never opens one, and a machine without a sound device plays
// silently (one log line says so). Every call works the same in silent mode: sources keep their
// play position by the real frame time, so their state reads as if they were heard.
class AudioDevice final : public EngineSystem {
  public:
    enum class Backend {
        Default,   // the system's default device; silent when headless or when none opens
        Loopback,  // mixes into memory on request (RenderLoopback): offline rendering and tests
        Silent,    // never opens anything
    };

    AudioDevice();
    explicit AudioDevice(Backend backend, int loopbackRate = 44100);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool silent() const { return context_ == nullptr; }
    Backend backend() const { return backend_; }
    const std::string& deviceName() const { return deviceName_; }

    // Master volume of all game sound, 0..1 (default 1).
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    // Global pause: every source is held where it is until Resume (sources marked ignorePause
    // play on). Sources started while paused start held.
    void Pause();
    void Resume();
    bool paused() const { return paused_; }

    // Loopback backend only: mixes `frames` frames of interleaved stereo floats (empty otherwise).
    std::vector<float> RenderLoopback(int frames);
    int loopbackRate() const { return loopbackRate_; }

    // The listener that hears the scene: the most recently enabled AudioListener (none: the origin).
    AudioListener* activeListener() const;
    Vec3 listenerPosition() const { return listenerPosition_; }
    Vec3 listenerVelocity() const { return listenerVelocity_; }
    // Voices that currently hold a device source (0 in silent mode).
    int deviceVoiceCount() const { return static_cast<int>(usedSources_); }

    // Real seconds used to advance silent voices and to measure velocities.
    double clock() const;

    void AfterLateUpdate() override;
    void EndFrame() override;
    int order() const override { return 50; }

    // For AudioSource and AudioListener.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void Register(AudioListener* listener);
    void Unregister(AudioListener* listener);
    unsigned AcquireSource();  // 0 when silent or when every voice is busy (logged once)
    void ReleaseSource(unsigned source);
    unsigned BufferFor(const AudioClipPtr& clip);

    static constexpr int kMaxVoices = 128;

  private:
    void OpenDefault();
    void OpenLoopback();
    void CreateContext(const int* attributes);
    void GoSilent(const std::string& why);
    void UpdateListener();
    void SweepBuffers();

    Backend backend_;
    int loopbackRate_;
    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    void* renderSamples_ = nullptr;
    std::string deviceName_;

    float masterVolume_ = 1.0f;
    bool paused_ = false;

    std::vector<AudioSource*> sources_;
    std::vector<AudioSource*> updating_;  // the frame's walk over sources_, kept for its room
    std::vector<AudioListener*> listeners_;
    Vec3 listenerPosition_{0.0f};
    Vec3 listenerVelocity_{0.0f};
    bool listenerPlaced_ = false;
    double lastListenerClock_ = 0.0;

    std::vector<unsigned> freeSources_;
    std::size_t usedSources_ = 0;
    std::size_t createdSources_ = 0;
    bool warnedVoices_ = false;

    struct BufferEntry {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };
    std::unordered_map<std::uint64_t, BufferEntry> buffers_;
    long long frames_ = 0;
};

}  // namespace engine
