/*
 * Keeps this component on the audio device's list of listeners while it is enabled; the leaving
 * hooks use FindSystem and tolerate a null device.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioDevice.h"

namespace engine {

void AudioListener::OnEnable() {
    Engine::Get().System<AudioDevice>().Register(this);
}

void AudioListener::OnDisable() {
    if (auto* device = Engine::Get().FindSystem<AudioDevice>()) device->Unregister(this);
}

void AudioListener::OnDestroy() {
    if (auto* device = Engine::Get().FindSystem<AudioDevice>()) device->Unregister(this);
}

}  // namespace engine
