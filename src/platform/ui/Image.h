#pragma once
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class Texture;
}

namespace engine::ui {

// A coloured rectangle, optionally showing a picture: stretched, nine-sliced (corners kept, edges
// and middle stretched: panels and buttons of any size from one small picture), or filled part
// way (gauges: left to right, bottom to top, or round like a clock).
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Texture> texture;  // null: plain colour
    Vec4 uvRect{0, 0, 1, 1};           // part of the texture shown: u0, v0, u1, v1
    Type type = Type::Simple;
    bool preserveAspect = false;  // Simple: fit the picture inside the rectangle

    // Sliced: the picture's fixed border in texture pixels (left, bottom, right, top), drawn at
    // borderScale canvas units per pixel (shrunk when the rectangle is smaller than the corners).
    Vec4 border{0.0f};
    float borderScale = 1.0f;

    // Filled: how much is shown, 0..1.
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
    // top. Radial360: the start at 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    void Populate(UIMesh& mesh, const GraphicContext& context) override;

  private:
    void Simple(UIMesh& mesh, UIRect r, const Vec4& c);
    void Sliced(UIMesh& mesh, UIRect r, const Vec4& c);
    void Radial(UIMesh& mesh, UIRect r, const Vec4& c);
    Vec2 UvAt(const UIRect& r, Vec2 p) const;
};

}  // namespace engine::ui
