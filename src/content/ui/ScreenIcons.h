#pragma once
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace content {

// The menu and result screens' pictures, painted in code and kept for the run: "back", "home",
// "restart", "forward", "video", "coin", "star", "check", "cross", "truck" (a side silhouette),
// "panel" (a rounded shape for sliced panels and buttons), "glow" (a soft round light), and the
// HUD's "podium" and "flag".
// An unknown name logs a warning and gives an empty picture.
std::shared_ptr<engine::Texture> ScreenIcon(const std::string& name);

}  // namespace content
