/*
 * Turns an image's rectangle, colour and picture into triangles. Populate works out the tinted
 * colour, sets the texture and hands the rectangle to one path per type; a straight fill is a
 * single quad cut down to the filled part. UvAt ties positions in the full rectangle to places in
 * the picture, so a partial fill crops the picture instead of squeezing it. No state is kept
 * between calls.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIMesh.h"

namespace engine::ui {

void Image::Populate(UIMesh& mesh, const GraphicContext& context) {
    UIRect r = context.rect.rect();
    Vec4 c = color * tint;
    // Leaving early for an empty rectangle also keeps the width / height ratio in Simple away from
    // a zero height.
    if (c.w <= 0.0f || r.size().x <= 0.0f || r.size().y <= 0.0f) return;
    mesh.SetTexture(texture.get());
    switch (type) {
        case Type::Simple:
            Simple(mesh, r, c);
            break;
        case Type::Sliced:
            Sliced(mesh, r, c);
            break;
        case Type::Filled: {
            float f = math::Clamp01(fillAmount);
            if (f <= 0.0f) return;
            if (fillMethod == FillMethod::Radial360) {
                Radial(mesh, r, c);
                break;
            }
            UIRect part = r;
            if (fillMethod == FillMethod::Horizontal) {
                // With a width of 200 and a fill of 0.25, w is 50: origin 1 keeps the right-hand
                // 50 units and shows u from 0.75 to 1 of a full uvRect. Any origin other than 1
                // fills from the left.
                float w = r.size().x * f;
                if (fillOrigin == 1)
                    part.min.x = r.max.x - w;
                else
                    part.max.x = r.min.x + w;
            } else {
                float h = r.size().y * f;
                if (fillOrigin == 1)
                    part.min.y = r.max.y - h;
                else
                    part.max.y = r.min.y + h;
            }
            mesh.Quad(part.min, part.max, UvAt(r, part.min), UvAt(r, part.max), c);
            break;
        }
    }
}

Vec2 Image::UvAt(const UIRect& r, Vec2 p) const {
    // The tiny floor keeps a rectangle without width or height from dividing by zero.
    Vec2 t = (p - r.min) / glm::max(r.size(), Vec2(1e-6f));
    return {uvRect.x + (uvRect.z - uvRect.x) * t.x, uvRect.y + (uvRect.w - uvRect.y) * t.y};
}

void Image::Simple(UIMesh& mesh, UIRect r, const Vec4& c) {
    if (preserveAspect && texture && texture->height() > 0) {
        // The aspect is that of the part shown, not of the whole texture: a 200x100 texture with u
        // from 0 to 0.5 has aspect 1. In a 300x100 rectangle the ratio 3 exceeds it, so the height
        // decides and the picture becomes 100x100 in the middle. The absolute values let a
        // mirrored uvRect work too.
        float aspect = texture->width() * std::fabs(uvRect.z - uvRect.x) /
                       std::max(1e-6f, texture->height() * std::fabs(uvRect.w - uvRect.y));
        Vec2 size = r.size();
        Vec2 fit = size.x / size.y > aspect ? Vec2(size.y * aspect, size.y) : Vec2(size.x, size.x / aspect);
        Vec2 center = r.center();
        r.min = center - fit * 0.5f;
        r.max = center + fit * 0.5f;
    }
    mesh.Quad(r.min, r.max, {uvRect.x, uvRect.y}, {uvRect.z, uvRect.w}, c);
}

void Image::Sliced(UIMesh& mesh, UIRect r, const Vec4& c) {
    if (!texture || border == Vec4(0.0f)) {
        mesh.Quad(r.min, r.max, {uvRect.x, uvRect.y}, {uvRect.z, uvRect.w}, c);
        return;
    }
    float tw = static_cast<float>(std::max(1, texture->width()));
    float th = static_cast<float>(std::max(1, texture->height()));
    // Border sizes on screen; shrink them together when the rectangle is too small for them.
    Vec2 size = r.size();
    float l = border.x * borderScale, b = border.y * borderScale, rr = border.z * borderScale,
          t = border.w * borderScale;
    // Both axes share the smaller factor so the corners keep their proportions. Borders of 40 and
    // 40 in a width of 60 give 0.75, so each becomes 30 and the middle column has no width left.
    float sx = (l + rr) > size.x ? size.x / (l + rr) : 1.0f;
    float sy = (b + t) > size.y ? size.y / (b + t) : 1.0f;
    float s = std::min(sx, sy);
    l *= s, b *= s, rr *= s, t *= s;
    float xs[4] = {r.min.x, r.min.x + l, r.max.x - rr, r.max.x};
    float ys[4] = {r.min.y, r.min.y + b, r.max.y - t, r.max.y};
    // The cuts in the picture stay at the full border in texture pixels; borderScale and the
    // shrinking change only the size on screen.
    float us[4] = {uvRect.x, uvRect.x + border.x / tw, uvRect.z - border.z / tw, uvRect.z};
    float vs[4] = {uvRect.y, uvRect.y + border.y / th, uvRect.w - border.w / th, uvRect.w};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Columns and rows without extent are skipped, as with a zero border on one side or a
            // middle squeezed away.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
        }
}

void Image::Radial(UIMesh& mesh, UIRect r, const Vec4& c) {
    // A pie from the centre: the edge point for each angle is where its ray leaves the rectangle.
    Vec2 center = r.center();
    Vec2 half = r.size() * 0.5f;
    static constexpr float kStarts[4] = {-math::kPi / 2, 0.0f, math::kPi / 2, math::kPi};
    // The double remainder brings negative origins into 0..3 as well: -1 becomes 3.
    float start = kStarts[((fillOrigin % 4) + 4) % 4];
    // Angles grow counter-clockwise because y points up, so a clockwise fill has a negative sweep.
    // A quarter from the bottom runs from -90 to -180 degrees, ending at the left.
    float sweep = math::Clamp01(fillAmount) * 2.0f * math::kPi * (fillClockwise ? -1.0f : 1.0f);
    auto edge = [&](float a) {
        Vec2 d{std::cos(a), std::sin(a)};
        // The ray meets a vertical and a horizontal side; the nearer crossing is the edge point. A
        // ray parallel to a side gets a huge distance so the other one wins.
        float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
        float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
        return center + d * std::min(tx, ty);
    };
    // A full turn takes 64 steps and a quarter 16, with at least 2 for small fills.
    int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (2.0f * math::kPi) * 64.0f)));
    // The corners' angles, each once rather than once per step.
    float corners[4];
    for (int k = 0; k < 4; ++k)
        corners[k] = std::atan2((k & 2 ? -1.0f : 1.0f) * half.y, (k == 1 || k == 2 ? -1.0f : 1.0f) * half.x);
    std::uint32_t mid = mesh.Vertex(center, UvAt(r, center), c);
    Vec2 prev = edge(start);
    std::uint32_t prevIndex = mesh.Vertex(prev, UvAt(r, prev), c);
    // Corners the sweep passes must be hit exactly, or the pie cuts them off: split at them.
    for (int i = 1; i <= steps; ++i) {
        float a0 = start + sweep * (i - 1) / steps;
        float a1 = start + sweep * i / steps;
        for (float ca : corners) {
            // atan2 gives angles within half a turn of zero, while the sweep can reach from -450
            // to 540 degrees, so each corner is tried at several whole turns.
            for (float turn = -2.0f; turn <= 2.0f; turn += 1.0f) {
                float a = ca + turn * 2.0f * math::kPi;
                // Positive only strictly between a0 and a1, whichever way the sweep runs. A corner
                // exactly on a step's end is left out here because that step's own point already
                // hits it.
                if ((a - a0) * (a1 - a) > 0.0f) {
                    Vec2 p = edge(a);
                    std::uint32_t idx = mesh.Vertex(p, UvAt(r, p), c);
                    mesh.Triangle(mid, prevIndex, idx);
                    prevIndex = idx;
                }
            }
        }
        Vec2 p = edge(a1);
        std::uint32_t idx = mesh.Vertex(p, UvAt(r, p), c);
        mesh.Triangle(mid, prevIndex, idx);
        prevIndex = idx;
    }
}

}  // namespace engine::ui
