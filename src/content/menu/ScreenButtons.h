#pragma once
#include "content/ui/ScreenKit.h"
#include "platform/core/Ref.h"
#include "platform/ui/Animator.h"

namespace content {

// A button handler that runs one of a screen's button operations with the pressed button's
// animator, for as long as the screen lives.
template <class Screen>
kit::Clicked Calls(Screen* screen, void (Screen::*operation)(engine::Ref<engine::ui::Animator>)) {
    engine::Ref<Screen> target = screen;
    return [target, operation](engine::ui::Animator* pressed) {
        if (target) (target.get()->*operation)(pressed);
    };
}

}  // namespace content
