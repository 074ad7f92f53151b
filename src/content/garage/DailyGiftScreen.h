#pragma once

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}

namespace content {

// The daily gift over the start screen: a chest, full or empty, the take and close buttons, the
// tick and the plus-1000 badge, filling `parent`. Built hidden; the start screen's gift button
// shows it.
engine::GameObject* BuildDailyGiftScreen(engine::ui::RectTransform* parent);

}  // namespace content
