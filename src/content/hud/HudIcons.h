#pragma once
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace content {

// The race HUD's icons, painted in code and kept for the run: "podium", "flag", "fuel", "truck",
// "pause", "camera", "left", "right", "brake", "nitro", "panel", "dial".
std::shared_ptr<engine::Texture> HudIcon(const std::string& name);

}  // namespace content
