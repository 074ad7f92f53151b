/*
 * Gives race code null-tolerant access to labels, gauges, animators and sounds, and turns key and
 * gamepad input into simple values. The label and gauge overloads first resolve to a GameObject
 * through ObjectOf and then share one implementation, so an empty reference becomes a null pointer
 * that the last step ignores. Nothing is stored here; each call acts on the engine object or reads
 * input at that moment.
 */
#include "race/HudLinks.h"

#include "data/InputBindings.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

#include "platform/input/Input.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game::hud {

using engine::GameObject;
using engine::Ref;

void SetText(const Ref<engine::ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}
// An empty string can mean either a missing label or one without text.
std::string GetText(const Ref<engine::ui::Text>& label) {
    return label ? label->text : std::string();
}
void SetColor(const Ref<engine::ui::Text>& label, const engine::Vec4& color) {
    if (label) label->color = color;
}
GameObject* ObjectOf(const Ref<engine::ui::Text>& label) {
    return label ? &label->gameObject() : nullptr;
}
GameObject* ObjectOf(const Ref<engine::ui::Slider>& gauge) {
    return gauge ? &gauge->gameObject() : nullptr;
}
void SetValue(const Ref<engine::ui::Slider>& gauge, float value) {
    if (gauge) gauge->SetValue(value);
}
// A missing gauge reads as 0, the same as a gauge standing at 0.
float GetValue(const Ref<engine::ui::Slider>& gauge) {
    return gauge ? gauge->value() : 0.0f;
}
void SetRange(const Ref<engine::ui::Slider>& gauge, float min, float max) {
    if (gauge) gauge->SetRange(min, max);
}
// Returns an empty reference for a null object, which Fire, SetEnabled and SetFlag accept, so the
// calls can be chained without a check between them.
Ref<engine::ui::Animator> AnimatorOf(GameObject* object) {
    return object ? object->GetComponent<engine::ui::Animator>() : nullptr;
}
// The trigger is looked up first, so an animator that does not define it is left alone.
void Fire(const Ref<engine::ui::Animator>& animator, const std::string& trigger) {
    if (animator && animator->HasTrigger(trigger)) animator->SetTrigger(trigger);
}
void SetEnabled(const Ref<engine::ui::Animator>& animator, bool enabled) {
    if (animator) animator->SetEnabled(enabled);
}
void SetFlag(const Ref<engine::ui::Animator>& animator, const std::string& flag, bool value) {
    // Writes only on a change, so callers may pass the same value every frame.
    if (animator && animator->GetBool(flag) != value) animator->SetBool(flag, value);
}

// Switches the parent, so everything else under it appears or vanishes along with the label. A
// label without a parent is left unchanged.
void ShowBox(const Ref<engine::ui::Text>& label, bool show) {
    GameObject* object = ObjectOf(label);
    if (object && object->transform().parent()) object->transform().parent()->gameObject().SetActive(show);
}
void Show(const Ref<engine::ui::Text>& label, bool show) {
    Show(ObjectOf(label), show);
}
void Show(const Ref<engine::ui::Slider>& gauge, bool show) {
    Show(ObjectOf(gauge), show);
}
void Show(GameObject* object, bool show) {
    if (object) object->SetActive(show);
}
Ref<engine::ui::Animator> AnimatorOf(const Ref<engine::ui::Text>& label) {
    return AnimatorOf(ObjectOf(label));
}
Ref<engine::ui::Animator> AnimatorOf(const Ref<engine::ui::Slider>& gauge) {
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

bool KeyPressed(const std::string& key) {
    return engine::Input::GetKeyDown(key);
}
bool KeyReleased(const std::string& key) {
    return engine::Input::GetKeyUp(key);
}
// The scancode arrives as a plain int and is cast here, which keeps SDL types out of the header.
bool KeyPressed(int scancode) {
    return engine::Input::GetKeyDown(static_cast<SDL_Scancode>(scancode));
}
bool KeyReleased(int scancode) {
    return engine::Input::GetKeyUp(static_cast<SDL_Scancode>(scancode));
}
bool KeyHeld(const std::string& key) {
    return engine::Input::GetKey(key);
}
float TiltX() {
    return engine::Input::acceleration().x;
}

// Reads the pad through the player's bindings. Without a connected pad, the default state is
// returned, with steer 0 and every button false.
PadState Gamepad(const BindingSet& bindings) {
    using engine::Input;
    PadState pad;
    if (!Input::gamepadConnected()) return pad;
    auto held = [&bindings](BoundAction action) {
        return Input::GetGamepadButton(static_cast<SDL_GameControllerButton>(bindings.Pad(action)));
    };
    pad.steer = Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX);
    // A bound button replaces the stick value with full lock. Right is tested last, so holding
    // both buttons gives 1.
    if (held(BoundAction::SteerLeft)) pad.steer = -1;
    if (held(BoundAction::SteerRight)) pad.steer = 1;
    // The analogue trigger counts as pressed past half its travel: 0.6 brakes, 0.5 does not. The
    // nitro line works the same way.
    pad.brake = held(BoundAction::Brake) || Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 0.5f;
    pad.nitro = held(BoundAction::Nitro) || Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f;
    pad.pause = held(BoundAction::Pause);
    pad.camera = held(BoundAction::Camera);
    return pad;
}

}  // namespace game::hud
