// The parts of AllControl that read the keyboard, the tilt sensor and the gauges' animations.
#include "drivers/AllControl.h"

#include "platform/input/Input.h"
#include "race/HudLinks.h"

namespace game {

// Each press or release runs the handler an on-screen button would, so keys, gamepad and touch all
// work the same isLeft, isRight and isGas flags.
void AllControl::ReadKeys() {
    struct Binding {
        BoundAction action;
        void (AllControl::*down)();
        void (AllControl::*up)();
    };
    static const Binding kBound[] = {
        {BoundAction::SteerLeft, &AllControl::LeftDown, &AllControl::LeftUp},
        {BoundAction::SteerRight, &AllControl::RightDown, &AllControl::RightUp},
        {BoundAction::Brake, &AllControl::BrakeDown, &AllControl::BrakeUp},
        {BoundAction::Nitro, &AllControl::NosDown, &AllControl::NosUp},
    };
    // If a key reports both changes in one frame, down runs before up and the control ends
    // released.
    for (const Binding& b : kBound) {
        if (hud::KeyPressed(bindings.Key(b.action))) (this->*b.down)();
        if (hud::KeyReleased(bindings.Key(b.action))) (this->*b.up)();
    }
    // The arrows and W always work too, unless the player bound one of them to something else.
    struct Fixed {
        SDL_Scancode key;
        void (AllControl::*down)();
        void (AllControl::*up)();
    };
    static const Fixed kFixed[] = {
        {SDL_SCANCODE_LEFT, &AllControl::LeftDown, &AllControl::LeftUp},
        {SDL_SCANCODE_RIGHT, &AllControl::RightDown, &AllControl::RightUp},
        {SDL_SCANCODE_W, &AllControl::GasDown, &AllControl::GasUp},
        {SDL_SCANCODE_UP, &AllControl::GasDown, &AllControl::GasUp},
        {SDL_SCANCODE_DOWN, &AllControl::BrakeDown, &AllControl::BrakeUp},
    };
    for (const Fixed& f : kFixed) {
        const int key = f.key;
        // Without this skip a left arrow bound to nitro would steer as well.
        if (bindings.Holds(key)) continue;
        if (hud::KeyPressed(key)) (this->*f.down)();
        if (hud::KeyReleased(key)) (this->*f.up)();
    }
    // A gamepad's changes press and release the same buttons.
    const hud::PadState pad = hud::Gamepad(bindings);
    // Calls a handler only when the pad's state changes. Calling up on every idle frame would
    // release a control that a key or finger is holding.
    auto edge = [this](bool now, bool& was, void (AllControl::*down)(), void (AllControl::*up)()) {
        if (now != was) (this->*(now ? down : up))();
        was = now;
    };
    // Half a stick presses and less does not: going from 0 to -0.5 calls LeftDown once, staying
    // there calls nothing, and returning to -0.3 calls LeftUp.
    edge(pad.steer < -0.4f, padLeft_, &AllControl::LeftDown, &AllControl::LeftUp);
    edge(pad.steer > 0.4f, padRight_, &AllControl::RightDown, &AllControl::RightUp);
    edge(pad.brake, padBrake_, &AllControl::BrakeDown, &AllControl::BrakeUp);
    edge(pad.nitro, padNos_, &AllControl::NosDown, &AllControl::NosUp);
}

float AllControl::TiltX() const {
    return hud::TiltX();
}

engine::Ref<engine::ui::Animator> AllControl::GaugeAnimator(const engine::Ref<engine::ui::Slider>& gauge) {
    return hud::AnimatorOf(gauge);
}

}  // namespace game
