#pragma once
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace content {

// The career briefing's pictures of the four race modes, painted in code and kept for the run:
// "offroad" (time trial), "circuit", "traffic", "rival".
std::shared_ptr<engine::Texture> ModePicture(const std::string& mode);

}  // namespace content
