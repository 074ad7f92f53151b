/*
 * Plays the race's effects through one audio source: each named effect hands its clip to OneShot,
 * and StopSound silences the source.
 */
#include "race/SesGame.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace game {

// A later player simply takes over the accessor.
void SesGame::Awake() {
    Overwrite(this);
}

void SesGame::Start() {
    // A source assigned beforehand is kept; only an empty reference is looked up.
    if (!myAudio) myAudio = GetComponent<engine::AudioSource>();
}

void SesGame::OneShot(const engine::AudioClipPtr& clip) {
    // An effect without a clip, or without a source, stays silent.
    if (myAudio && clip) myAudio->PlayOneShot(clip);
}

void SesGame::KaymaSesi() {
    OneShot(kaymaAC);
}
void SesGame::TiklamaSesi() {
    OneShot(tiklamaAC);
}
void SesGame::NoTiklamaSesi() {
    OneShot(noAC);
}
void SesGame::GoldSesi() {
    OneShot(goldAC);
}
void SesGame::FireworkSesi() {
    OneShot(fireworkAC);
}
void SesGame::StarSesi() {
    OneShot(starAC);
}
void SesGame::EgsozPatSesi() {
    OneShot(egsozPatAC);
}

void SesGame::StopSound() {
    if (myAudio) myAudio->Stop();
}

}  // namespace game
