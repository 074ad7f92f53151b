// The parts of AllControl that read the keyboard, the tilt sensor and the gauges' animations.
#include "drivers/AllControl.h"
#include "race/HudLinks.h"

namespace game {

void AllControl::ReadKeys() {
    struct Binding {
        const char* key;
        void (AllControl::*down)();
        void (AllControl::*up)();
    };
    static const Binding kBindings[] = {
        {"A", &AllControl::LeftDown, &AllControl::LeftUp},
        {"Left", &AllControl::LeftDown, &AllControl::LeftUp},
        {"D", &AllControl::RightDown, &AllControl::RightUp},
        {"Right", &AllControl::RightDown, &AllControl::RightUp},
        {"W", &AllControl::GasDown, &AllControl::GasUp},
        {"Up", &AllControl::GasDown, &AllControl::GasUp},
        {"S", &AllControl::BrakeDown, &AllControl::BrakeUp},
        {"Down", &AllControl::BrakeDown, &AllControl::BrakeUp},
        {"Space", &AllControl::NosDown, &AllControl::NosUp},
    };
    for (const Binding& b : kBindings) {
        if (hud::KeyPressed(b.key)) (this->*b.down)();
        if (hud::KeyReleased(b.key)) (this->*b.up)();
    }
    // A gamepad's changes press and release the same buttons.
    const hud::PadState pad = hud::Gamepad();
    auto edge = [this](bool now, bool& was, void (AllControl::*down)(), void (AllControl::*up)()) {
        if (now != was) (this->*(now ? down : up))();
        was = now;
    };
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
