/*
 * Maps each action to one key and one pad button, stored under names built from the action's name,
 * with a table supplying the defaults. Keys and buttons share one binding routine, which swaps on
 * a conflict. BindingSet copies all bindings at once, so later changes show only in a set taken
 * after them.
 */
#include "data/InputBindings.h"

#include <SDL.h>

#include <cctype>

#include "data/StoredLevel.h"
#include "platform/prefs/Prefs.h"

namespace game {

namespace {

struct ActionInfo {
    const char* name;
    SDL_Scancode key;
    SDL_GameControllerButton pad;
};
// Rows must stay in the order of BoundAction, because Info uses the enum value as the index. The
// names are also part of the preference keys, so renaming one loses the player's stored binding.
constexpr ActionInfo kActions[kBoundActions] = {
    {"SteerLeft", SDL_SCANCODE_A, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"SteerRight", SDL_SCANCODE_D, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"Brake", SDL_SCANCODE_S, SDL_CONTROLLER_BUTTON_B},
    {"Nitro", SDL_SCANCODE_SPACE, SDL_CONTROLLER_BUTTON_A},
    {"Pause", SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_START},
    {"Camera", SDL_SCANCODE_C, SDL_CONTROLLER_BUTTON_Y},
};

const ActionInfo& Info(BoundAction action) {
    return kActions[static_cast<int>(action)];
}

BoundAction ActionAt(int i) {
    return static_cast<BoundAction>(i);
}

}  // namespace

std::string KeyBindingKey(BoundAction action) {
    return std::string("key") + Info(action).name;
}
std::string PadBindingKey(BoundAction action) {
    return std::string("pad") + Info(action).name;
}

int BoundKey(BoundAction action) {
    // The range starts at A, the first named scancode, which leaves out SDL's "unknown" value 0.
    return ReadStoredLevel(KeyBindingKey(action), Info(action).key, SDL_SCANCODE_A, SDL_NUM_SCANCODES - 1);
}

int BoundPadButton(BoundAction action) {
    return ReadStoredLevel(PadBindingKey(action), Info(action).pad, 0, SDL_CONTROLLER_BUTTON_MAX - 1);
}

namespace {

// Stores `value` for `action`; an action that held it before takes the action's old value.
void Bind(BoundAction action, int value, int (*bound)(BoundAction), std::string (*storeKey)(BoundAction)) {
    // Read before any write, as it is what the other action receives. With Brake on S and Nitro on
    // Space, binding Brake to Space stores S for Nitro. The comparison uses effective bindings, so
    // an action still on its default takes part too.
    const int old = bound(action);
    for (int i = 0; i < kBoundActions; ++i)
        if (ActionAt(i) != action && bound(ActionAt(i)) == value)
            engine::Prefs::SetInt(storeKey(ActionAt(i)), old);
    engine::Prefs::SetInt(storeKey(action), value);
}

}  // namespace

void BindKey(BoundAction action, int scancode) {
    Bind(action, scancode, &BoundKey, &KeyBindingKey);
}

void BindPadButton(BoundAction action, int button) {
    Bind(action, button, &BoundPadButton, &PadBindingKey);
}

BindingSet BindingSet::Stored() {
    BindingSet set;
    for (int i = 0; i < kBoundActions; ++i) {
        set.keys[static_cast<std::size_t>(i)] = BoundKey(ActionAt(i));
        set.pads[static_cast<std::size_t>(i)] = BoundPadButton(ActionAt(i));
    }
    return set;
}

bool BindingSet::Holds(int scancode) const {
    // Looks at keyboard keys only; pad buttons have their own number range.
    for (int key : keys)
        if (key == scancode) return true;
    return false;
}

const char* ActionName(BoundAction action) {
    return Info(action).name;
}

std::string KeyName(int scancode) {
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    // SDL returns an empty string for a scancode without a name, so the number is shown instead.
    return name && *name ? name : "#" + std::to_string(scancode);
}

std::string PadButtonName(int button) {
    // SDL gives lower-case names such as "leftshoulder", and null for a button out of range.
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    std::string text = name ? name : "#" + std::to_string(button);
    // The cast to unsigned char matters because toupper is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace game
