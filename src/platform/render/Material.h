#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/math/Math.h"

namespace engine {

class Texture;

// How a surface is drawn: a colour (times the mesh's vertex colours), named float and colour
// properties, keywords, and a mode. Opaque surfaces write depth; transparent ones blend by alpha
// with depth writes off and are drawn after every opaque one, back to front. `renderQueue` orders
// drawing (lower first); transparent materials sort by it before distance.
//
// Properties the standard shader reads: colours "_Color" (same as `color`) and "_EmissionColor";
// floats "_Glossiness" (0..1 sun highlight). Keywords: "UNLIT" (no lighting), "NO_FOG",
// "ADDITIVE" (transparent mode adds light instead of blending: flames, sparks).
class Material {
  public:
    enum class Mode { Opaque, Transparent };
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    Material() = default;
    explicit Material(const Vec4& color, Mode mode = Mode::Opaque);
    static std::shared_ptr<Material> Create(const Vec4& color, Mode mode = Mode::Opaque) {
        return std::make_shared<Material>(color, mode);
    }
    // A copy that can be changed on its own (per-object tint, the ghost look).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    std::string name;
    Vec4 color{1.0f};
    int renderQueue = kOpaqueQueue;
    bool cullBackFaces = true;
    std::shared_ptr<Texture> texture;  // optional, multiplied in with the mesh's uv

    Mode mode() const { return mode_; }
    // Switching mode moves the queue to the mode's default unless it was set by hand.
    void SetMode(Mode mode);
    bool transparent() const { return mode_ == Mode::Transparent; }

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    bool HasFloat(const std::string& name) const { return floats_.count(name) > 0; }
    void SetColor(const std::string& name, const Vec4& value);
    Vec4 GetColor(const std::string& name, const Vec4& fallback = Vec4(0.0f)) const;
    bool HasColor(const std::string& name) const;

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
    const std::set<std::string>& keywords() const { return keywords_; }

  private:
    Mode mode_ = Mode::Opaque;
    std::map<std::string, float> floats_;
    std::map<std::string, Vec4> colors_;
    std::set<std::string> keywords_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
