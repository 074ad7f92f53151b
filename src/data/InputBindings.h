#pragma once
#include <array>
#include <string>

namespace game {

// The actions a player may bind to a key of the keyboard and a button of the gamepad. The arrow
// keys and the gamepad's stick and triggers keep working beside the bindings.
enum class BoundAction { SteerLeft, SteerRight, Brake, Nitro, Pause, Camera };
inline constexpr int kBoundActions = 6;

// The key of an action: the stored scancode (held to the keyboard's range), else its default
// (A, D, S, Space, Escape, C).
int BoundKey(BoundAction action);
// The gamepad button of an action (an SDL game controller button), else its default (left and
// right on the pad, B, A, Start, Y).
int BoundPadButton(BoundAction action);
// Binds and stores; an action that held the key (or button) before takes this action's old one,
// so no key ever does two things.
void BindKey(BoundAction action, int scancode);
void BindPadButton(BoundAction action, int button);

// For the settings screen: the action's object name ("SteerLeft") and the bound key and
// button as the player reads them ("Space", "B").
const char* ActionName(BoundAction action);
std::string KeyName(int scancode);
std::string PadButtonName(int button);

// Every binding, read once when a race (or screen) starts.
struct BindingSet {
    std::array<int, kBoundActions> keys{}, pads{};
    static BindingSet Stored();
    int Key(BoundAction action) const { return keys[static_cast<std::size_t>(action)]; }
    int Pad(BoundAction action) const { return pads[static_cast<std::size_t>(action)]; }
    bool Holds(int scancode) const;  // some action is bound to this key
};

// Stored key names ("keyBrake", "padBrake").
std::string KeyBindingKey(BoundAction action);
std::string PadBindingKey(BoundAction action);

}  // namespace game
