/*
 * Decides each frame whether the truck should be heard at all, then sets pitch, Doppler level and
 * volume on its looping sources. StartSound creates the sources and StopSound destroys them, with
 * m_StartedSound telling Update which state holds. Both can happen many times in a race as the
 * camera comes and goes.
 */
#include "vehicle/CarAudio.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "race/GameManager.h"
#include "vehicle/DriveNew.h"

namespace game {

namespace {
// Each fade eases in fast and settles: x -> 1 - (1 - x)^2.
float Shape(float x) {
    return 1.0f - (1.0f - x) * (1.0f - x);
}
}  // namespace

// Splits the sound along two axes, throttle and revs, and multiplies the shares. The sign of the
// throttle is dropped, so full braking counts as full throttle. Revs 0.5 at full throttle give
// 0.75 on both accel loops and 0 on both decel loops.
CarAudio::Mix CarAudio::Crossfade(float revs, float throttle) {
    const float a = std::fabs(throttle);
    const float h = engine::math::Clamp01((revs - 0.2f) / 0.6f);
    const float accel = Shape(a), decel = Shape(1.0f - a);
    const float high = Shape(h), low = Shape(1.0f - h);
    return {low * accel, low * decel, high * accel, high * decel};
}

void CarAudio::Update() {
    const GameManager* gm = GameManager::I();
    if (gm && gm->isFinish) {
        StopSound();
        return;
    }
    // Far from the camera nothing is heard: no sources at all.
    const engine::Camera* camera = engine::Camera::main();
    const float limit = maxRolloffDistance * maxRolloffDistance;
    const engine::Vec3 offset =
        camera ? camera->transform().position() - transform().position() : engine::Vec3(0.0f);
    // Without a camera the distance is put just past the limit, which silences the truck.
    const float d2 = camera ? glm::dot(offset, offset) : limit + 1.0f;
    if (m_StartedSound && d2 > limit) StopSound();
    if (!m_StartedSound && d2 < limit) StartSound();
    if (!m_StartedSound) return;

    const float revs = m_Drive ? m_Drive->Revs : 0.0f;
    // Revs 0.5 give 3.5 with the default range. The high loops then play at 3.5 * 0.25 = 0.875.
    const float pitch = std::min(lowPitchMax, ULerp(lowPitchMin, lowPitchMax, revs));
    const float doppler = useDoppler ? dopplerLevel : 0.0f;
    if (engineSoundStyle == EngineAudioOptions::Simple) {
        if (m_HighAccel) {
            m_HighAccel->SetPitch(pitch * pitchMultiplier * highPitchMultiplier);
            m_HighAccel->SetDopplerLevel(doppler);
            m_HighAccel->SetVolume(1);
        }
        return;
    }
    const Mix mix = Crossfade(revs, m_Drive ? m_Drive->vertical : 0.0f);
    auto set = [&](const engine::Ref<engine::AudioSource>& source, float sourcePitch, float volume) {
        if (!source) return;
        source->SetPitch(sourcePitch);
        source->SetDopplerLevel(doppler);
        source->SetVolume(volume * volumeMultiplier);
    };
    set(m_LowAccel, pitch * pitchMultiplier, mix.lowAccel);
    set(m_LowDecel, pitch * pitchMultiplier, mix.lowDecel);
    set(m_HighAccel, pitch * highPitchMultiplier * pitchMultiplier, mix.highAccel);
    set(m_HighDecel, pitch * highPitchMultiplier * pitchMultiplier, mix.highDecel);
}

void CarAudio::StartSound() {
    m_Drive = GetComponent<DriveNew>();
    // Trucks start their loops at different points, so two of the same model do not beat.
    random_.seed(static_cast<std::uint32_t>(std::hash<std::string>{}(gameObject().name)) | 1u);
    m_HighAccel = SetUpEngineSoundSource(highAccelClip);
    // The simple style uses m_HighAccel alone, so the other three stay null.
    if (engineSoundStyle == EngineAudioOptions::FourChannel) {
        m_LowAccel = SetUpEngineSoundSource(lowAccelClip);
        m_LowDecel = SetUpEngineSoundSource(lowDecelClip);
        m_HighDecel = SetUpEngineSoundSource(highDecelClip);
    }
    m_StartedSound = true;
}

engine::AudioSource* CarAudio::SetUpEngineSoundSource(const engine::AudioClipPtr& clip) {
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    source->SetClip(clip);
    // Silent until Update sets the real volume later in the same call.
    source->SetVolume(0);
    source->SetLoop(true);
    if (clip && clip->length() > 0)
        source->SetTime(std::uniform_real_distribution<double>(0.0, clip->length())(random_));
    source->SetSpatialBlend(1);
    source->SetMinDistance(5);
    source->SetMaxDistance(maxRolloffDistance);
    source->SetDopplerLevel(0);
    source->Play();
    return source;
}

void CarAudio::StopSound() {
    // Takes every AudioSource on this object, so a sound that must outlast the engine loops
    // belongs on another object.
    for (engine::AudioSource* source : gameObject().GetComponents<engine::AudioSource>())
        engine::Destroy(source);
    m_LowAccel.reset();
    m_LowDecel.reset();
    m_HighAccel.reset();
    m_HighDecel.reset();
    m_StartedSound = false;
}

}  // namespace game
