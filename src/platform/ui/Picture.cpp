/*
 * Paints anti-aliased shapes into a buffer of RGBA bytes on the CPU. Each shape works out how much
 * of a pixel it covers, from a signed distance to its edge or, for polygons, from counted samples.
 * Paint walks the clipped box of a single-colour shape and Blend mixes the colour into each
 * covered pixel; the gradient runs its own loop because its colour changes by row. Colours are
 * stored without being multiplied by alpha, top row first, and MakeTexture reverses the rows.
 */
#include "platform/ui/Picture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/Texture.h"

namespace engine::ui {
namespace {
// Coverage of a pixel from the signed distance to a shape's edge (negative inside).
float FromDistance(float d) {
    // An edge through the pixel's centre gives 0.5, half a pixel inside gives 1 and half a pixel
    // outside gives 0, so edges fade over one pixel.
    return math::Clamp01(0.5f - d);
}
// Folds the point into one quadrant, measures to a box shrunk by r, then takes r off again, which
// rounds the corners. With half (10, 6) and r 2, a point 11 to the right of the centre gives q =
// (3, -4), so 3 - 2 = 1 pixel outside. The min term supplies the negative distance inside the
// shrunken box.
float RoundedRectDistance(Vec2 p, Vec2 center, Vec2 half, float r) {
    Vec2 q = glm::abs(p - center) - (half - Vec2(r));
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// Clamping t to the segment is what gives lines their round ends. A segment of no length counts as
// the point a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? math::Clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
    return glm::length(p - (a + ab * t));
}
}  // namespace

// Sizes below 1 become 1. The buffer is sized from the clamped members, so width_ and height_ must
// stay declared before pixels_.
Picture::Picture(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0) {}

// Replaces the pixels, alpha included, instead of blending over them.
void Picture::Clear(const Vec4& c) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        for (int k = 0; k < 4; ++k)
            pixels_[i + k] = static_cast<std::uint8_t>(std::lround(math::Clamp01(c[k]) * 255));
}

namespace {
// std::lround for 0..255, without the library call: the fraction of a float this small is exact,
// so halves round up exactly as lround does (this runs for every channel of every painted pixel).
std::uint8_t ToByte(float v) {
    // The cast drops the fraction, so 127.5 becomes 127 with 0.5 left over and ends as 128. Values
    // must not be negative or above 255; the callers clamp first.
    const int whole = static_cast<int>(v);
    return static_cast<std::uint8_t>(whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}
}  // namespace

// Lays the colour over the pixel. There is no bounds check, so callers must clip x and y to the
// picture first.
void Picture::Blend(int x, int y, const Vec4& c, float coverage) {
    float a = math::Clamp01(c.w * coverage);
    if (a <= 0.0f) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    float da = p[3] / 255.0f;
    float outA = a + da * (1.0f - a);
    for (int k = 0; k < 3; ++k) {
        float dc = p[k] / 255.0f;
        // The mix is divided by the resulting alpha because stored colours are not premultiplied.
        // Half-opaque red over half-opaque blue gives an alpha of about 0.75, with red about 0.67
        // and blue about 0.33.
        float oc = outA > 0 ? (c[k] * a + dc * da * (1.0f - a)) / outA : 0.0f;
        p[k] = ToByte(math::Clamp01(oc) * 255);
    }
    p[3] = ToByte(outA * 255);
}

template <class F>
void Picture::Paint(int x0, int y0, int x1, int y1, F coverage, const Vec4& color) {
    // Clipping here is what keeps Blend inside the buffer; a box wholly outside the picture leaves
    // nothing to loop over.
    x0 = std::max(0, x0), y0 = std::max(0, y0);
    x1 = std::min(width_, x1), y1 = std::min(height_, y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float c = coverage(x + 0.5f, y + 0.5f);
            if (c > 0.0f) Blend(x, y, color, c);
        }
}

// With a radius of 0, edges on whole coordinates come out sharp, since the nearest pixel centres
// lie half a pixel to either side. Edges in between are softened.
void Picture::FillRect(Vec2 min, Vec2 max, const Vec4& color) {
    FillRoundedRect(min, max, 0.0f, color);
}

void Picture::FillRoundedRect(Vec2 min, Vec2 max, float radius, const Vec4& color) {
    Vec2 center = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // The radius is held to half the shorter side: 50 on a 40x20 box becomes 10, giving fully
    // round ends.
    float r = math::Clamp(radius, 0.0f, std::min(half.x, half.y));
    Paint(
        static_cast<int>(std::floor(min.x)) - 1, static_cast<int>(std::floor(min.y)) - 1,
        static_cast<int>(std::ceil(max.x)) + 1, static_cast<int>(std::ceil(max.y)) + 1,
        [&](float x, float y) {
            return FromDistance(RoundedRectDistance({x, y}, center, half, r));
        },
        color);
}

void Picture::FillRoundedRectGradient(Vec2 min, Vec2 max, float radius, const Vec4& top, const Vec4& bottom) {
    Vec2 center = (min + max) * 0.5f, half = (max - min) * 0.5f;
    float r = math::Clamp(radius, 0.0f, std::min(half.x, half.y));
    int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1),
        x1 = std::min(width_, static_cast<int>(std::ceil(max.x)) + 1);
    int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1),
        y1 = std::min(height_, static_cast<int>(std::ceil(max.y)) + 1);
    for (int y = y0; y < y1; ++y) {
        // Taken at the pixel's centre, so a box 10 high starting at 0 runs from t = 0.05 in its
        // first row to 0.95 in its last. The floor on the height avoids dividing by zero.
        float t = math::Clamp01((y + 0.5f - min.y) / std::max(1e-3f, max.y - min.y));
        Vec4 c = top + (bottom - top) * t;
        for (int x = x0; x < x1; ++x) {
            float cov = FromDistance(RoundedRectDistance({x + 0.5f, y + 0.5f}, center, half, r));
            if (cov > 0) Blend(x, y, c, cov);
        }
    }
}

