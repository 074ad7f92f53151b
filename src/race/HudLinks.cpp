#include "race/HudLinks.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

#if __has_include("platform/ui/Text.h")
#define MUDLINE_HAS_UI 1
#include "platform/ui/Animator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#endif
#if __has_include("platform/input/Input.h")
#define MUDLINE_HAS_INPUT 1
#include "platform/input/Input.h"
#endif

namespace game::hud {

using engine::GameObject;
using engine::Ref;

#ifdef MUDLINE_HAS_UI
#error "wire the UI"
#else
void SetText(const Ref<engine::Text>&, const std::string&) {}
std::string GetText(const Ref<engine::Text>&) {
    return {};
}
void SetColor(const Ref<engine::Text>&, const engine::Vec4&) {}
GameObject* ObjectOf(const Ref<engine::Text>&) {
    return nullptr;
}
GameObject* ObjectOf(const Ref<engine::Slider>&) {
    return nullptr;
}
void SetValue(const Ref<engine::Slider>&, float) {}
float GetValue(const Ref<engine::Slider>&) {
    return 0;
}
void SetRange(const Ref<engine::Slider>&, float, float) {}
Ref<engine::Animator> AnimatorOf(GameObject*) {
    return nullptr;
}
void Fire(const Ref<engine::Animator>&, const std::string&) {}
void SetEnabled(const Ref<engine::Animator>&, bool) {}
#endif

void ShowBox(const Ref<engine::Text>& label, bool show) {
    GameObject* object = ObjectOf(label);
    if (object && object->transform().parent()) object->transform().parent()->gameObject().SetActive(show);
}
void Show(const Ref<engine::Text>& label, bool show) {
    Show(ObjectOf(label), show);
}
void Show(const Ref<engine::Slider>& gauge, bool show) {
    Show(ObjectOf(gauge), show);
}
void Show(GameObject* object, bool show) {
    if (object) object->SetActive(show);
}
Ref<engine::Animator> AnimatorOf(const Ref<engine::Text>& label) {
    return AnimatorOf(ObjectOf(label));
}
Ref<engine::Animator> AnimatorOf(const Ref<engine::Slider>& gauge) {
    return AnimatorOf(ObjectOf(gauge));
}

void Play(const Ref<engine::AudioSource>& source) {
    if (source) source->Play();
}
void Stop(const Ref<engine::AudioSource>& source) {
    if (source) source->Stop();
}
bool IsPlaying(const Ref<engine::AudioSource>& source) {
    return source && source->isPlaying();
}
void SetVolume(const Ref<engine::AudioSource>& source, float volume) {
    if (source) source->SetVolume(volume);
}
float GetVolume(const Ref<engine::AudioSource>& source) {
    return source ? source->volume() : 0.0f;
}

void PauseAllAudio(bool paused) {
    if (paused)
        engine::Audio::Pause();
    else
        engine::Audio::Resume();
}

#ifdef MUDLINE_HAS_INPUT
#error "wire the input"
#else
bool KeyPressed(const std::string&) {
    return false;
}
bool KeyReleased(const std::string&) {
    return false;
}
bool KeyHeld(const std::string&) {
    return false;
}
float TiltX() {
    return 0;
}
#endif

}  // namespace game::hud
