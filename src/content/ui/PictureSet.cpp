/*
 * Looks pictures up by name and keeps a texture for each name asked for, so a painter runs at most
 * once per set.
 */
#include "content/ui/PictureSet.h"

#include "platform/log/Log.h"
#include "platform/render/Texture.h"

namespace content {

PictureSet::PictureSet(std::string kind, std::map<std::string, Painter> painters)
    : kind_(std::move(kind)), painters_(std::move(painters)) {}

std::shared_ptr<engine::Texture> PictureSet::Get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    engine::ui::Picture picture(2, 2);
    if (auto painter = painters_.find(name); painter != painters_.end())
        picture = painter->second();
    else
        engine::Log::Warning(kind_ + ": no picture named " + name);
    auto texture = picture.MakeTexture();
    // The 2 by 2 blank of an unknown name is stored too, so its warning appears once per name.
    textures_[name] = texture;
    return texture;
}

}  // namespace content
