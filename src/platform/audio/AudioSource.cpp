/*
 * Turns the component's settings and calls into work on voices: one main voice for the clip and a
 * list of voices for one-shots. Volume, pitch, loop and mute reach running voices as soon as they
 * are set, while the spatial settings wait for the next placement. Enabling registers the source
 * with the audio device; DeviceUpdate then retires finished voices, applies pauses and places what
 * still sounds. Times are read from the device's clock, so the voices of one source share a
 * timeline.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace engine {

namespace {
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 10.0f;
constexpr float kMaxDopplerLevel = 5.0f;
constexpr float kMaxSpeed = 120.0f;  // faster than this is a teleport, not motion

float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

AudioDevice& AudioSource::Device() {
    if (!device_) device_ = &Engine::Get().System<AudioDevice>();
    return *device_;
}

void AudioSource::WarnOnce(const std::string& what) {
    // Messages are compared by their full text, so two empty clips with different names each get
    // their own warning.
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.push_back(what);
    Log::Warning("AudioSource \"" + gameObject().Path() + "\": " + what);
}

void AudioSource::Awake() {
    Device();
}

void AudioSource::OnEnable() {
    Device().Register(this);
    // The object may have moved while disabled; measuring from the old position would turn that
    // jump into a velocity.
    placed_ = false;
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    // Stop also clears this source's pause and any stored start time, so enabling it again begins
    // from a clean state.
    Stop();
    Device().Unregister(this);
}

void AudioSource::OnDestroy() {
    Stop();
    // Uses the cached pointer rather than Device(), which would request the system from the engine
    // if it was never cached.
    if (device_) device_->Unregister(this);
}

bool AudioSource::Held() const {
    // ignorePause lifts only the global pause; this source's own pause holds it regardless.
    return paused_ || (device_ && device_->paused() && !ignorePause);
}

float AudioSource::Gain(float scale) const {
    return mute_ ? 0.0f : volume_ * scale;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) WarnOnce("volume is not a number, using 0");
    // Finite has to come first: comparisons with NaN are false, so the clamp alone would let it
    // through.
    volume_ = std::clamp(Finite(volume, 0.0f), 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) WarnOnce("pitch is not a number, using 1");
    pitch_ = std::clamp(Finite(pitch, 1.0f), kMinPitch, kMaxPitch);
    // One clock reading serves all voices, so each settles its position at the old pitch up to the
    // same instant.
    const double now = Device().clock();
    main_.SetPitch(pitch_, now);
    for (OneShot& o : oneShots_) o.voice.SetPitch(pitch_, now);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    main_.SetLoop(loop);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyGain();
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = std::clamp(Finite(blend, 0.0f), 0.0f, 1.0f);
}

void AudioSource::SetMinDistance(float distance) {
    minDistance_ = std::max(0.01f, Finite(distance, 1.0f));
}

void AudioSource::SetMaxDistance(float distance) {
    maxDistance_ = std::max(0.01f, Finite(distance, 500.0f));
}

void AudioSource::SetDopplerLevel(float level) {
    dopplerLevel_ = std::clamp(Finite(level, 1.0f), 0.0f, kMaxDopplerLevel);
}

void AudioSource::ApplyGain() {
    main_.SetGain(Gain(1.0f));
    for (OneShot& o : oneShots_) o.voice.SetGain(Gain(o.scale));
}

VoicePlacement AudioSource::Placement(double now) {
    VoicePlacement p;
    p.minDistance = minDistance_;
    // The two setters don't check each other, so the order is enforced here: a minimum of 10 with
    // a maximum of 5 gives 10 for both.
    p.maxDistance = std::max(minDistance_, maxDistance_);
    if (spatialBlend_ <= 0.0f) return p;  // 2D: relative to the listener, at its ear
    AudioDevice& device = Device();
    const Vec3 position = transform().position();
    const double dt = now - lastClock_;
    // Speed comes from the distance moved since the last placement: 3 units in 0.02 s is 150 per
    // second, cut to 120. A second placement at nearly the same clock reading keeps the previous
    // velocity instead of dividing by almost zero, and a first placement has nothing to measure
    // from, so it starts at rest.
    if (placed_ && dt > 1e-6)
        velocity_ = math::ClampMagnitude((position - lastPosition_) / static_cast<float>(dt), kMaxSpeed);
    else if (!placed_)
        velocity_ = Vec3{0.0f};
    lastPosition_ = position;
    lastClock_ = now;
    placed_ = true;
    // A partial blend pulls the sound toward the listener: louder and less panned.
    const Vec3 listener = device.listenerPosition();
    p.relative = false;
    // With the listener at x = 0, the object at x = 10 and a blend of 0.3, the sound is placed at
    // x = 3.
    p.position = listener + (position - listener) * spatialBlend_;
    // The listener stands still for OpenAL, so the motion that shifts pitch is the relative one;
    // scaling it gives each source its own Doppler strength.
    p.velocity = (velocity_ - device.listenerVelocity()) * (dopplerLevel_ * spatialBlend_);
    return p;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        WarnOnce("cannot play while disabled or hidden");
        return;
    }
    if (!clip_) {
        WarnOnce("has no clip to play");
        return;
    }
    AudioDevice& device = Device();
    const double now = device.clock();
    // Cleared before Held() is evaluated below, so a new Play can be held only by the global
    // pause.
    paused_ = false;
    const double start = startTime_;
    // The start time serves a single Play and is used up even when starting fails.
    startTime_ = 0.0;
    if (!main_.Start(device, clip_, start, loop_, Gain(1.0f), pitch_, Held(), now)) {
        // Start also fails when no device source is available, so the clip is blamed only if it
        // really has no samples.
        if (clip_->sampleCount() == 0) WarnOnce("clip \"" + clip_->name() + "\" is empty");
        return;
    }
    main_.Place(Placement(now));
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        WarnOnce("cannot play while disabled or hidden");
        return;
    }
    if (!clip) {
        WarnOnce("was given no clip to play once");
        return;
    }
    AudioDevice& device = Device();
    const double now = device.clock();
    // Dropping finished shots first gives their device sources back before the new voice asks for
    // one.
    std::erase_if(oneShots_, [now](const OneShot& o) { return !o.voice.active(now); });
    OneShot shot;
    // The scale is kept with the shot so ApplyGain can rebuild its gain later: volume 0.5 with
    // scale 0.4 gives 0.2. It has no upper limit here.
    shot.scale = std::max(0.0f, Finite(volumeScale, 1.0f));
    if (!shot.voice.Start(device, clip, 0.0, false, Gain(shot.scale), pitch_, Held(), now)) {
        if (clip->sampleCount() == 0) WarnOnce("clip \"" + clip->name() + "\" is empty");
        return;
    }
    shot.voice.Place(Placement(now));
    oneShots_.push_back(std::move(shot));
}

void AudioSource::Stop() {
    main_.Stop();
    oneShots_.clear();
    paused_ = false;
    startTime_ = 0.0;
}

void AudioSource::Pause() {
    paused_ = true;
    RefreshHold();
}

void AudioSource::UnPause() {
    paused_ = false;
    RefreshHold();
}

void AudioSource::RefreshHold() {
    RefreshHold(Device().clock());
}

void AudioSource::RefreshHold(double now) {
    const bool held = Held();
    main_.SetHeld(held, now);
    for (OneShot& o : oneShots_) o.voice.SetHeld(held, now);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    const double now = device_ ? device_->clock() : 0.0;
    if (main_.active(now)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [now](const OneShot& o) { return o.voice.active(now); });
}

int AudioSource::playingOneShots() const {
    const double now = device_ ? device_->clock() : 0.0;
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [now](const OneShot& o) { return o.voice.active(now); }));
}

double AudioSource::time() const {
    const double now = device_ ? device_->clock() : 0.0;
    // Once the clip has ended this reads 0, because Play cleared the start time, unless SetTime
    // has stored a new one since.
    return main_.active(now) ? main_.time(now) : startTime_;
}

void AudioSource::SetTime(double seconds) {
    if (!std::isfinite(seconds)) {
        WarnOnce("play position is not a number, using 0");
        seconds = 0.0;
    }
    seconds = std::max(0.0, seconds);
    const double now = Device().clock();
    if (main_.active(now))
        main_.Seek(seconds, now);
    else
        startTime_ = seconds;
}

void AudioSource::DeviceUpdate(double now) {
    // Voices update before the erase so that finished ones have already let go of their sources,
    // and the hold is refreshed only on those that remain.
    main_.Update(now);
    for (OneShot& o : oneShots_) o.voice.Update(now);
    std::erase_if(oneShots_, [now](const OneShot& o) { return !o.voice.active(now); });
    // ignorePause is a plain public field with no setter to react to a change, so the hold is
    // worked out afresh on each update.
    RefreshHold(now);
    // A silent device stays silent and gives no voice a device source: nothing would hear where
    // the sound is.
    if (Device().silent()) return;
    if (main_.active(now) || !oneShots_.empty()) {
        const VoicePlacement p = Placement(now);
        main_.Place(p);
        for (OneShot& o : oneShots_) o.voice.Place(p);
    } else {
        // Forgets the last position while nothing plays; otherwise the next sound would start with
        // a velocity averaged over the quiet gap.
        placed_ = false;
    }
}

}  // namespace engine
