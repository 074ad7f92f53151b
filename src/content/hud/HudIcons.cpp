/*
 * Paints the race HUD's icons from simple shapes, with one function per picture and HudIcon as the
 * single way in. HudIcon looks a name up in a static PictureSet that ties names to painters.
 * Coordinates are in pixels with y growing downward, and later shapes cover earlier ones, so the
 * order of the fill calls matters.
 */
#include "content/hud/HudIcons.h"

#include <cmath>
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

// The three steps share a base at y 54; the smaller the top y, the taller the step, so gold at 14
// is the highest.
Picture Podium() {
    Picture p(64, 64);
    p.FillRoundedRect({22, 14}, {42, 54}, 3, kGold);
    p.FillRoundedRect({4, 28}, {22, 54}, 3, Vec4(0.8f, 0.8f, 0.85f, 1));
    p.FillRoundedRect({42, 36}, {60, 54}, 3, Vec4(0.8f, 0.5f, 0.25f, 1));
    return p;
}

// The cloth is 5 by 4 cells of 9 by 7 pixels, starting at (15, 8) beside the pole and ending at
// (60, 36). Cells with an odd row plus column are dark, so the top left one is white.
Picture Flag() {
    Picture p(64, 64);
    p.FillRect({10, 6}, {15, 60}, kWhite);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col)
            p.FillRect(Vec2(15 + col * 9.0f, 8 + row * 7.0f), Vec2(24 + col * 9.0f, 15 + row * 7.0f),
                       (row + col) % 2 ? kDark : kWhite);
    return p;
}

Picture Fuel() {
    Picture p(64, 64);
    p.FillRoundedRect({12, 14}, {48, 58}, 5, kRed);
    p.FillRect({20, 6}, {34, 14}, kRed);
    p.Line({48, 22}, {56, 30}, 4, kRed);
    p.FillRoundedRect({18, 24}, {42, 34}, 2, kWhite);
    return p;
}

// Wider than tall, unlike the other icons, so an image that shows it must keep its aspect. The
// white hubs come after the dark wheels, which would otherwise hide them.
Picture Truck() {
    Picture p(64, 48);
    p.FillRoundedRect({6, 12}, {58, 28}, 4, kOrange);
    p.FillRoundedRect({30, 4}, {50, 14}, 3, kOrange);
    p.FillCircle({17, 34}, 10, kDark);
    p.FillCircle({47, 34}, 10, kDark);
    p.FillCircle({17, 34}, 4, kWhite);
    p.FillCircle({47, 34}, 4, kWhite);
    return p;
}

Picture Pause() {
    Picture p(64, 64);
    p.FillRoundedRect({16, 12}, {28, 52}, 3, kWhite);
    p.FillRoundedRect({36, 12}, {48, 52}, 3, kWhite);
    return p;
}

Picture Camera() {
    Picture p(64, 64);
    p.FillRoundedRect({6, 18}, {58, 52}, 6, kWhite);
    p.FillRoundedRect({22, 10}, {42, 20}, 3, kWhite);
    p.FillCircle({32, 35}, 11, kDark);
    p.FillCircle({32, 35}, 6, kBlue);
    return p;
}

// The two triangles mirror each other about x 48: the tip at 20 becomes 76, and the base at 70
// becomes 26.
Picture Arrow(bool left) {
    Picture p(96, 96);
    std::vector<Vec2> tri = left ? std::vector<Vec2>{{20, 48}, {70, 14}, {70, 82}}
                                 : std::vector<Vec2>{{76, 48}, {26, 14}, {26, 82}};
    p.FillPolygon(tri, kWhite);
    return p;
}

Picture Nitro() {
    Picture p(96, 96);
    p.FillPolygon({{48, 8}, {70, 48}, {58, 46}, {62, 88}, {34, 88}, {38, 46}, {26, 48}},
                  Vec4(0.6f, 0.85f, 1, 1));
    p.FillPolygon({{48, 30}, {58, 56}, {52, 84}, {44, 84}, {38, 56}}, kWhite);
    return p;
}

Picture Brake() {
    Picture p(96, 96);
    p.FillCircle({48, 48}, 36, kWhite);
    p.FillCircle({48, 48}, 28, kRed);
    p.FillRoundedRect({30, 42}, {66, 54}, 3, kWhite);
    return p;
}

// A rounded panel, sliced and tinted by the images that use it.
Picture Panel() {
    // The corner radius of 16 matches the slice border set in RaceHud.cpp; change both together,
    // or the corners will stretch.
    Picture p(64, 64);
    p.FillRoundedRect({0, 0}, {64, 64}, 16, kWhite);  // tinted by the image
    return p;
}

// The rev dial's track: a thick arc over the top of a circle.
Picture Dial() {
    Picture p(256, 256);
    // Painted as a full turn, 0 to 360; the speedometer's images cut it down through their fill
    // amount.
    p.FillArc({128, 128}, 124, 100, 0, 360, Vec4(1, 1, 1, 1));
    return p;
}

}  // namespace

// The set is created on the first call and shared by later ones. The arrows are wrapped in lambdas
// because a painter takes no arguments.
std::shared_ptr<engine::Texture> HudIcon(const std::string& name) {
    static PictureSet icons("HUD", {{"podium", Podium},
                                    {"flag", Flag},
                                    {"fuel", Fuel},
                                    {"truck", Truck},
                                    {"pause", Pause},
                                    {"camera", Camera},
                                    {"left", [] { return Arrow(true); }},
                                    {"right", [] { return Arrow(false); }},
                                    {"brake", Brake},
                                    {"nitro", Nitro},
                                    {"panel", Panel},
                                    {"dial", Dial}});
    return icons.Get(name);
}

}  // namespace content
