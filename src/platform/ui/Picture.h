#pragma once
// A small RGBA canvas for painting pictures in code (icons, cups, chests, locks, arrows, panel
// corners), with anti-aliased edges. Coordinates are pixels from the top-left corner, y down,
// pixel centres at +0.5. Shapes are blended over what is already there, in the order drawn.
// Drawing only records the shapes; they are painted when the pixels are first read (At, pixels,
// or the texture's first upload), so a picture nobody shows costs next to nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace engine {
class Texture;
}

namespace engine::ui {

class Picture {
  public:
    Picture(int width, int height);  // transparent

    int width() const { return width_; }
    int height() const { return height_; }

    void Clear(const Vec4& color = Vec4(0.0f));
    void FillRect(Vec2 min, Vec2 max, const Vec4& color);
    void FillRoundedRect(Vec2 min, Vec2 max, float radius, const Vec4& color);
    void FillCircle(Vec2 center, float radius, const Vec4& color);
    void FillEllipse(Vec2 center, Vec2 radii, const Vec4& color);
    // A ring between two radii, from angle `from` to `to` degrees (0 = right, clockwise on screen).
    void FillArc(Vec2 center, float outerRadius, float innerRadius, float fromDegrees, float toDegrees,
                 const Vec4& color);
    // Any simple or self-crossing polygon (non-zero winding), e.g. an arrow or a star.
    void FillPolygon(const std::vector<Vec2>& points, const Vec4& color);
    // A line with round ends.
    void Line(Vec2 a, Vec2 b, float width, const Vec4& color);
    // A vertical blend from top to bottom colour inside a rounded rectangle (buttons with depth).
    void FillRoundedRectGradient(Vec2 min, Vec2 max, float radius, const Vec4& top, const Vec4& bottom);

    Vec4 At(int x, int y) const;                      // 0..1 per channel
    const std::vector<std::uint8_t>& pixels() const;  // top row first
    // A texture of the picture (rows turned bottom-up, as textures keep them), painted when the
    // texture is first needed.
    std::shared_ptr<Texture> MakeTexture() const;

  private:
    using Shape = std::function<void(const Picture&)>;
    void Record(Shape shape) { pending_.push_back(std::move(shape)); }
    void PaintPending() const;  // paints the recorded shapes, oldest first
    std::vector<std::uint8_t> FlippedPixels() const;

    void PaintClear(const Vec4& color) const;
    void PaintRoundedRect(Vec2 min, Vec2 max, float radius, const Vec4& color) const;
    void PaintEllipse(Vec2 center, Vec2 radii, const Vec4& color) const;
    void PaintArc(Vec2 center, float outerRadius, float innerRadius, float fromDegrees, float toDegrees,
                  const Vec4& color) const;
    void PaintPolygon(const std::vector<Vec2>& points, const Vec4& color) const;
    void PaintLine(Vec2 a, Vec2 b, float width, const Vec4& color) const;
    void PaintRoundedRectGradient(Vec2 min, Vec2 max, float radius, const Vec4& top,
                                  const Vec4& bottom) const;
    // Blends `color` with coverage from `coverage(px, py)` (0..1) over the box [x0,x1)x[y0,y1).
    template <class F>
    void Paint(int x0, int y0, int x1, int y1, F coverage, const Vec4& color) const;
    void Blend(int x, int y, const Vec4& color, float coverage) const;

    int width_, height_;
    mutable std::vector<std::uint8_t> pixels_;  // made on first paint
    mutable std::vector<Shape> pending_;
};

}  // namespace engine::ui
