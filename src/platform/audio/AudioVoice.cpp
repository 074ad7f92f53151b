/*
 * Runs one sound in one of two modes, settled in Start. With a device source, OpenAL owns the
 * playback state and offset, and both are queried from it. Without one, position_ and lastClock_
 * act as a stopwatch, and a change of pitch or hold must first bank the time already elapsed. The
 * source is borrowed from the audio device, and every way a voice ends goes through Release, which
 * hands it back.
 */
#include "platform/audio/AudioVoice.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioDevice.h"

namespace engine {

namespace {
// Our world is left-handed (z forward); OpenAL's is right-handed.
void ToAl(const Vec3& v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Negating one axis switches handedness: (1, 2, 3) becomes (1, 2, -3). Velocities need the
    // same flip as positions, or Doppler shifts along z would be reversed.
    out[2] = -v.z;
}
}  // namespace

AudioVoice::~AudioVoice() {
    Release();
}

AudioVoice::AudioVoice(AudioVoice&& other) noexcept {
    *this = std::move(other);
}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
    if (this == &other) return *this;
    // Gives back this voice's own source before the handle is overwritten; it would be lost
    // otherwise.
    Release();
    device_ = other.device_;
    clip_ = std::move(other.clip_);
    // The moved-from voice is left with source 0, so its destructor can't return the same source a
    // second time. Vectors of one-shots depend on this when they shift elements.
    source_ = std::exchange(other.source_, 0u);
    playing_ = std::exchange(other.playing_, false);
    held_ = other.held_;
    loop_ = other.loop_;
    pitch_ = other.pitch_;
    position_ = other.position_;
    lastClock_ = other.lastClock_;
    return *this;
}

bool AudioVoice::Start(AudioDevice& device, AudioClipPtr clip, double offset, bool loop, float gain,
                       float pitch, bool held, double now) {
    // A restart returns its old source before asking for another. The clip parameter is held by
    // value, so clearing clip_ here can't free it.
    Release();
    device_ = &device;
    if (!clip || clip->sampleCount() == 0) return false;
    const double length = clip->length();
    // An offset past the end wraps: 7.5 s into a 3 s clip starts at 1.5 s. Empty clips were
    // rejected above, which keeps the divisor from being zero.
    offset = std::isfinite(offset) ? std::fmod(std::max(0.0, offset), length) : 0.0;
    clip_ = std::move(clip);
    loop_ = loop;
    pitch_ = pitch;
    held_ = held;
    position_ = offset;
    lastClock_ = now;
    if (!device_->silent()) {
        source_ = device_->AcquireSource();
        if (source_ == 0) {
            clip_.reset();
            return false;
        }
        const ALuint src = source_;
        alSourcei(src, AL_BUFFER, static_cast<ALint>(device_->BufferFor(clip_)));
        alSourcei(src, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(src, AL_GAIN, gain);
        alSourcef(src, AL_PITCH, pitch);
        alSourcef(src, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
        if (!held) alSourcePlay(src);
    }
    playing_ = true;
    return true;
}

void AudioVoice::Stop() {
    Release();
}

void AudioVoice::Release() {
    if (source_ != 0 && device_) {
        // OpenAL refuses to change the buffer of a playing source, so it stops first; detaching
        // matters because a buffer still attached to a source can't be deleted.
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        device_->ReleaseSource(source_);
    }
    source_ = 0;
    playing_ = false;
    clip_.reset();
}

double AudioVoice::Advanced(double now) const {
    if (held_) return position_;
    // From position 2 s, half a second at pitch 2 gives 3 s. The result may lie past the clip's
    // end, so callers wrap or limit it. A clock reading older than lastClock_ adds nothing.
    return position_ + std::max(0.0, now - lastClock_) * pitch_;
}

void AudioVoice::SetHeld(bool held, double now) {
    if (!playing_ || held == held_) {
        held_ = held;
        return;
    }
    // Must run before held_ changes, since Advanced reads it: going into a hold banks the time
    // played, and coming out adds nothing for the time held.
    position_ = Advanced(now);
    lastClock_ = now;
    held_ = held;
    if (source_ != 0) {
        if (held) {
            alSourcePause(source_);
        } else {
            alSourcePlay(source_);  // continues a paused source; starts one that was held from the start
        }
    }
}

void AudioVoice::SetGain(float gain) {
    if (source_ != 0) alSourcef(source_, AL_GAIN, gain);
}

void AudioVoice::SetPitch(float pitch, double now) {
    // Banks the elapsed time at the old rate. After 1 s at pitch 1, switching to 2 leaves the
    // position at 1 s, not 2 s.
    position_ = Advanced(now);
    lastClock_ = now;
    pitch_ = pitch;
    if (source_ != 0) alSourcef(source_, AL_PITCH, pitch);
}

void AudioVoice::SetLoop(bool loop) {
    loop_ = loop;
    if (source_ != 0) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioVoice::Place(const VoicePlacement& p) {
    if (source_ == 0) return;
    float v[3];
    alSourcei(source_, AL_SOURCE_RELATIVE, p.relative ? AL_TRUE : AL_FALSE);
    ToAl(p.position, v);
    alSourcefv(source_, AL_POSITION, v);
    ToAl(p.velocity, v);
    alSourcefv(source_, AL_VELOCITY, v);
    alSourcef(source_, AL_REFERENCE_DISTANCE, p.minDistance);
    alSourcef(source_, AL_MAX_DISTANCE, p.maxDistance);
}

void AudioVoice::Seek(double seconds, double now) {
    if (!playing_ || !clip_) return;
    const double length = clip_->length();
    seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0, length) : 0.0;
    // Seeking to the end restarts a looping clip; a non-looping silent voice counts as finished
    // from then on.
    if (seconds >= length) seconds = loop_ ? 0.0 : length;
    position_ = seconds;
    lastClock_ = now;
    if (source_ != 0) alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
}

void AudioVoice::Update(double now) {
    if (!playing_) return;
    if (source_ != 0) {
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        // Paused sources, and held ones that never began, report other states and so keep their
        // source.
        if (state == AL_STOPPED) Release();
        return;
    }
    position_ = Advanced(now);
    lastClock_ = now;
    const double length = clip_->length();
    if (position_ >= length) {
        if (loop_)
            position_ = std::fmod(position_, length);
        else
            Release();
    }
}

bool AudioVoice::active(double now) const {
    if (!playing_) return false;
    if (source_ != 0) {
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state != AL_STOPPED;
    }
    // Compares against the current clock, so a silent voice reads as finished even before Update
    // has released it.
    return loop_ || Advanced(now) < clip_->length();
}

double AudioVoice::time(double now) const {
    if (!playing_) return 0.0;
    if (source_ != 0) {
        ALfloat offset = 0;
        alGetSourcef(source_, AL_SEC_OFFSET, &offset);
        return offset;
    }
    const double length = clip_->length();
    const double t = Advanced(now);
    if (loop_) return std::fmod(t, length);
    return std::min(t, length);
}

}  // namespace engine
