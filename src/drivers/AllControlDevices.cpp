// The parts of AllControl that read the keyboard, the tilt sensor and the gauges' animations.
#include "drivers/AllControl.h"
#include "platform/core/GameObject.h"

#if __has_include("platform/input/Input.h")
#define MUDLINE_HAS_INPUT 1
#include "platform/input/Input.h"
#endif
#if __has_include("platform/ui/Animator.h")
#define MUDLINE_HAS_UI 1
#include "platform/ui/Animator.h"
#include "platform/ui/Slider.h"
#endif

namespace game {

void AllControl::ReadKeys() {
#ifdef MUDLINE_HAS_INPUT
#endif
}

float AllControl::TiltX() const {
#ifdef MUDLINE_HAS_INPUT
#endif
    return 0;
}

engine::Ref<engine::Animator> AllControl::GaugeAnimator(const engine::Ref<engine::Slider>& gauge) {
#ifdef MUDLINE_HAS_UI
    return gauge ? gauge->gameObject().GetComponent<engine::Animator>() : nullptr;
#else
    (void)gauge;
    return nullptr;
#endif
}

}  // namespace game
