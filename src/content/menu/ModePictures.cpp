/*
 * Paints a small picture for each of four race modes and hands it out as a shared texture. A
 * request goes through ModePicture, which looks in its store first and otherwise runs the painter
 * for that name, turns the result into a texture and keeps it. The painters work from back to
 * front, since later shapes cover earlier ones, and share helpers for the landscape, the dirt road
 * and the trucks.
 */
#include "content/menu/ModePictures.h"

#include <map>

#include "platform/log/Log.h"
#include "platform/ui/Picture.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec4;
using engine::ui::Picture;

// Size of a picture in its own units. The y axis points down, so kH is the bottom edge.
constexpr int kW = 512, kH = 224;

// Splits a 0xRRGGBB number into channels from 0 to 1: 0xFF8A1F gives about 1.0, 0.54 and 0.12.
// Opacity is passed separately.
Vec4 Hex(unsigned rgb, float a = 1.0f) {
    return Vec4(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a);
}

// Sky and rolling green hills: the countryside of the offroad modes.
void Countryside(Picture& p) {
    p.FillRoundedRectGradient({0, 0}, {kW, kH}, 18, Hex(0x4A90D9), Hex(0xCFE8F7));
    p.FillEllipse({120, 190}, {220, 90}, Hex(0x4B8A3E));
    p.FillEllipse({400, 200}, {240, 100}, Hex(0x5FA04E));
    p.FillRect({0, 170}, {kW, kH}, Hex(0x5FA04E));
}

// Perspective comes from the widening shape: 52 units across at y 120 and 328 at the bottom edge,
// with two ruts spreading the same way.
void DirtRoad(Picture& p) {
    p.FillPolygon({{230, 120}, {282, 120}, {420, kH}, {92, kH}}, Hex(0xA0703C));
    p.Line({244, 130}, {170, kH}, 5, Hex(0x8A5E32));
    p.Line({268, 130}, {342, kH}, 5, Hex(0x8A5E32));
}

// A chunky truck seen from behind-ish: body, cab and two big wheels.
void Truck(Picture& p, Vec2 at, float s, const Vec4& colour) {
    // The wheels come first so that the body covers their tops. Offsets are multiplied by s around
    // the point at, and the wheels reach 35 * s below it: at y 176 and scale 1.3 they end at
    // 221.5, just inside the 224-high picture.
    p.FillCircle(at + Vec2(-26, 18) * s, 17 * s, Hex(0x222222));
    p.FillCircle(at + Vec2(26, 18) * s, 17 * s, Hex(0x222222));
    p.FillRoundedRect(at + Vec2(-34, -8) * s, at + Vec2(34, 12) * s, 5 * s, colour);
    p.FillRoundedRect(at + Vec2(-18, -24) * s, at + Vec2(18, -6) * s, 4 * s, colour);
    p.FillRect(at + Vec2(-13, -20) * s, at + Vec2(13, -10) * s, Hex(0x22303C));
}

void Stopwatch(Picture& p, Vec2 at) {
    p.FillCircle(at, 34, Hex(0xF2F2F2));
    p.FillArc(at, 34, 28, 0, 360, Hex(0x1B2230));
    p.FillRect(at + Vec2(-6, -46), at + Vec2(6, -34), Hex(0x1B2230));
    p.Line(at, at + Vec2(0, -22), 5, Hex(0xE74C3C));
    p.Line(at, at + Vec2(14, 6), 5, Hex(0x1B2230));
}

Picture Offroad() {
    Picture p(kW, kH);
    Countryside(p);
    DirtRoad(p);
    Truck(p, {256, 176}, 1.3f, Hex(0xFF8A1F));
    Stopwatch(p, {440, 60});
    return p;
}

