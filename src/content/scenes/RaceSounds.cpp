/*
 * Gives the race's sound player, intro source and a newly created alarm source their clips. The
 * scene's sounds, manager and ui are used unchecked, so they must be set beforehand.
 */
#include "content/scenes/RaceSounds.h"

#include "content/audio/SoundLibrary.h"
#include "content/scenes/RaceSceneParts.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "race/SesGame.h"

namespace content {

void AttachRaceSounds(RaceScene& scene) {
    game::SesGame& sounds = *scene.sounds;
    sounds.kaymaAC = SoundLibrary::Get("Skid");
    sounds.tiklamaAC = SoundLibrary::Get("Click");
    sounds.goldAC = SoundLibrary::Get("Coins");
    sounds.noAC = SoundLibrary::Get("Refusal");
    sounds.starAC = SoundLibrary::Get("Star");
    sounds.egsozPatAC = SoundLibrary::Get("ExhaustPop");
    sounds.fireworkAC = SoundLibrary::Get("Firework");

    // The intro source may be absent, in which case its clip is skipped.
    if (engine::AudioSource* intro = scene.manager->introAudio.get()) {
        intro->SetClip(SoundLibrary::Get("RaceIntro"));
        intro->SetLoop(true);
    }
    // The alarm is only prepared here; the HUD keeps the pointer to its source.
    engine::GameObject* alarm = engine::GameObject::Create("CarAlarm");
    auto* source = alarm->AddComponent<engine::AudioSource>();
    source->SetClip(SoundLibrary::Get("Alarm"));
    source->SetLoop(true);
    source->SetVolume(0.6f);
    scene.ui->carAlarm = source;
}

}  // namespace content
