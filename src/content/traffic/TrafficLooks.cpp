/*
 * Builds the visible meshes of a traffic car from the measurements in its TrafficDesign.
 * MakeTrafficBody derives shared measures once with FrameOf, then passes them to helpers that
 * append coloured boxes to a single mesh through Shapes. Nothing is cut out: windows, lamps and
 * stripes are boxes that poke slightly through the paint, so the small offsets decide what is
 * seen. The two tyre functions stand apart and share their width and colours.
 */
#include "content/traffic/TrafficLooks.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/roads/RoadStyle.h"
#include "content/traffic/TrafficDesign.h"
#include "platform/render/ProceduralMesh.h"

namespace content {

namespace {

using engine::ProceduralMesh;
using engine::Vec3;
using engine::Vec4;

using palette::Hex;
const Vec4 kGlass = Hex(0x26343F);
const Vec4 kHeadlight = Hex(0xFFF4C8);
const Vec4 kTailLight = Hex(0xB01818);
const Vec4 kBumper = Hex(0x3A3D42);
const Vec4 kSignLight = Hex(0xFFF7D6);

// Adds shapes to one mesh, each placed at a point of the car.
class Shapes {
  public:
    // Keeps a reference, so the mesh must outlive this object.
    explicit Shapes(engine::Mesh& mesh) : mesh_(mesh) {}
    void Box(const Vec3& size, const Vec3& centre, const Vec4& colour) {
        mesh_.Append(*ProceduralMesh::Box(size, colour), glm::translate(engine::Mat4(1.0f), centre));
    }
    void Rounded(const Vec3& size, const Vec3& centre, const Vec4& colour, float radius) {
        mesh_.Append(*ProceduralMesh::RoundedBox(size, radius, 2, colour),
                     glm::translate(engine::Mat4(1.0f), centre));
    }

