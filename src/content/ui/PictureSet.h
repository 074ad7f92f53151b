#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/Picture.h"

namespace engine {
class Texture;
}  // namespace engine

namespace content {

// Pictures painted in code and looked up by name: each is painted and turned into a texture the
// first time it is asked for, then shared. An unknown name logs a warning and gives a blank.
class PictureSet {
  public:
    using Painter = std::function<engine::ui::Picture()>;
    // `kind` names the set in the warning ("HUD: no icon named ...").
    PictureSet(std::string kind, std::map<std::string, Painter> painters);
    std::shared_ptr<engine::Texture> Get(const std::string& name);

  private:
    std::string kind_;
    std::map<std::string, Painter> painters_;
    std::map<std::string, std::shared_ptr<engine::Texture>> textures_;
};

}  // namespace content
