/*
 * Stores a surface's mode, draw queue and named properties, with "_Color" routed to the public
 * color field so that both ways of setting it agree.
 */
#include "platform/render/Material.h"

namespace engine {

Material::Material(const Vec4& c, Mode mode) : color(c) {
    SetMode(mode);
}

void Material::SetMode(Mode mode) {
    // Judged by value alone: a queue of 2500 survives a mode switch, but 3000 set by hand on an
    // opaque material counts as a default and moves.
    bool defaultQueue = renderQueue == kOpaqueQueue || renderQueue == kTransparentQueue;
    mode_ = mode;
    if (defaultQueue) renderQueue = mode == Mode::Transparent ? kTransparentQueue : kOpaqueQueue;
}

void Material::SetFloat(const std::string& n, float value) {
    floats_[n] = value;
}
float Material::GetFloat(const std::string& n, float fallback) const {
    auto it = floats_.find(n);
    return it == floats_.end() ? fallback : it->second;
}
void Material::SetColor(const std::string& n, const Vec4& value) {
    if (n == "_Color")
        color = value;
    else
        colors_[n] = value;
}
Vec4 Material::GetColor(const std::string& n, const Vec4& fallback) const {
    if (n == "_Color") return color;
    auto it = colors_.find(n);
    return it == colors_.end() ? fallback : it->second;
}
bool Material::HasColor(const std::string& n) const {
    return n == "_Color" || colors_.count(n) > 0;
}

}  // namespace engine
