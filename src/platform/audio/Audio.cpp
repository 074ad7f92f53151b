/*
 * Forwards each static sound control to the AudioDevice system of the running engine. No state is
 * held here, so an engine has to exist before these are called.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioDevice.h"

namespace engine {

namespace {
AudioDevice& Device() {
    return Engine::Get().System<AudioDevice>();
}
}  // namespace

void Audio::SetMasterVolume(float volume) {
    Device().SetMasterVolume(volume);
}
float Audio::MasterVolume() {
    return Device().masterVolume();
}
void Audio::Pause() {
    Device().Pause();
}
void Audio::Resume() {
    Device().Resume();
}
bool Audio::IsPaused() {
    return Device().paused();
}
bool Audio::IsSilent() {
    return Device().silent();
}

}  // namespace engine