void Picture::FillCircle(Vec2 center, float radius, const Vec4& color) {
    FillEllipse(center, Vec2(radius), color);
}

void Picture::FillEllipse(Vec2 center, Vec2 radii, const Vec4& color) {
    // Keeps the division by the radii below away from zero.
    radii = glm::max(radii, Vec2(1e-3f));
    float rmin = std::min(radii.x, radii.y);
    Paint(
        static_cast<int>(center.x - radii.x) - 1, static_cast<int>(center.y - radii.y) - 1,
        static_cast<int>(center.x + radii.x) + 2, static_cast<int>(center.y + radii.y) + 2,
        [&](float x, float y) {
            // Distance estimate: scaled to the smaller radius, exact for circles.
            Vec2 q = (Vec2(x, y) - center) / radii;
            return FromDistance((glm::length(q) - 1.0f) * rmin);
        },
        color);
}

// The ends may come in either order. A sweep of 360 degrees or more is a plain ring without end
// caps.
void Picture::FillArc(Vec2 center, float outer, float inner, float from, float to, const Vec4& color) {
    if (to < from) std::swap(from, to);
    bool full = to - from >= 360.0f;
    float a0 = from * math::kDeg2Rad, a1 = to * math::kDeg2Rad;
    // The centres of the round end caps, halfway between the two radii.
    Vec2 e0 = center + Vec2(std::cos(a0), std::sin(a0)) * ((outer + inner) * 0.5f);
    Vec2 e1 = center + Vec2(std::cos(a1), std::sin(a1)) * ((outer + inner) * 0.5f);
    float halfWidth = (outer - inner) * 0.5f;
    Paint(
        static_cast<int>(center.x - outer) - 1, static_cast<int>(center.y - outer) - 1,
        static_cast<int>(center.x + outer) + 2, static_cast<int>(center.y + outer) + 2,
        [&](float x, float y) {
            Vec2 d = Vec2(x, y) - center;
            float r = glm::length(d);
            // Negative between the two radii: for 6 and 10, a distance of 8 gives -2, while 5 and
            // 11 both give 1.
            float ring = std::max(r - outer, inner - r);
            if (!full) {
                // atan2 gives -180..180 degrees, so the angle is moved into the full turn that
                // begins at a0 before it is compared. For an arc from 270 to 360, a pixel at -45
                // becomes 315 and is found inside.
                float a = std::atan2(d.y, d.x);
                while (a < a0) a += 2.0f * math::kPi;
                while (a > a0 + 2.0f * math::kPi) a -= 2.0f * math::kPi;
                if (a > a1) {
                    // Outside the sweep: only the rounded-off ends reach here.
                    float end =
                        std::min(glm::length(Vec2(x, y) - e0), glm::length(Vec2(x, y) - e1)) - halfWidth;
                    // The larger distance wins, so beyond the sweep a pixel is painted only where
                    // it lies in the ring and in a cap.
                    ring = std::max(ring, end);
                }
            }
            return FromDistance(ring);
        },
        color);
}

