/*
 * Paints the league screens' pictures into textures and keeps them for reuse. The three public
 * functions look in a static array first and call a Paint function when the slot is still empty,
 * so callers asking for the same picture share one texture. The track is drawn from the traced
 * road of its circuit, while cup and badge are fixed shapes tinted by MetalColours. The metal's
 * enum value doubles as its cache slot, so a new metal needs larger arrays as well as new colours.
 */
#include "content/league/LeaguePictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "content/UiPalette.h"
#include "content/roads/Circuits.h"
#include "content/roads/RoadShape.h"
#include "platform/ui/Picture.h"

namespace content {

using engine::Vec2;
using engine::Vec4;
using engine::ui::Picture;

namespace {

// Three shades of one metal: light for highlights and stars, mid for the main surfaces, dark for
// rims and the parts behind.
struct Metal {
    Vec4 light, mid, dark;
};

// Gold breaks out of the switch to the return at the end, so the function has a result on every
// path; a value outside the enum would come out gold as well.
Metal MetalColours(LeagueMetal metal) {
    switch (metal) {
        case LeagueMetal::Silver:
            return {{0.93f, 0.95f, 0.98f, 1}, {0.75f, 0.78f, 0.83f, 1}, {0.50f, 0.54f, 0.60f, 1}};
        case LeagueMetal::Bronze:
            return {{0.96f, 0.72f, 0.48f, 1}, {0.80f, 0.50f, 0.20f, 1}, {0.55f, 0.32f, 0.12f, 1}};
        case LeagueMetal::Gold:
            break;
    }
    return {{1.0f, 0.92f, 0.55f, 1}, ui_palette::kGold, {0.78f, 0.55f, 0.10f, 1}};
}

std::size_t Index(LeagueMetal metal) {
    return static_cast<std::size_t>(metal);
}

// A five-pointed star around a centre.
std::vector<Vec2> Star(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting at -90. Picture rows run downward, so -90 degrees
        // points up: point 0 is the top tip at the outer radius, point 1 at -54 degrees lies on
        // the inner one, and they go on alternating.
        const float angle = -1.5707963f + static_cast<float>(i) * 3.14159265f / 5;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(centre + Vec2(std::cos(angle), std::sin(angle)) * r);
    }
    return points;
}

std::shared_ptr<engine::Texture> PaintTrack(int circuit) {
    Picture picture(320, 200);
    picture.FillRoundedRect({0, 0}, {320, 200}, 18, Vec4(0.37f, 0.63f, 0.31f, 1));  // grass
    const CircuitLayout* layout = FindCircuit(circuit);
    // With no layout for this number the result is the plain grass field, still a valid texture.
    if (!layout) return picture.MakeTexture();
    // The lap's centre line from above (x right, z forward drawn upward), fitted with a margin.
    const auto points = TraceRoad(Twice(layout->half), 10.0f);
    // The bounds start inside out, low at the largest float and high at the lowest, so the first
    // point replaces both.
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const auto& p : points) {
        low = glm::min(low, Vec2(p.position.x, p.position.z));
        high = glm::max(high, Vec2(p.position.x, p.position.z));
    }
    // A span of at least 1 in each direction keeps the divisions below from dividing by zero when
    // the points lie on a straight line.
    const Vec2 span = glm::max(high - low, Vec2(1));
    // The smaller ratio fits both directions and leaves 20 units of margin in the 320 by 200
    // picture. A lap of 560 by 200 gives min(0.5, 0.8) = 0.5 and is drawn 280 by 100.
    const float scale = std::min(280.0f / span.x, 160.0f / span.y);
    // Moves the middle of the scaled bounds to the picture's middle, wherever the circuit lies in
    // the world.
    const Vec2 offset = Vec2(160, 100) - (low + high) * 0.5f * scale;
    auto toPicture = [&](const engine::Vec3& p) {
        const Vec2 at = Vec2(p.x, p.z) * scale + offset;
        return Vec2(at.x, 200 - at.y);  // rows run top down
    };
    const Vec4 kerb = ui_palette::kRed;
    const Vec4 asphalt(0.235f, 0.247f, 0.267f, 1);
    // Each pass goes round the whole lap, widest first: an 18 wide kerb, 13 of asphalt that leaves
    // 2.5 of red on either side, then a thin white centre line. Drawing all three per segment
    // would let the next segment's kerb cover the asphalt at the joint.
    for (int pass = 0; pass < 3; ++pass) {
        const float width = pass == 0 ? 18.0f : pass == 1 ? 13.0f : 1.5f;
        const Vec4 colour = pass == 0 ? kerb : pass == 1 ? asphalt : Vec4(0.95f, 0.95f, 0.95f, 1);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec2 a = toPicture(points[i].position);
            // The modulo joins the last point back to the first and closes the lap.
            const Vec2 b = toPicture(points[(i + 1) % points.size()].position);
            picture.Line(a, b, width, colour);
        }
    }
    // The start line: a chequered block across the road at the origin.
    const Vec2 start = toPicture(points.front().position);
    // Eight squares of 4 by 4 make a block 16 wide and 8 high centred on the start point. For i =
    // 3, j = 1 the square runs from (4, 0) to (8, 4), and the even sum makes it white.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j)
            picture.FillRect(start + Vec2(-8 + 4 * i, -4 + 4 * j), start + Vec2(-4 + 4 * i, 4 * j),
                             (i + j) % 2 ? Vec4(0, 0, 0, 1) : Vec4(1));
    return picture.MakeTexture();
}