  private:
    engine::Mesh& mesh_;
};

// Measures derived from a design, in the car's own axes, so that the helpers agree on where the
// cabin and the car's ends are.
struct Frame {
    float frontZ, rearZ, cabinW, cabinLen, cabinMidZ, cabinH, cabinMidY, bodyMidY;
};

// For the sedan, length 4.50 puts the ends at 2.25 and -2.25, and a cabin from 0.70 to -1.10 is
// 1.80 long with its middle at -0.20.
Frame FrameOf(const TrafficDesign& d) {
    Frame f;
    f.frontZ = d.length * 0.5f;
    f.rearZ = -d.length * 0.5f;
    // Vans and minibuses have nearly upright sides, so their cabin is almost as wide as the body;
    // the others step in at the belt.
    const bool boxy = d.kind == TrafficKind::Van || d.kind == TrafficKind::Minibus;
    f.cabinW = d.width * (boxy ? 0.98f : 0.86f);
    f.cabinLen = d.cabinFrontZ - d.cabinRearZ;
    f.cabinMidZ = 0.5f * (d.cabinFrontZ + d.cabinRearZ);
    f.cabinH = d.roofY - d.beltY;
    f.cabinMidY = 0.5f * (d.roofY + d.beltY);
    f.bodyMidY = 0.5f * (d.sillY + d.beltY);
    return f;
}

void Glasshouse(Shapes& s, const TrafficDesign& d, const Frame& f) {
    s.Rounded({f.cabinW, f.cabinH, f.cabinLen}, {0, f.cabinMidY, f.cabinMidZ}, d.paint, 0.08f);
    // The sedan's cabin is 0.56 high, so the glass is about 0.32 high and centred near 1.14,
    // leaving paint above and below it. The side glass is one box through the whole cabin, showing
    // 0.015 on either side.
    const float glassH = f.cabinH * 0.58f, glassY = d.beltY + f.cabinH * 0.46f;
    // Side windows, then windscreen and rear window just proud of the cabin.
    s.Box({f.cabinW + 0.03f, glassH, f.cabinLen * 0.86f}, {0, glassY, f.cabinMidZ}, kGlass);
    // The pane is 0.04 thick and centred 0.01 beyond the cabin's end, so 0.03 of it shows.
    s.Box({f.cabinW * 0.86f, glassH, 0.04f}, {0, glassY, d.cabinFrontZ + 0.01f}, kGlass);
    s.Box({f.cabinW * 0.8f, glassH * 0.9f, 0.04f}, {0, glassY, d.cabinRearZ - 0.01f}, kGlass);
    // The pillars stand at 0.256, 0.442, 0.628 and 0.814 of the cabin's length from the rear. They
    // are 0.02 wider than the side glass, so the paint covers it.
    if (d.kind == TrafficKind::Minibus)  // pillars split the long window row
        for (int i = 1; i < 5; ++i)
            s.Box({f.cabinW + 0.05f, glassH, 0.12f},
                  {0, glassY, d.cabinRearZ + f.cabinLen * (0.07f + 0.186f * i)}, d.paint);
    // Half the mirror's width is added to half the cabin's, so its inner face just meets the cabin
    // side.
    for (float side : {-1.0f, 1.0f})  // door mirrors
        s.Box({0.16f, 0.12f, 0.12f},
              {side * (f.cabinW * 0.5f + 0.08f), d.beltY + 0.08f, d.cabinFrontZ - 0.2f}, d.paint);
}

void LightsAndBumpers(Shapes& s, const TrafficDesign& d, const Frame& f) {
    const float bumperY = d.sillY + 0.12f;
    // Centred 0.04 beyond the nose and 0.16 deep, the bumper sticks out 0.12; the rear one mirrors
    // it.
    s.Box({d.width + 0.04f, 0.2f, 0.16f}, {0, bumperY, f.frontZ + 0.04f}, kBumper);
    s.Box({d.width + 0.04f, 0.2f, 0.16f}, {0, bumperY, f.rearZ - 0.04f}, kBumper);
    // Lamps hang from the belt line and bumpers rise from the sill, so both follow the body's
    // height.
    const float lampY = d.beltY - 0.16f;
    for (float side : {-1.0f, 1.0f}) {
        s.Box({0.34f, 0.14f, 0.05f}, {side * d.width * 0.32f, lampY, f.frontZ + 0.01f}, kHeadlight);
        s.Box({0.30f, 0.16f, 0.05f}, {side * d.width * 0.36f, lampY, f.rearZ - 0.01f}, kTailLight);
    }
    s.Box({d.width * 0.3f, 0.12f, 0.04f}, {0, lampY - 0.04f, f.frontZ + 0.01f}, kBumper);  // grille
}

void KindDetails(Shapes& s, const TrafficDesign& d, const Frame& f) {
    // Boxes 2 * sideX wide run right through the body and show 0.01 on each flank, so one box
    // marks both sides.
    const float sideX = d.width * 0.5f + 0.01f;
    // There is no default case: a kind not listed here gets only the common body.
    switch (d.kind) {
        case TrafficKind::Taxi: {
            // Half the sign's height is added to the roof height so that it stands on the roof;
            // the slightly larger trim box wraps its foot.
            s.Box({0.7f, 0.22f, 0.3f}, {0, d.roofY + 0.11f, f.cabinMidZ}, kSignLight);
            s.Box({0.72f, 0.06f, 0.32f}, {0, d.roofY + 0.03f, f.cabinMidZ}, d.trim);
            // A chequered band along each side.
            const int squares = 14;
            // For a length of 4.50 each square is about 0.257 long and the first is centred near
            // -1.67. The rows lie 0.09 apart, equal to their height, so they meet without a gap.
            const float step = d.length * 0.8f / squares;
            for (int i = 0; i < squares; ++i)
                for (int row = 0; row < 2; ++row)
                    s.Box({2 * sideX, 0.09f, step},
                          {0, d.beltY - 0.3f - row * 0.09f, -d.length * 0.4f + (i + 0.5f) * step},
                          (i + row) % 2 == 0 ? d.trim : Hex(0xF2F2F2));
            break;
        }
        case TrafficKind::Pickup: {
            // The bed fills the space behind the cabin: for the pickup it runs from -0.45 to
            // -2.50, 2.05 long with its middle at -1.475.
            const float bedFront = d.cabinRearZ - 0.05f, bedLen = bedFront - f.rearZ;
            const float bedMid = 0.5f * (bedFront + f.rearZ);
            s.Box({d.width * 0.9f, 0.02f, bedLen * 0.92f}, {0, d.beltY + 0.01f, bedMid}, d.trim);
            // The walls rise 0.32 from the belt line, and moving them in by half their thickness
            // keeps their outer faces flush with the body.
            for (float side : {-1.0f, 1.0f})
                s.Box({0.08f, 0.32f, bedLen}, {side * (d.width * 0.5f - 0.04f), d.beltY + 0.16f, bedMid},
                      d.paint);
            s.Box({d.width, 0.32f, 0.08f}, {0, d.beltY + 0.16f, f.rearZ + 0.04f}, d.paint);  // tailgate
            s.Box({d.width, 0.08f, 0.5f}, {0, d.sillY + 0.05f, bedMid}, d.trim);             // step bar
            break;
        }
        case TrafficKind::Estate:
            for (float side : {-1.0f, 1.0f})
                s.Box({0.06f, 0.08f, f.cabinLen * 0.85f},
                      {side * f.cabinW * 0.4f, d.roofY + 0.05f, f.cabinMidZ}, d.trim);
            break;
        case TrafficKind::Van:
            // Shifted back by a tenth of the length, the stripe runs from 0.45 of the length
            // behind the centre to 0.25 ahead of it.
            s.Box({2 * sideX, 0.16f, d.length * 0.7f}, {0, d.beltY - 0.2f, -d.length * 0.1f}, d.trim);
            s.Box({0.03f, f.cabinH * 0.8f, 0.02f}, {0, f.cabinMidY, f.rearZ - 0.02f}, kBumper);  // rear doors
            break;
        case TrafficKind::Minibus:
            s.Box({2 * sideX, 0.22f, d.length * 0.96f}, {0, d.beltY - 0.05f, 0}, d.trim);
            // The board reaches 0.045 ahead of the cabin and the windscreen 0.03, so the board
            // stays visible where they overlap.
            s.Box({d.width * 0.6f, 0.18f, 0.05f}, {0, d.roofY - 0.18f, d.cabinFrontZ + 0.02f},
                  d.trim);  // route board
            break;
        case TrafficKind::CityCar:
            // The cap is wider than the cabin and rises 0.02 above the roof, which gives a
            // two-tone top.
            s.Box({f.cabinW + 0.02f, 0.08f, f.cabinLen * 0.95f}, {0, d.roofY - 0.02f, f.cabinMidZ}, d.trim);
            break;
        case TrafficKind::Coupe:
            s.Box({d.width * 0.9f, 0.05f, 0.3f}, {0, d.beltY + 0.16f, f.rearZ + 0.2f}, d.trim);  // spoiler
            // The feet reach from the belt line to 0.14 above it, just into the blade, whose
            // underside is at 0.135.
            for (float side : {-0.6f, 0.6f})
                s.Box({0.06f, 0.14f, 0.06f}, {side * d.width * 0.5f, d.beltY + 0.07f, f.rearZ + 0.2f},
                      d.trim);
            // The stripe runs from the nose back to the car's centre; the stretch behind the
            // windscreen's foot is hidden inside the cabin.
            s.Box({0.35f, 0.02f, d.length * 0.5f}, {0, d.beltY + 0.005f, f.frontZ - d.length * 0.25f},
                  Hex(0xF2F2F2));
            break;
        case TrafficKind::Hatchback:
        case TrafficKind::Sedan:
            s.Box({2 * sideX, 0.05f, d.length * 0.75f}, {0, d.beltY - 0.08f, 0}, d.trim);  // rubbing strip
            break;
    }
}

}  // namespace

engine::MeshPtr MakeTrafficBody(const TrafficDesign& d) {
    auto mesh = std::make_shared<engine::Mesh>();
    Shapes s(*mesh);
    const Frame f = FrameOf(d);
    s.Rounded({d.width, d.beltY - d.sillY, d.length}, {0, f.bodyMidY, 0}, d.paint, 0.1f);
    Glasshouse(s, d, f);
    LightsAndBumpers(s, d, f);
    KindDetails(s, d, f);
    // Comes after the last append, so the change it reports covers the whole body.
    mesh->MarkChanged();
    return mesh;
}

namespace {
// Shared by both tyre meshes, so that swapping one for the other at a distance keeps the wheel's
// size and colours.
constexpr float kTyreWidth = 0.22f;
const Vec4 kRubber = Hex(0x202020), kHub = Hex(0xB8BEC6);
}  // namespace

engine::MeshPtr MakeTrafficTyre(const TrafficDesign& d) {
    return ProceduralMesh::Tyre(d.wheelRadius, kTyreWidth, 10, 0.03f, kRubber, kHub);
}

engine::MeshPtr MakeTrafficPlainTyre(const TrafficDesign& d) {
    return ProceduralMesh::PlainTyre(d.wheelRadius, kTyreWidth, 10, kRubber, kHub);
}

}  // namespace content
