/*
 * Paints the garage's pictures from simple shapes and hands them out as textures by name. Each
 * painter fills a Picture in its own pixel coordinates, with y growing downwards, and later shapes
 * cover earlier ones, so the order of the calls matters. GaragePicture ties names to painters
 * through one shared PictureSet.
 */
#include "content/garage/GaragePictures.h"

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "content/UiPalette.h"
#include "content/ui/PictureSet.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Picture.h"

namespace content {

using namespace ui_palette;  // the screens' colours

namespace {

using engine::Vec2;
using engine::Vec4;
using engine::ui::Picture;

const Vec4 kSteel{0.78f, 0.80f, 0.84f, 1.0f};
const Vec4 kSteelDark{0.45f, 0.48f, 0.53f, 1.0f};
const Vec4 kWood{0.62f, 0.38f, 0.18f, 1.0f};
const Vec4 kWoodDark{0.45f, 0.26f, 0.12f, 1.0f};
const Vec4 kGoldDark{0.85f, 0.6f, 0.12f, 1.0f};

// A padlock in a box of 64x80 at `at` (top-left), scaled.
void PaintLock(Picture& p, Vec2 at, float s, const Vec4& body) {
    // Maps the 64x80 design onto the target: with at = (30, 26) and s = 0.45, the body's corner
    // (60, 78) lands at (57, 61.1), still inside the 64x64 picture.
    auto P = [&](float x, float y) { return at + Vec2(x, y) * s; };
    p.FillArc(P(32, 34), 22 * s, 14 * s, 180, 360, kSteel);  // the shackle
    // The legs continue the arc's ends: 32 - 22 = 10 to 32 - 14 = 18 here, mirrored on the right.
    // They run to 42, below the body's top at 38, so no gap shows.
    p.FillRect(P(10, 33), P(18, 42), kSteel);
    p.FillRect(P(46, 33), P(54, 42), kSteel);
    p.FillRoundedRect(P(4, 38), P(60, 78), 8 * s, body);
    p.FillRoundedRect(P(4, 38), P(60, 46), 4 * s, Vec4(1, 1, 1, 0.25f));  // a highlight on top
    p.FillCircle(P(32, 54), 6 * s, kDark);                                // the keyhole
    p.FillRect(P(29.5f, 56), P(34.5f, 68), kDark);
}

Picture Lock() {
    Picture p(64, 80);
    PaintLock(p, {0, 0}, 1.0f, kGold);
    return p;
}

Picture LockedForward() {
    Picture p(64, 64);
    p.FillPolygon({{14, 10}, {48, 32}, {14, 54}}, Vec4(1, 1, 1, 0.45f));
    PaintLock(p, {30, 26}, 0.45f, kGold);
    return p;
}

// A treasure chest; full shows the lid open over heaped coins and a glow, empty shows it open
// and bare.
Picture Chest(bool full) {
    Picture p(192, 160);
    if (full) {
        // Fourteen faint discs share a centre; the middle lies under all of them and the rim under
        // one, which makes the glow fade outwards.
        for (int r = 70; r > 0; r -= 5)
            p.FillCircle({96, 78}, static_cast<float>(r), Vec4(1, 0.9f, 0.5f, 0.05f));
    }
    // The open lid, tipped back.
    p.FillPolygon({{30, 62}, {44, 18}, {148, 18}, {162, 62}}, kWoodDark);
    p.FillPolygon({{40, 58}, {50, 26}, {142, 26}, {152, 58}}, kWood);
    p.FillRect({90, 18}, {102, 62}, kGoldDark);
    if (full) {
        for (int i = 0; i < 9; ++i) {
            // Each group of three climbs by 7 a coin, and the middle group sits 8 higher to form
            // the heap: i = 4 gives x = 96, y = 70 - 7 - 8 = 55. The box, painted later, hides the
            // lowest edges.
            const float x = 46 + i * 12.5f, y = 70 - (i % 3) * 7.0f - (i > 2 && i < 6 ? 8.0f : 0.0f);
            p.FillCircle({x, y}, 11, kGoldDark);
            p.FillCircle({x, y}, 8, kGold);
        }
    } else {
        // Reaches down to 76, past the box's top at 72, so the two join without a gap.
        p.FillRect({30, 66}, {162, 76}, kDark);  // the empty inside
    }
    // The box, with bands and a clasp.
    p.FillRoundedRect({26, 72}, {166, 150}, 8, kWood);
    for (float y : {72.0f, 138.0f}) p.FillRect({26, y}, {166, y + 12}, kGoldDark);
    for (float x : {26.0f, 152.0f}) p.FillRect({x, 72}, {x + 14, 150}, kGoldDark);
    p.FillRoundedRect({84, 92}, {108, 122}, 4, kGold);
    p.FillCircle({96, 104}, 4, kDark);
    if (full) {  // sparkles
        for (Vec2 s : {Vec2(36, 30), Vec2(160, 40), Vec2(120, 8)}) {
            p.Line(s - Vec2(7, 0), s + Vec2(7, 0), 3, kWhite);
            p.Line(s - Vec2(0, 7), s + Vec2(0, 7), 3, kWhite);
        }
    }
    return p;
}

Picture Steps() {
    // Every cell takes an equal 32 pixels, 26 of them painted, so a fill of level / kAbilitySteps
    // cuts between cells: level 3 ends at 96, in the gap from 93 to 99. White lets the Image's
    // colour tint them.
    Picture p(kAbilitySteps * 32, 32);
    for (int i = 0; i < kAbilitySteps; ++i)
        p.FillRoundedRect(Vec2(i * 32.0f + 3, 4), Vec2(i * 32.0f + 29, 28), 6, kWhite);
    return p;
}

Picture Burst() {
    Picture p(128, 128);
    std::vector<Vec2> points;
    for (int i = 0; i < 24; ++i) {
        // 24 steps of this angle make a full turn; alternating radii give twelve points and twelve
        // notches.
        const float a = static_cast<float>(i) * 0.2617994f;
        const float r = i % 2 == 0 ? 62.0f : 44.0f;
        points.push_back({64 + r * std::cos(a), 64 + r * std::sin(a)});
    }
    p.FillPolygon(points, kGoldDark);
    // Radius 46 just covers the notches at 44, leaving only the points in the darker gold.
    p.FillCircle({64, 64}, 46, kGold);
    return p;
}

}  // namespace

std::shared_ptr<engine::Texture> GaragePicture(const std::string& name) {
    // Built on the first call and shared by later ones. The chests need lambdas because Chest
    // takes an argument.
    static PictureSet pictures("Garage", {{"lock", Lock},
                                          {"lockedForward", LockedForward},
                                          {"chestFull", [] { return Chest(true); }},
                                          {"chestEmpty", [] { return Chest(false); }},
                                          {"steps", Steps},
                                          {"burst", Burst}});
    return pictures.Get(name);
}

}  // namespace content
