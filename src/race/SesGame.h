#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

// The race's sound-effect player: each effect plays once over whatever is already sounding.
class SesGame : public engine::Component, public engine::SingleInstance<SesGame> {
  public:
    engine::Ref<engine::AudioSource> myAudio;
    engine::AudioClipPtr kaymaAC, tiklamaAC, goldAC, noAC, starAC, egsozPatAC, fireworkAC;

    static SesGame* Instance() { return I(); }

    void KaymaSesi();
    void TiklamaSesi();
    void NoTiklamaSesi();
    void GoldSesi();
    void FireworkSesi();
    void StarSesi();
    void EgsozPatSesi();
    void StopSound();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OneShot(const engine::AudioClipPtr& clip);
};

}  // namespace game
