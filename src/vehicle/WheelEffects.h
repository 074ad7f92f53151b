#pragma once
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace engine {
class AudioSource;
class Collider;
class ParticleEmitter;
class Rigidbody;
}  // namespace engine

namespace game {

// One wheel's tyre effects: a smoke puff per skidding step, a skid mark laid while it skids and
// left on the ground for ten seconds once the skid ends, and the skid sound (which only the
// player's truck plays). The drive model decides when a wheel skids.
class WheelEffects : public engine::Component {
  public:
    engine::Ref<engine::Rigidbody> rbWheel;  // whose velocity at this wheel gives the slide
    engine::Prefab skidTrailTemplate;        // a skid mark: a trail laid as it moves
    static engine::Ref<engine::GameObject> skidTrailsDetachedParent;  // shared by every wheel
    engine::Prefab skidSmokeTemplate;                                 // a smoke emitter
    engine::Ref<engine::ParticleEmitter> skidParticles;
    bool skidding = false;
    bool PlayingAudio = false;
    engine::Ref<engine::Collider> sphereCollider;
    engine::Ref<engine::AudioSource> m_SkidSound;
    engine::Ref<engine::GameObject> m_SkidTrail;

    static constexpr const char* kDetachedParentName = "Skid Trails - Detached";
    static constexpr float kMarkSeconds = 10.0f;  // a detached mark stays this long

    void EmitTyreSmoke();
    void PlayAudio();
    void StopAudio();
    engine::Routine StartSkidTrail();
    void EndSkidTrail();

  protected:
    void Awake() override;
};

}  // namespace game