std::shared_ptr<engine::Texture> PaintCup(LeagueMetal metal) {
    const Metal m = MetalColours(metal);
    Picture picture(256, 256);
    // Handles, then the bowl over them, the stem and the plinth.
    picture.FillArc({68, 92}, 42, 28, 90, 270, m.dark);
    // Mirrors the left handle: the centres at 68 and 188 are both 60 from the middle line at 128,
    // and the arc opens the other way.
    picture.FillArc({188, 92}, 42, 28, -90, 90, m.dark);
    picture.FillPolygon({{56, 40}, {200, 40}, {184, 120}, {150, 156}, {106, 156}, {72, 120}}, m.mid);
    picture.FillPolygon({{72, 48}, {104, 48}, {100, 118}, {86, 112}}, m.light);  // shine
    picture.FillRect({114, 156}, {142, 192}, m.dark);
    // Overlaps the stem by 2 rows, as the base below overlaps this piece, so no gap shows between
    // them.
    picture.FillRoundedRect({84, 190}, {172, 208}, 6, m.mid);
    picture.FillRoundedRect({70, 206}, {186, 236}, 8, m.dark);
    picture.FillPolygon(Star({128, 92}, 24, 10), m.light);
    return picture.MakeTexture();
}

std::shared_ptr<engine::Texture> PaintBadge(LeagueMetal metal) {
    const Metal m = MetalColours(metal);
    Picture picture(256, 256);
    // Each smaller disc covers the middle of the one before, leaving a dark rim 12 wide, a metal
    // ring 20 wide and a dark centre for the letter.
    picture.FillCircle({128, 128}, 124, m.dark);
    picture.FillCircle({128, 128}, 112, m.mid);
    picture.FillCircle({128, 128}, 92, ui_palette::kDark);
    picture.FillArc({128, 128}, 112, 104, 200, 340, m.light);  // a highlight along the top
    if (metal == LeagueMetal::Gold)
        for (int i = 0; i < 7; ++i) {
            // Runs from 27 to 153 degrees in six steps. With rows running downward these angles
            // lie in the lower half, so the stars follow the bottom of the ring from right to
            // left, and star 3 sits at 90 degrees, the lowest point.
            const float angle = 3.14159265f * (0.15f + 0.7f * static_cast<float>(i) / 6);
            const Vec2 at = Vec2(128, 128) + Vec2(std::cos(angle), std::sin(angle)) * 108.0f;
            picture.FillPolygon(Star(at, 12, 5), m.light);
        }
    return picture.MakeTexture();
}

// Fills a metal's slot on first use and returns a reference into the caller's array. That is sound
// because both callers pass a static array; a local one would leave the reference dangling.
template <class Paint>
const std::shared_ptr<engine::Texture>& Kept(std::array<std::shared_ptr<engine::Texture>, 3>& cache,
                                             LeagueMetal metal, Paint paint) {
    auto& slot = cache[Index(metal)];
    if (!slot) slot = paint(metal);
    return slot;
}

}  // namespace

// A number outside the range is pulled to the nearest circuit, so 0 gives circuit 1, and the slot
// index n - 1 stays within the array.
std::shared_ptr<engine::Texture> TrackPicture(int circuit) {
    static std::array<std::shared_ptr<engine::Texture>, kCircuitCount> cache;
    const int n = std::clamp(circuit, 1, kCircuitCount);
    auto& slot = cache[static_cast<std::size_t>(n - 1)];
    if (!slot) slot = PaintTrack(n);
    return slot;
}

std::shared_ptr<engine::Texture> CupPicture(LeagueMetal metal) {
    static std::array<std::shared_ptr<engine::Texture>, 3> cache;
    return Kept(cache, metal, PaintCup);
}

// Has its own array, separate from the cup's, because both use the metal as the slot and would
// otherwise return each other's pictures.
std::shared_ptr<engine::Texture> BadgePicture(LeagueMetal metal) {
    static std::array<std::shared_ptr<engine::Texture>, 3> cache;
    return Kept(cache, metal, PaintBadge);
}

}  // namespace content