// Fewer than three points draw nothing. The last point is joined to the first, so the outline need
// not repeat it.
void Picture::FillPolygon(const std::vector<Vec2>& pts, const Vec4& color) {
    if (pts.size() < 3) return;
    Vec2 lo = pts[0], hi = pts[0];
    for (auto& p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
    const std::size_t n = pts.size();
    // 4x4 samples per pixel, non-zero winding. Only edges that cross a sample row can change the
    // winding along it, so each row of samples tests just those (found once per pixel row).
    struct SampleRow {
        float y;
        std::vector<std::size_t> edges;
    };
    SampleRow rows[4];
    // NaN equals nothing, itself included, so the first pixel always looks for its edges; the test
    // below is written as a negated == for that reason.
    float rowsFor = std::numeric_limits<float>::quiet_NaN();
    auto findEdges = [&](float pixelY) {
        rowsFor = pixelY;
        for (int sy = 0; sy < 4; ++sy) {
            SampleRow& row = rows[sy];
            // The four sample rows sit at eighths of the pixel: for a centre at 3.5 they are
            // 3.125, 3.375, 3.625 and 3.875.
            row.y = pixelY - 0.5f + (sy + 0.5f) / 4.0f;
            row.edges.clear();
            for (std::size_t i = 0; i < n; ++i) {
                const float ay = pts[i].y, by = pts[(i + 1) % n].y;
                // One end counts when it is on the row and the other does not, so a corner lying
                // exactly on a row is not counted twice where the outline passes through it.
                // Horizontal edges drop out.
                if ((ay <= row.y && by > row.y) || (ay > row.y && by <= row.y)) row.edges.push_back(i);
            }
        }
    };
    auto inside = [&](const SampleRow& row, Vec2 p) {
        int winding = 0;
        for (std::size_t i : row.edges) {
            Vec2 a = pts[i], b = pts[(i + 1) % n];
            // The sign tells which side of the edge the point is on. Only edges to the right of
            // the point count, +1 for those with growing y and -1 for the others, so a sum of zero
            // means outside.
            float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            if (a.y <= p.y) {
                if (cross > 0) ++winding;
            } else if (cross < 0) {
                --winding;
            }
        }
        return winding != 0;
    };
    Paint(
        static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)),
        static_cast<int>(std::ceil(hi.x)) + 1, static_cast<int>(std::ceil(hi.y)) + 1,
        [&](float x, float y) {
            if (!(y == rowsFor)) findEdges(y);
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(rows[sy], {x - 0.5f + (sx + 0.5f) / 4.0f, rows[sy].y});
            return hits / 16.0f;
        },
        color);
}

void Picture::Line(Vec2 a, Vec2 b, float width, const Vec4& color) {
    // The half width never falls below 0.25, so even a line of width 0 leaves a faint trace, at
    // most 0.75 coverage.
    float r = std::max(0.25f, width * 0.5f);
    Vec2 lo = glm::min(a, b) - Vec2(r + 1), hi = glm::max(a, b) + Vec2(r + 2);
    Paint(
        static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x), static_cast<int>(hi.y),
        [&](float x, float y) {
            return FromDistance(SegmentDistance({x, y}, a, b) - r);
        },
        color);
}

Vec4 Picture::At(int x, int y) const {
    // Reading outside the picture gives transparent black instead of failing.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Vec4(0.0f);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

std::shared_ptr<Texture> Picture::MakeTexture() const {
    std::vector<std::uint8_t> flipped(pixels_.size());
    std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::copy_n(&pixels_[static_cast<std::size_t>(height_ - 1 - y) * row], row,
                    &flipped[static_cast<std::size_t>(y) * row]);
    return Texture::Create(width_, height_, flipped.data());
}

}  // namespace engine::ui
