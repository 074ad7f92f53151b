#pragma once
// The few things the race components do to the scene's labels, gauges, animations and sounds,
// gathered in one place. Every call accepts an empty reference and then does nothing.
#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {
class GameObject;
class AudioSource;
}  // namespace engine
namespace engine::ui {
class Text;
class Slider;
class Animator;
}  // namespace engine::ui

namespace game {
struct BindingSet;
}

namespace game::hud {

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text);
std::string GetText(const engine::Ref<engine::ui::Text>& label);
void SetColor(const engine::Ref<engine::ui::Text>& label, const engine::Vec4& color);
// The object of a label or gauge, and its parent ("box").
engine::GameObject* ObjectOf(const engine::Ref<engine::ui::Text>& label);
engine::GameObject* ObjectOf(const engine::Ref<engine::ui::Slider>& gauge);
void ShowBox(const engine::Ref<engine::ui::Text>& label, bool show);
void Show(const engine::Ref<engine::ui::Text>& label, bool show);
void Show(const engine::Ref<engine::ui::Slider>& gauge, bool show);
void Show(engine::GameObject* object, bool show);

void SetValue(const engine::Ref<engine::ui::Slider>& gauge, float value);
float GetValue(const engine::Ref<engine::ui::Slider>& gauge);
void SetRange(const engine::Ref<engine::ui::Slider>& gauge, float min, float max);

engine::Ref<engine::ui::Animator> AnimatorOf(const engine::Ref<engine::ui::Text>& label);
engine::Ref<engine::ui::Animator> AnimatorOf(const engine::Ref<engine::ui::Slider>& gauge);
engine::Ref<engine::ui::Animator> AnimatorOf(engine::GameObject* object);
void Fire(const engine::Ref<engine::ui::Animator>& animator, const std::string& trigger);
void SetEnabled(const engine::Ref<engine::ui::Animator>& animator, bool enabled);
void SetFlag(const engine::Ref<engine::ui::Animator>& animator, const std::string& flag, bool value);

void Play(const engine::Ref<engine::AudioSource>& source);
void Stop(const engine::Ref<engine::AudioSource>& source);
bool IsPlaying(const engine::Ref<engine::AudioSource>& source);
void SetVolume(const engine::Ref<engine::AudioSource>& source, float volume);
float GetVolume(const engine::Ref<engine::AudioSource>& source);

// Global sound pause (the pause menu).
void PauseAllAudio(bool paused);

// Desktop keys by name ("A", "Left", "Space", "Escape"): went down / came up this frame, held.
bool KeyPressed(const std::string& key);
bool KeyReleased(const std::string& key);
bool KeyHeld(const std::string& key);
// The same by scancode (the player's key bindings).
bool KeyPressed(int scancode);
bool KeyReleased(int scancode);
// The first gamepad: left stick or the bound steering buttons (-1..1), brake (its bound button,
// left trigger), nitro (its bound button, right trigger), pause and camera held; all zero
// without one.
struct PadState {
    float steer = 0;
    bool brake = false;
    bool nitro = false;
    bool pause = false;
    bool camera = false;
};
PadState Gamepad(const BindingSet& bindings);
// Sideways acceleration of the device in g (emulated from keys where there is no sensor).
float TiltX();

}  // namespace game::hud