Picture Circuit() {
    Picture p(kW, kH);
    p.FillRoundedRectGradient({0, 0}, {kW, kH}, 18, Hex(0x5FA04E), Hex(0x4B8A3E));
    // The grey ellipse and the smaller green one over it leave a ring of track. On the lower
    // straight it runs from y 156 to 200, and the start line at 168 to 198 fits within it.
    p.FillEllipse({256, 112}, {220, 88}, Hex(0x3C3F44));
    p.FillEllipse({256, 112}, {160, 44}, Hex(0x5FA04E));
    for (int i = 0; i < 6; ++i)  // chequered start line
        p.FillRect({float(246 + (i % 2) * 10), float(168 + (i / 2) * 10)},
                   {float(256 + (i % 2) * 10), float(178 + (i / 2) * 10)},
                   i % 3 == 0 ? Hex(0x111111) : Hex(0xF2F2F2));
    Truck(p, {150, 170}, 0.8f, Hex(0x2F80ED));
    Truck(p, {360, 60}, 0.8f, Hex(0xD43A2F));
    Truck(p, {420, 130}, 0.8f, Hex(0xF2C230));
    return p;
}

Picture Traffic() {
    Picture p(kW, kH);
    p.FillRoundedRectGradient({0, 0}, {kW, kH}, 18, Hex(0x4A90D9), Hex(0xCFE8F7));
    p.FillRect({0, 110}, {kW, kH}, Hex(0x5FA04E));
    p.FillPolygon({{200, 100}, {312, 100}, {500, kH}, {12, kH}}, Hex(0x3C3F44));
    for (float t : {0.15f, 0.45f, 0.8f}) {
        // t runs from 0 at the far end of the road to 1 at the near end, and the lane marks grow
        // with it. At t = 0.45 the mark starts at y 155.8 and is 6.7 wide and 16.3 high.
        const float y = 100 + t * (kH - 100);
        p.FillRect({254 - 3 * t, y}, {258 + 3 * t, y + 10 + 14 * t}, Hex(0xF2F2F2));
    }
    p.FillRoundedRect({150, 150}, {205, 185}, 6, Hex(0xE74C3C));  // traffic cars
    p.FillRoundedRect({300, 118}, {338, 142}, 5, Hex(0x2ECC71));
    Truck(p, {300, 190}, 1.1f, Hex(0xFF8A1F));
    for (float x : {60.0f, 450.0f}) {  // houses
        // The walls end at y 110, where the grass begins, and the roof overlaps their top by 2
        // units so no gap shows.
        p.FillRect({x - 30, 70}, {x + 30, 110}, Hex(0xF2E6D0));
        p.FillPolygon({{x - 38, 72}, {x, 44}, {x + 38, 72}}, Hex(0xD43A2F));
    }
    return p;
}

Picture Rival() {
    Picture p(kW, kH);
    Countryside(p);
    DirtRoad(p);
    // At these places and scales the wheels of the left truck end near x 252 and those of the
    // right one begin near 273, which leaves a gap for the spark centred on 262.
    Truck(p, {200, 178}, 1.2f, Hex(0xFF8A1F));
    Truck(p, {320, 166}, 1.1f, Hex(0x7D3CBF));
    // A spark between the two rivals.
    p.FillPolygon({{262, 96},
                   {272, 120},
                   {296, 124},
                   {274, 132},
                   {280, 156},
                   {262, 138},
                   {244, 156},
                   {250, 132},
                   {228, 124},
                   {252, 120}},
                  Hex(0xFFC83D));
    return p;
}

}  // namespace

// Returns the same texture for repeated requests of a mode. An unknown name logs a warning and
// gives null, and it is not remembered, so asking again warns again.
std::shared_ptr<engine::Texture> ModePicture(const std::string& mode) {
    static std::map<std::string, std::shared_ptr<engine::Texture>> made;
    // Searching with find leaves the map unchanged on a miss, whereas indexing would add an empty
    // entry for an unknown name.
    if (auto it = made.find(mode); it != made.end()) return it->second;
    // A placeholder of the smallest size, replaced by the painter's full picture in each known
    // branch.
    Picture picture(1, 1);
    if (mode == "offroad")
        picture = Offroad();
    else if (mode == "circuit")
        picture = Circuit();
    else if (mode == "traffic")
        picture = Traffic();
    else if (mode == "rival")
        picture = Rival();
    else {
        engine::Log::Warning("No mode picture named " + mode);
        return nullptr;
    }
    // The map keeps its own share, so the texture lives on after the callers let go of theirs.
    return made[mode] = picture.MakeTexture();
}

}  // namespace content
