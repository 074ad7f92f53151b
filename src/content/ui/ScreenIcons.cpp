/*
 * Paints the screens' icons from simple shapes and serves them as shared textures. ScreenIcon
 * first passes three names on to the HUD's icons and looks up the rest in a PictureSet, which
 * calls the matching painter on first use. Painters take no input and keep no state, so a new icon
 * needs just a function and an entry in the table. Coordinates are in pixels with y growing
 * downwards, and later shapes cover earlier ones.
 */
#include "content/ui/ScreenIcons.h"

#include <cmath>
#include <functional>
#include <map>

#include "content/UiPalette.h"
#include "content/hud/HudIcons.h"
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

Picture Back() {
    Picture p(64, 64);
    p.Line({40, 14}, {22, 32}, 8, kWhite);
    // Both strokes share the point (22, 32), so the thick lines join into one arrow without a gap.
    p.Line({22, 32}, {40, 50}, 8, kWhite);
    return p;
}

Picture Forward() {
    Picture p(64, 64);
    p.FillPolygon({{20, 12}, {50, 32}, {20, 52}}, kWhite);
    return p;
}

Picture Home() {
    Picture p(64, 64);
    p.FillPolygon({{32, 8}, {58, 32}, {6, 32}}, kWhite);
    p.FillRect({14, 30}, {50, 56}, kWhite);
    p.FillRoundedRect({27, 40}, {37, 56}, 2, Vec4(0, 0, 0, 0.55f));
    return p;
}

Picture Restart() {
    Picture p(64, 64);
    p.FillArc({32, 34}, 22, 14, -60, 230, kWhite);
    p.FillPolygon({{36, 2}, {54, 14}, {36, 24}}, kWhite);
    return p;
}

Picture Video() {
    Picture p(64, 64);
    p.FillRoundedRect({4, 14}, {46, 50}, 6, kWhite);
    p.FillPolygon({{46, 26}, {60, 16}, {60, 48}, {46, 38}}, kWhite);
    // The dark triangle has to come after the white body, or it would be painted over.
    p.FillPolygon({{19, 22}, {33, 32}, {19, 42}}, kDark);
    return p;
}

Picture Coin() {
    Picture p(64, 64);
    p.FillCircle({32, 32}, 28, Vec4(0.85f, 0.6f, 0.12f, 1));
    // The gold disc is 5 pixels smaller in radius than the darker one below it, which leaves that
    // much as a rim.
    p.FillCircle({32, 32}, 23, kGold);
    p.FillRoundedRect({28, 18}, {36, 46}, 3, Vec4(0.85f, 0.6f, 0.12f, 1));
    return p;
}

Picture Star() {
    Picture p(64, 64);
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting at -90 degrees so that the first tip points
        // straight up. Even points lie on radius 29 and odd ones on 12: i = 0 gives (32, 5), i = 1
        // about (39, 24).
        const float a = static_cast<float>(i) * 0.6283185f - 1.5707963f;
        const float r = i % 2 == 0 ? 29.0f : 12.0f;
        // The centre is at y = 34 rather than 32 because the lower tips reach down less than the
        // top tip reaches up; the star spans about 5 to 57.
        points.push_back({32 + r * std::cos(a), 34 + r * std::sin(a)});
    }
    p.FillPolygon(points, kWhite);
    return p;
}

Picture Check() {
    Picture p(64, 64);
    p.Line({12, 34}, {26, 48}, 9, kWhite);
    p.Line({26, 48}, {52, 16}, 9, kWhite);
    return p;
}

Picture Cross() {
    Picture p(64, 64);
    p.Line({14, 14}, {50, 50}, 9, kWhite);
    p.Line({50, 14}, {14, 50}, 9, kWhite);
    return p;
}

// A monster truck from the side: a high body over two huge wheels.
Picture TruckSilhouette() {
    Picture p(256, 160);
    p.FillRoundedRect({28, 44}, {232, 92}, 14, kWhite);
    p.FillRoundedRect({110, 10}, {196, 52}, 12, kWhite);
    p.FillRect({60, 88}, {200, 100}, kWhite);
    for (float x : {70.0f, 190.0f}) {
        // The wheels reach y = 112 + 44 = 156, just inside the 160-high picture; a larger radius
        // would be cut off.
        p.FillCircle({x, 112}, 44, kWhite);
        p.FillCircle({x, 112}, 18, kDark);
    }
    return p;
}

Picture Glow() {
    Picture p(64, 64);
    // Fifteen faint discs with radii from 30 down to 2 lie on top of each other. The rim is
    // covered once and the centre fifteen times, so the light grows stronger inwards.
    for (int r = 30; r > 0; r -= 2) p.FillCircle({32, 32}, static_cast<float>(r), Vec4(1, 1, 1, 0.08f));
    return p;
}

}  // namespace

std::shared_ptr<engine::Texture> ScreenIcon(const std::string& name) {
    // One rounded shape and the same race pictures for the HUD and the screens.
    if (name == "panel" || name == "podium" || name == "flag") return HudIcon(name);
    // Created on the first call and kept until the program ends, so the textures outlive the
    // screens that use them.
    static PictureSet icons("Screens", {{"back", Back},
                                        {"home", Home},
                                        {"restart", Restart},
                                        {"forward", Forward},
                                        {"video", Video},
                                        {"coin", Coin},
                                        {"star", Star},
                                        {"check", Check},
                                        {"cross", Cross},
                                        {"truck", TruckSilhouette},
                                        {"glow", Glow}});
    return icons.Get(name);
}

}  // namespace content
