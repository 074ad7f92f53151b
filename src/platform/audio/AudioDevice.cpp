/*
 * Owns the OpenAL device and context, a pool of voices and one buffer per clip, and feeds listener
 * and sources to OpenAL once a frame. A non-null context_ is the sign that sound is really being
 * mixed; without it the same calls still work, but voices and buffers come back as 0. After the
 * late update the listener is placed first, then each registered source is updated against it.
 * Buffers of vanished clips are swept now and then at the end of a frame.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace engine {

namespace {
ALCdevice* AsDevice(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* AsContext(void* p) {
    return static_cast<ALCcontext*>(p);
}
// Flips z, because OpenAL's axes are right-handed with -z ahead. A point at (1, 2, 3) becomes (1,
// 2, -3).
void ToAl(const Vec3& v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}
// Velocities beyond this are teleports, not motion worth a Doppler shift.
constexpr float kMaxDopplerSpeed = 120.0f;
}  // namespace

AudioDevice::AudioDevice() : AudioDevice(Backend::Default) {}

AudioDevice::AudioDevice(Backend backend, int loopbackRate)
    : backend_(backend), loopbackRate_(std::clamp(loopbackRate, 8000, 192000)) {
    switch (backend_) {
        case Backend::Default:
            if (Engine::TryGet() && Engine::Get().headless())
                GoSilent("Audio: headless run, sound is off");
            else
                OpenDefault();
            break;
        case Backend::Loopback:
            OpenLoopback();
            break;
        case Backend::Silent:
            GoSilent("Audio: sound is off");
            break;
    }
}

AudioDevice::~AudioDevice() {
    // Sources hold voices that give their device sources back here; by now they are gone.
    if (context_) {
        // The delete calls act on the current context, so it is made current first. Sources go
        // before buffers because OpenAL refuses to delete a buffer still attached to a source, and
        // the device can only be closed once its context is gone.
        alcMakeContextCurrent(AsContext(context_));
        for (unsigned s : freeSources_) {
            ALuint name = s;
            alDeleteSources(1, &name);
        }
        for (auto& [id, entry] : buffers_) {
            ALuint name = entry.buffer;
            alDeleteBuffers(1, &name);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(AsContext(context_));
    }
    if (device_) alcCloseDevice(AsDevice(device_));
}

void AudioDevice::OpenDefault() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        GoSilent("Audio: no sound device could be opened, playing silently");
        return;
    }
    device_ = device;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "default";
    CreateContext(nullptr);
    // CreateContext may have fallen back to silence and renamed the device, so success is logged
    // only if a context exists.
    if (context_) Log::Info("Audio: playing on \"" + deviceName_ + "\"");
}

void AudioDevice::OpenLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        GoSilent("Audio: loopback mixing is not available, playing silently");
        return;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    renderSamples_ = alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
    ALCdevice* device = open ? open(nullptr) : nullptr;
    // The order of these tests matters: the format query is reached only when the device and both
    // function pointers are there.
    if (!device || !supported || !renderSamples_ ||
        !supported(device, loopbackRate_, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        if (device) alcCloseDevice(device);
        GoSilent("Audio: loopback mixing is not available, playing silently");
        return;
    }
    device_ = device;
    deviceName_ = "loopback";
    // Asks for float stereo at the chosen rate with HRTF off. The closing 0 ends the list.
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                              ALC_STEREO_SOFT,
                              ALC_FORMAT_TYPE_SOFT,
                              ALC_FLOAT_SOFT,
                              ALC_FREQUENCY,
                              loopbackRate_,
                              ALC_HRTF_SOFT,
                              ALC_FALSE,
                              0};
    CreateContext(attributes);
}

void AudioDevice::CreateContext(const int* attributes) {
    ALCcontext* context = alcCreateContext(AsDevice(device_), attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        // On failure the context and the device are both released here and device_ is cleared, so
        // the destructor does not close it a second time.
        if (context) alcDestroyContext(context);
        alcCloseDevice(AsDevice(device_));
        device_ = nullptr;
        GoSilent("Audio: the sound device would not start, playing silently");
        return;
    }
    context_ = context;
    // Inverse distance, held between the minimum and maximum distance of each source.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(1.0f);
    alSpeedOfSound(343.3f);
    // A new context starts at full gain, so the stored volume has to be applied to it.
    alListenerf(AL_GAIN, masterVolume_);
}

// Only logs and sets the name. The silence itself comes from context_ staying null.
void AudioDevice::GoSilent(const std::string& why) {
    Log::Info(why);
    deviceName_ = "silent";
}

// Unscaled time, so slowing or stopping game time does not distort it. It reads 0 when no engine
// exists.
double AudioDevice::clock() const {
    Engine* engine = Engine::TryGet();
    return engine ? engine->clock().unscaledTime : 0.0;
}

void AudioDevice::SetMasterVolume(float volume) {
    // Checked before clamping, because clamp would pass NaN on. Infinity also gives 1, while -0.5
    // clamps to 0.
    if (!std::isfinite(volume)) {
        Log::Warning("Audio: master volume is not a number, using 1");
        volume = 1.0f;
    }
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (context_) alListenerf(AL_GAIN, masterVolume_);
}

void AudioDevice::Pause() {
    if (paused_) return;
    // The flag is set before the loop, so a source asking the device during RefreshHold already
    // gets the new state. The early return keeps repeated pauses from nesting: one Resume undoes
    // any number of them.
    paused_ = true;
    for (AudioSource* s : sources_) s->RefreshHold();
}

void AudioDevice::Resume() {
    if (!paused_) return;
    paused_ = false;
    for (AudioSource* s : sources_) s->RefreshHold();
}

// Returns interleaved left and right samples, two floats a frame: 480 frames give 960 floats. The
// result is empty for other backends, without a context or for a count of 0 or less.
std::vector<float> AudioDevice::RenderLoopback(int frames) {
    if (backend_ != Backend::Loopback || !context_ || frames <= 0) return {};
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_)(AsDevice(device_), out.data(), frames);
    return out;
}

// The most recently registered listener wins. When it leaves, the one registered before it takes
// over.
AudioListener* AudioDevice::activeListener() const {
    return listeners_.empty() ? nullptr : listeners_.back();
}

void AudioDevice::Register(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}
void AudioDevice::Unregister(AudioSource* source) {
    std::erase(sources_, source);
}
void AudioDevice::Register(AudioListener* listener) {
    // Removing first prevents duplicates and moves a listener that registers again to the back,
    // making it the active one.
    std::erase(listeners_, listener);
    listeners_.push_back(listener);
    // Forces a zero velocity on the next update, so switching listeners is not mistaken for a fast
    // movement.
    listenerPlaced_ = false;
}
void AudioDevice::Unregister(AudioListener* listener) {
    std::erase(listeners_, listener);
    listenerPlaced_ = false;
}

// Hands out a voice, or 0 when there is none. Released voices are reused before a new one is
// generated, and createdSources_ counts all generated so far, which caps the pool at kMaxVoices.
// The warning is logged once per device, not for each dropped sound.
unsigned AudioDevice::AcquireSource() {
    if (!context_) return 0;
    if (freeSources_.empty()) {
        if (createdSources_ >= static_cast<std::size_t>(kMaxVoices)) {
            if (!warnedVoices_) Log::Warning("Audio: every voice is busy, a sound was dropped");
            warnedVoices_ = true;
            return 0;
        }
        ALuint name = 0;
        // Clears any error left by an earlier call, so the check below reports on alGenSources
        // alone.
        alGetError();
        alGenSources(1, &name);
        if (alGetError() != AL_NO_ERROR || name == 0) {
            if (!warnedVoices_) Log::Warning("Audio: the device has no more voices, a sound was dropped");
            warnedVoices_ = true;
            return 0;
        }
        ++createdSources_;
        freeSources_.push_back(name);
    }
    unsigned s = freeSources_.back();
    freeSources_.pop_back();
    ++usedSources_;
    return s;
}

void AudioDevice::ReleaseSource(unsigned source) {
    // Lets a caller return the 0 of a failed acquire without testing for it. Nothing is reset
    // here, so the next holder gets the voice with the settings it was left with.
    if (source == 0) return;
    freeSources_.push_back(source);
    if (usedSources_ > 0) --usedSources_;
}

unsigned AudioDevice::BufferFor(const AudioClipPtr& clip) {
    if (!context_ || !clip) return 0;
    // Keyed by id, not address, since a new clip could be allocated where a dead one was.
    auto it = buffers_.find(clip->id());
    if (it != buffers_.end()) return it->second.buffer;
    ALuint name = 0;
    alGenBuffers(1, &name);
    // For a deferred clip this is the read that makes its samples. OpenAL copies the data, so the
    // vector can go when the function ends.
    const std::vector<std::int16_t> pcm = clip->ToInt16();
    alBufferData(name, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip->frequency());
    // The entry does not keep the clip alive, which is what lets SweepBuffers notice that it has
    // expired.
    buffers_[clip->id()] = BufferEntry{clip, name};
    return name;
}

void AudioDevice::SweepBuffers() {
    // A clip nobody holds any more plays nowhere, so its buffer is free to go.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            ALuint name = it->second.buffer;
            alDeleteBuffers(1, &name);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// Keeps position and velocity up to date even without a context. With no listener it uses the
// origin and the default directions.
void AudioDevice::UpdateListener() {
    const double now = clock();
    Vec3 position{0.0f};
    Vec3 forward = math::kForward;
    Vec3 up = math::kUp;
    if (AudioListener* l = activeListener()) {
        const Transform& t = l->transform();
        position = t.position();
        forward = t.forward();
        up = t.up();
    }
    const double dt = now - lastListenerClock_;
    // Needs an earlier position and a step long enough to divide by. Moving 1 unit in 0.02 s gives
    // a speed of 50; moving 10 units would give 500 and is cut to 120.
    if (listenerPlaced_ && dt > 1e-6)
        listenerVelocity_ =
            math::ClampMagnitude((position - listenerPosition_) / static_cast<float>(dt), kMaxDopplerSpeed);
    else
        listenerVelocity_ = Vec3{0.0f};
    // Stored only after the velocity was worked out, which needs the previous position and time.
    listenerPosition_ = position;
    lastListenerClock_ = now;
    listenerPlaced_ = true;
    if (context_) {
        float p[3];
        ToAl(position, p);
        alListenerfv(AL_POSITION, p);
        // Each source's velocity is given relative to the listener (see AudioSource), so the
        // listener itself stands still for OpenAL.
        const float zero[3] = {0, 0, 0};
        alListenerfv(AL_VELOCITY, zero);
        // OpenAL takes the forward vector in the first three values and the up vector in the last
        // three.
        float orientation[6];
        ToAl(forward, orientation);
        ToAl(up, orientation + 3);
        alListenerfv(AL_ORIENTATION, orientation);
    }
}

void AudioDevice::AfterLateUpdate() {
    // Has to run before the sources, whose velocities are relative to the listener's.
    UpdateListener();
    const double now = clock();
    // A source's update never adds or removes sources, but walk a copy anyway: cheap and safe.
    updating_ = sources_;
    for (AudioSource* s : updating_) s->DeviceUpdate(now);
}

void AudioDevice::EndFrame() {
    // Sweeps on every 300th frame, about every 5 seconds at 60 frames a second. Frames are not
    // counted without a context, as there are no buffers then.
    if (context_ && ++frames_ % 300 == 0) SweepBuffers();
}

}  // namespace engine
