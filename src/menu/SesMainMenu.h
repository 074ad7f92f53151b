#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace engine {
class AudioSource;
}

namespace game {

// The menu's sound-effect player: each sound plays once over whatever already sounds. The last
// player created serves.
class SesMainMenu : public engine::Component, public engine::SingleInstance<SesMainMenu> {
  public:
    engine::Ref<engine::AudioSource> myAudio;
    engine::AudioClipPtr kaymaAC, tiklamaAC, upgradeAC, satinAlmaAC, goldAC, noAC, starAC;

    static SesMainMenu* Instance() { return I(); }

    void TiklamaSesi();
    void NoTiklamaSesi();
    void KaymaSesi();
    void SatinalmaSesi();
    void UpgradeSesi();
    void GoldSesi();
    void StarSesi();
    void StopSound();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OneShot(const engine::AudioClipPtr& clip);
};

}  // namespace game
