/*
 * Plays the menu's short sounds: the public sound methods each hand their own clip to OneShot,
 * which skips the sound when the source or the clip is missing.
 */
#include "menu/SesMainMenu.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace game {

void SesMainMenu::Awake() {
    Overwrite(this);
}

void SesMainMenu::Start() {
    if (!myAudio) myAudio = GetComponent<engine::AudioSource>();
}

void SesMainMenu::OneShot(const engine::AudioClipPtr& clip) {
    // Looked up again here because a sound may be asked for before Start has run.
    if (!myAudio) myAudio = GetComponent<engine::AudioSource>();
    if (myAudio && clip) myAudio->PlayOneShot(clip);
}

void SesMainMenu::TiklamaSesi() {
    OneShot(tiklamaAC);
}
void SesMainMenu::NoTiklamaSesi() {
    OneShot(noAC);
}
void SesMainMenu::KaymaSesi() {
    OneShot(kaymaAC);
}
void SesMainMenu::SatinalmaSesi() {
    OneShot(satinAlmaAC);
}
void SesMainMenu::UpgradeSesi() {
    OneShot(upgradeAC);
}
void SesMainMenu::GoldSesi() {
    OneShot(goldAC);
}
void SesMainMenu::StarSesi() {
    OneShot(starAC);
}

void SesMainMenu::StopSound() {
    if (myAudio) myAudio->Stop();
}

}  // namespace game
