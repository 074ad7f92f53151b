#pragma once
// What the test network's ads look like: plain, unmistakable test creatives drawn with the UI.
#include <functional>

#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace engine::ads::screens {

// The standard 320x50 banner (at 1.5 canvas units a point), centred at the bottom: "AdBanner"
// with its "Label" "Test ad". Kept across scene changes until destroyed.
GameObject* BuildBanner(int sortingOrder);

struct FullScreen {
    GameObject* root = nullptr;         // "AdInterstitial" or "AdRewarded"
    GameObject* closeButton = nullptr;  // "Close" (hidden until it may be pressed)
    ui::Text* countdown = nullptr;      // "Countdown" (rewarded only)
};
// A full-screen test ad covering (and taking the pointer from) everything below it.
FullScreen BuildFullScreen(bool rewarded, int sortingOrder, std::function<void()> onClose);

}  // namespace engine::ads::screens
