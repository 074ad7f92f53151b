#pragma once
#include <cstddef>

#include "platform/math/Math.h"
#include "platform/render/Material.h"

namespace content {

// The shared opaque material that shows a mesh's own vertex colours (roads and props).
inline engine::MaterialPtr VertexColourMaterial() {
    static engine::MaterialPtr material = engine::Material::Create(engine::Vec4(1.0f));
    return material;
}

// Road stretches and their scenery are culled in pieces of this many triangles (a slab of about a
// dozen metres of road), so what is behind the camera or off the minimap is not sent.
inline constexpr std::size_t kCullPieceTriangles = 128;

// The road palette.
namespace palette {
engine::Vec4 Hex(unsigned rgb);
inline engine::Vec4 Grass() {
    return Hex(0x5FA04E);
}
inline engine::Vec4 GrassDark() {
    return Hex(0x4B8A3E);
}
inline engine::Vec4 Dirt() {
    return Hex(0xA0703C);
}
inline engine::Vec4 Rut() {
    return Hex(0x8A5E32);
}
inline engine::Vec4 Asphalt() {
    return Hex(0x3C3F44);
}
inline engine::Vec4 Dash() {
    return Hex(0xF2F2F2);
}
inline engine::Vec4 EdgeLine() {
    return Hex(0xF2C230);
}
inline engine::Vec4 BarrierRed() {
    return Hex(0xD43A2F);
}
inline engine::Vec4 BarrierWhite() {
    return Hex(0xF4F4F4);
}
}  // namespace palette

// How a stretch of road looks and how wide it is. Lanes sit at −7, 0 and +7 m from the centre
// line; the shoulders reach ±10.5 m, the surface ±12 m and the barriers stand just outside it.
struct RoadStyle {
    bool asphalt = false;  // dirt with ruts otherwise
    bool laneDashes = false;
    float halfWidth = 12.0f;
    float shoulder = 10.5f;
    float barrierOffset = 12.5f;
    float barrierHeight = 1.2f;
    float grassWidth = 48.0f;  // beyond the surface edge
    // "OutOfPist" volumes: beside the road from just beyond the barriers, and (optionally) below it.
    float sideVolumeWidth = 50.0f;
    float volumeLength = 20.0f;
    bool volumeBelow = true;
    engine::Vec4 grass = palette::Grass(), grassDark = palette::GrassDark();  // beside the road

    bool operator==(const RoadStyle&) const = default;
};

}  // namespace content
