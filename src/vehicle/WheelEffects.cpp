/*
 * Runs one wheel's smoke, skid mark and sound. EmitTyreSmoke puffs and, when no skid is under way,
 * starts the coroutine that hangs a mark under the wheel; EndSkidTrail hands that mark to the
 * shared parent. The flag skidding and the reference m_SkidTrail carry the state between the two.
 */
#include "vehicle/WheelEffects.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleEmitter.h"

namespace game {

engine::Ref<engine::GameObject> WheelEffects::skidTrailsDetachedParent;

void WheelEffects::Awake() {
    engine::GameObject* smoke =
        skidSmokeTemplate ? engine::Instantiate(skidSmokeTemplate, &transform()) : nullptr;
    skidParticles = smoke ? smoke->GetComponentInChildren<engine::ParticleEmitter>(true) : nullptr;
    if (!skidParticles)
        engine::Log::Warning(" no particle system found on car to generate smoke particles");
    else
        skidParticles->emitting = false;
    m_SkidSound = GetComponent<engine::AudioSource>();
    PlayingAudio = false;
    // Detached marks outlive their truck: they hang under one scene object of their own.
    if (!skidTrailsDetachedParent) skidTrailsDetachedParent = engine::GameObject::Create(kDetachedParentName);
}

void WheelEffects::EmitTyreSmoke() {
    if (skidParticles) {
        skidParticles->transform().SetPosition(transform().position() - transform().up() * 0.25f);
        skidParticles->Emit(1);
    }
    if (!skidding) StartCoroutine(StartSkidTrail());
}

void WheelEffects::PlayAudio() {
    if (m_SkidSound) m_SkidSound->Play();
    // Set even without a sound source, so it tells what was asked for, not what is heard.
    PlayingAudio = true;
}

void WheelEffects::StopAudio() {
    if (m_SkidSound) m_SkidSound->Stop();
    PlayingAudio = false;
}

engine::Routine WheelEffects::StartSkidTrail() {
    skidding = true;
    m_SkidTrail = skidTrailTemplate ? engine::Instantiate(skidTrailTemplate, nullptr) : nullptr;
    while (!m_SkidTrail) {
        // skidding stays true, so later smoke calls do not start this coroutine again until
        // EndSkidTrail clears it.
        if (!skidTrailTemplate) co_return;  // nothing to lay: the wheel only smokes
        co_await engine::Wait::Frame{};
    }
    m_SkidTrail->transform().SetParent(&transform(), false);
    m_SkidTrail->transform().SetLocalPosition(engine::Vec3(0, -0.25f, 0));
}

void WheelEffects::EndSkidTrail() {
    if (!skidding) return;
    skidding = false;
    if (!m_SkidTrail) return;
    // The mark stays on the ground where it was laid.
    engine::Transform* parent = skidTrailsDetachedParent ? &skidTrailsDetachedParent->transform() : nullptr;
    m_SkidTrail->transform().SetParent(parent, true);
    // The object lives on for the delay, but the reference is dropped at once, so the next skid
    // lays a mark of its own.
    engine::Destroy(m_SkidTrail.get(), kMarkSeconds);
    m_SkidTrail.reset();
}

}  // namespace game
