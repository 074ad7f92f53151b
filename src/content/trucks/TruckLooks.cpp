/*
 * Gives a finished truck skeleton its visible shape, using meshes generated in code. The chassis,
 * cab, bumpers, axles and the model's own decoration are gathered into a single mesh whose vertex
 * colours carry the paint, so one material can serve all trucks. Body and tyre meshes are made on
 * first draw from copies of the design, while the flames, brake lamps and minimap arrow are built
 * at once. The renderers go onto objects that the drive model already lists, so those have to be
 * filled in before AddTruckLooks is called. Positions are in the truck's own axes: x to the right,
 * y up, z forward.
 */
#include "content/trucks/TruckLooks.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/trucks/TruckDesign.h"
#include "content/trucks/TruckLayout.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "vehicle/DriveNew.h"
#include "vehicle/Ghost.h"

namespace content {

namespace {

using engine::Mat4;
using engine::MeshPtr;
using engine::ProceduralMesh;
using engine::Vec3;
using engine::Vec4;

Vec4 Rgb(const Vec3& c) {
    return Vec4(c, 1.0f);
}
// Same byte split as the helper for the designs, but with an opaque alpha, since mesh colours here
// have four channels.
Vec4 Hex(unsigned rgb) {
    return Vec4(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f);
}
const Vec4 kGlass = Hex(0x22303C);
const Vec4 kDarkMetal = Hex(0x3A3D42);
const Vec4 kChrome = Hex(0xD8DDE3);
const Vec4 kHeadlight = Hex(0xFFF4C8);
const Vec4 kTailLight = Hex(0x8C1010);
const Vec4 kTyre = Hex(0x222222);
// Below this many pixels a metre (a tyre about 40 px across) a tyre is drawn without its tread
// blocks.
constexpr float kPlainTyreBelowPixelsPerMetre = 14.0f;
// Below this many pixels a metre a body is drawn with its corners snapped to kFarBodyCell cubes,
// each then about a pixel.
constexpr float kFarBodyBelowPixelsPerMetre = 4.5f;
// At the switch-over a cell covers 0.3 * 4.5 = 1.35 pixels, and less further away, so the snapped
// corners do not show. Raising either value makes the steps visible.
constexpr float kFarBodyCell = 0.3f;

// Applied right to left: scale about the part's own origin, then rotate, then move. Another order
// would scale or swing the offset too. The quaternion takes w first, so (1, 0, 0, 0) is no
// rotation.
Mat4 At(const Vec3& p, const engine::Quat& r = engine::Quat(1, 0, 0, 0), const Vec3& s = Vec3(1.0f)) {
    return glm::translate(Mat4(1.0f), p) * glm::mat4_cast(r) * glm::scale(Mat4(1.0f), s);
}
// Angles are in degrees.
engine::Quat Rot(float x, float y, float z) {
    return engine::math::Euler(x, y, z);
}

// Collects the body's shapes into one mesh.
class BodyMesh {
  public:
    // Starts with an empty mesh; parts are appended with their transform already applied, so the
    // finished body has no child objects.
    BodyMesh() : mesh_(std::make_shared<engine::Mesh>()) {}
    void Add(const MeshPtr& part, const Mat4& m) { mesh_->Append(*part, m); }
    void Box(const Vec3& size, const Vec3& at, const Vec4& c,
             const engine::Quat& r = engine::Quat(1, 0, 0, 0)) {
        Add(ProceduralMesh::Box(size, c), At(at, r));
    }
    void Rounded(const Vec3& size, const Vec3& at, const Vec4& c) {
        Add(ProceduralMesh::RoundedBox(size, 0.12f, 2, c), At(at));
    }
    void Ball(float radius, const Vec3& at, const Vec4& c) {
        Add(ProceduralMesh::Sphere(radius, 6, 10, c), At(at));
    }
    // A rod between two points.
    void Rod(const Vec3& a, const Vec3& b, float radius, const Vec4& c) {
        // The cylinder stands along y around its own centre, so it is moved to the midpoint and
        // its y axis turned onto the direction from a to b. An axle from x = -1.15 to 1.15 becomes
        // a cylinder 2.3 long at x = 0.
        const Vec3 d = b - a;
        const float len = glm::length(d);
        // Two ends in the same place have no direction, and dividing by the length would give
        // invalid numbers; such a rod is left out.
        if (len < 1e-4f) return;
        Add(ProceduralMesh::Cylinder(radius, len, 8, c),
            At((a + b) * 0.5f, engine::math::FromToRotation(Vec3(0, 1, 0), d / len)));
    }
    void Ramp(const Vec3& size, const Vec3& at, const Vec4& c,
              const engine::Quat& r = engine::Quat(1, 0, 0, 0)) {
        Add(ProceduralMesh::Wedge(size, c), At(at, r));
    }
    // Call this after the last part. It returns the collected mesh itself and not a copy, so
    // anything added later would alter what the caller holds.
    MeshPtr Done() {
        mesh_->MarkChanged();
        return mesh_;
    }

  private:
    MeshPtr mesh_;
};

// A flat arrow in the ground plane pointing along +z, facing up; `scale` 1 is 8 m wide, 10 m long.
MeshPtr MarkerArrow(float scale) {
    // Two triangles share the edge from tip to notch, which gives the swept-back rear. The
    // vertices are white so that the material's colour alone sets the tint.
    auto mesh = std::make_shared<engine::Mesh>();
    engine::MeshBuilder b(*mesh);
    const Vec3 tip = Vec3(0, 0, 6) * scale, left = Vec3(-4, 0, -4) * scale, right = Vec3(4, 0, -4) * scale;
    const Vec3 notch = Vec3(0, 0, -1.5f) * scale;
    // Both triangles run anticlockwise seen from above, in agreement with their upward normal;
    // swapping two corners would turn one half to face the ground.
    b.Triangle(tip, notch, left, engine::math::kUp, Vec4(1.0f));
    b.Triangle(tip, right, notch, engine::math::kUp, Vec4(1.0f));
    mesh->MarkChanged();
    return mesh;
}

// The returned renderer belongs to the object; callers use the pointer to set detail levels and
// shadows.
engine::MeshRenderer* Draw(engine::GameObject* go, MeshPtr mesh, engine::MaterialPtr material) {
    auto* r = go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return r;
}

// Adds the one decoration that belongs to the design, placed relative to its deck, roof, cab and
// sides so that it follows changed proportions. In most loops s is -1 or +1 and mirrors a part
// across the centre line. Side decals sit 0.01 outside the body, so they are not buried in the
// paint.
void AddFeature(BodyMesh& b, const TruckDesign& d, const TruckLayout& L) {
    const Vec4 body = Rgb(d.bodyColor), accent = Rgb(d.accentColor);
    const float w = d.bodySize.x, len = d.bodySize.z;
    const float roofY = L.cabTop, cabZ = d.cabOffsetZ, cabL = d.cabSize.z, cabW = d.cabSize.x;
    const float deckY = L.bodyTop;
    switch (d.feature) {
        case TruckFeature::FrogEyes:
            for (float s : {-1.0f, 1.0f}) {
                // The eye's centre is only 0.15 above the roof with a radius of 0.36, so its lower
                // part sinks into the cab. The pupil lies about 0.29 from that centre and, with
                // its own 0.16, stands out by about 0.09.
                const Vec3 eye(s * cabW * 0.3f, roofY + 0.15f, cabZ + cabL * 0.3f);
                b.Ball(0.36f, eye, accent);
                b.Ball(0.16f, eye + Vec3(s * 0.05f, 0.06f, 0.28f), Hex(0x111111));
            }
            b.Box({w * 0.9f, 0.08f, 0.5f}, {0, deckY - 0.2f, len * 0.5f + 0.01f},
                  Hex(0x2E6B1C));  // wide mouth
            break;
        case TruckFeature::DinoSpikes:
            for (int i = 0; i < 7; ++i) {
                const float z = cabZ - cabL * 0.4f + i * 0.55f;
                // Spikes stand on the roof as far as the cab reaches and on the deck beyond it.
                // For Dino z starts at -1.34 and the cab ends at 0.1, so three spikes are at roof
                // height 2.5 and four at deck height 1.7.
                const float y = z < cabZ + cabL * 0.5f ? roofY : deckY;
                // Turned 45 degrees about x, the square box stands on its corner and shows a point
                // about 0.32 above the surface.
                b.Box({0.08f, 0.34f, 0.34f}, {0, y + 0.08f, z}, accent, Rot(45, 0, 0));
            }
            b.Rounded({w * 0.7f, 0.35f, 0.9f}, {0, deckY - 0.1f, len * 0.5f + 0.35f}, body);  // snout
            // The teeth are centred 0.82 ahead of the chassis; the snout ends at 0.35 + 0.45 =
            // 0.8, so they stick out of its front face.
            for (float s : {-1.0f, 1.0f})
                b.Box({0.06f, 0.14f, 0.1f}, {s * w * 0.2f, deckY - 0.05f, len * 0.5f + 0.82f}, Hex(0xF2F2F2));
            break;
        case TruckFeature::WingAndFlames:
            for (float s : {-1.0f, 1.0f}) {
                // The struts end about 0.545 above the deck, where the underside of the wing
                // begins at 0.54; move both together or a gap opens.
                b.Box({0.08f, 0.55f, 0.12f}, {s * w * 0.35f, deckY + 0.27f, -len * 0.45f}, kDarkMetal);
                // Each tongue is 0.35 shorter and 0.2 further back than the one above, so the rear
                // ends nearly line up while the front ends step backwards. The middle one is
                // yellow.
                for (int i = 0; i < 3; ++i)  // flame tongues along the sides
                    b.Box({0.02f, 0.12f, 1.4f - 0.35f * i},
                          {s * (w * 0.5f + 0.01f), deckY - 0.18f - 0.13f * i, len * 0.2f - 0.2f * i},
                          i == 1 ? Hex(0xFFE066) : accent);
            }
            b.Box({w + 0.2f, 0.08f, 0.6f}, {0, deckY + 0.58f, -len * 0.45f}, Hex(0x111111), Rot(-8, 0, 0));
            break;
        case TruckFeature::FlaresAndChrome:
            // A fender is 2.2 radii long, a little more than the tyre's diameter: 1.98 over a tyre
            // of 1.8.
            for (float zs : {-1.0f, 1.0f})
                for (float s : {-1.0f, 1.0f})
                    b.Rounded({0.45f, 0.25f, d.wheelRadius * 2.2f},
                              {s * (w * 0.5f + 0.1f), L.bodyBottom + 0.15f, zs * d.wheelBaseHalf}, body);
            b.Box({w * 0.6f, 0.06f, len * 0.9f}, {0, deckY + 0.005f, 0}, accent);  // chrome strip
            break;
        case TruckFeature::CombAndBeak:
            // Three balls from front to back with radii 0.2, 0.17 and 0.14; the middle one is
            // raised by 0.08 to make the crest.
            for (int i = 0; i < 3; ++i)
                b.Ball(0.2f - 0.03f * i,
                       {0, roofY + 0.12f + (i == 1 ? 0.08f : 0.0f), cabZ + 0.35f - 0.35f * i}, Hex(0xE02020));
            b.Ramp({0.4f, 0.3f, 0.45f}, {0, deckY - 0.35f, len * 0.5f + 0.2f}, accent);
            for (float s : {-1.0f, 1.0f})
                b.Box({0.02f, 0.25f, len * 0.8f}, {s * (w * 0.5f + 0.01f), deckY - 0.3f, 0}, accent);
            break;
        case TruckFeature::LightBarAndBolt:
            b.Box({cabW * 0.85f, 0.12f, 0.3f}, {0, roofY + 0.08f, cabZ + cabL * 0.3f}, kDarkMetal);
            // Lamps at x = -0.45, -0.15, 0.15 and 0.45, white and blue in turn, set forward so
            // they stand out from the bar's front face.
            for (int i = 0; i < 4; ++i)
                b.Box({0.2f, 0.1f, 0.05f}, {-0.45f + 0.3f * i, roofY + 0.08f, cabZ + cabL * 0.3f + 0.16f},
                      i % 2 ? Hex(0x4FC3F7) : Hex(0xFFFFFF));
            for (float s : {-1.0f, 1.0f}) {  // a three-stroke lightning bolt on each side
                const float x = s * (w * 0.5f + 0.01f);
                b.Box({0.02f, 0.12f, 0.9f}, {x, deckY - 0.15f, 0.5f}, accent, Rot(-25, 0, 0));
                b.Box({0.02f, 0.12f, 0.6f}, {x, deckY - 0.3f, 0.1f}, accent, Rot(10, 0, 0));
                b.Box({0.02f, 0.12f, 0.9f}, {x, deckY - 0.45f, -0.35f}, accent, Rot(-25, 0, 0));
            }
            break;
        case TruckFeature::RollCage: {
            // The cage stands 0.08 outside the cab walls, 0.05 beyond its ends and 0.2 above the
            // roof, so the rods stay visible around it.
            const float x = cabW * 0.5f + 0.08f, z0 = cabZ - cabL * 0.5f - 0.05f,
                        z1 = cabZ + cabL * 0.5f + 0.05f;
            const float top = roofY + 0.2f;
            for (float s : {-1.0f, 1.0f}) {
                b.Rod({s * x, deckY, z0}, {s * x, top, z0}, 0.06f, accent);
                b.Rod({s * x, deckY, z1}, {s * x, top, z1}, 0.06f, accent);
                b.Rod({s * x, top, z0}, {s * x, top, z1}, 0.06f, accent);
                // A thinner brace on each side, from the rear post's foot to the front post's top.
                b.Rod({s * x, deckY, z0}, {s * x, top, z1}, 0.05f, accent);
            }
            b.Rod({-x, top, z0}, {x, top, z0}, 0.06f, accent);
            b.Rod({-x, top, z1}, {x, top, z1}, 0.06f, accent);
            break;
        }
        case TruckFeature::StripesAndNose:
            // Here s is a fraction of the width and not a sign. The cab is narrower than the
            // chassis, so the roof stripes lie closer together: 0.475 from the centre against
            // 0.575.
            for (float s : {-0.25f, 0.25f}) {
                b.Box({0.22f, 0.02f, len * 0.95f}, {s * w, deckY + 0.01f, 0}, accent);
                b.Box({0.22f, 0.02f, cabL}, {s * cabW, roofY + 0.01f, cabZ}, accent);
            }
            // The half turn about y reverses the wedge end for end. Its length of 0.9 is centred
            // 0.45 ahead, so the rear face meets the chassis front.
            b.Ramp({w * 0.8f, 0.45f, 0.9f}, {0, L.bodyBottom, len * 0.5f + 0.45f}, body, Rot(0, 180, 0));
            break;
        case TruckFeature::TwinExhausts:
            for (float s : {-1.0f, 1.0f}) {
                // The pipes rise 0.2 behind the cab's rear wall, clear of it because their radius
                // is 0.1, and end 0.7 above the roof.
                b.Rod({s * cabW * 0.42f, deckY, cabZ - cabL * 0.5f - 0.2f},
                      {s * cabW * 0.42f, roofY + 0.7f, cabZ - cabL * 0.5f - 0.2f}, 0.1f, kChrome);
                b.Box({0.02f, 0.1f, len * 0.85f}, {s * (w * 0.5f + 0.01f), deckY - 0.2f, 0}, accent);
            }
            b.Box({cabW + 0.02f, 0.06f, 0.1f}, {0, roofY - 0.05f, cabZ + cabL * 0.5f}, accent);
            break;
        case TruckFeature::RoofRack: {
            const float rackY = roofY + 0.2f;
            for (float s : {-1.0f, 1.0f})
                b.Rod({s * cabW * 0.45f, rackY, cabZ - cabL * 0.45f},
                      {s * cabW * 0.45f, rackY, cabZ + cabL * 0.45f}, 0.05f, kDarkMetal);
            // Four crossbars from -0.45 to +0.45 of the cab length in steps of 0.3, so the first
            // and last join the ends of the side rails.
            for (int i = 0; i < 4; ++i) {
                const float z = cabZ - cabL * 0.45f + i * cabL * 0.3f;
                b.Rod({-cabW * 0.45f, rackY, z}, {cabW * 0.45f, rackY, z}, 0.04f, kDarkMetal);
            }
            for (int i = 0; i < 4; ++i) {
                const float x = -cabW * 0.36f + i * cabW * 0.24f;
                // The cylinder's axis is upright by default; 90 degrees about x lays it along z,
                // so the lamp faces forward.
                b.Add(ProceduralMesh::Cylinder(0.11f, 0.12f, 10, Hex(0xFFF4C8)),
                      At({x, rackY + 0.12f, cabZ + cabL * 0.45f}, Rot(90, 0, 0)));
            }
            // Camouflage patches: fixed offsets so every Ranger looks the same.
            const float patches[][3] = {{0.9f, -0.1f, 0.7f},
                                        {-0.6f, -0.3f, 0.5f},
                                        {0.1f, -0.2f, 0.8f},
                                        {1.6f, -0.35f, 0.4f},
                                        {-1.4f, -0.15f, 0.6f}};
            // In each entry p[0] is the place along the truck, p[1] the height offset and p[2] the
            // length. Multiplying p[0] by s swaps front and rear on the left side, so the two
            // sides are not mirror images: the first patch is at z = 0.9 on the right and -0.9 on
            // the left.
            for (float s : {-1.0f, 1.0f})
                for (const auto& p : patches)
                    b.Box({0.02f, 0.28f, p[2]}, {s * (w * 0.5f + 0.01f), deckY + p[1] - 0.1f, p[0] * s},
                          accent);
            break;
        }
    }
}

// Runs when the body is first drawn and depends only on its two arguments, so trucks of one design
// look alike.
MeshPtr MakeBody(const TruckDesign& d, const TruckLayout& L) {
    BodyMesh b;
    const Vec4 body = Rgb(d.bodyColor);
    const bool chrome = d.feature == TruckFeature::FlaresAndChrome;
    const Vec3& s = d.bodySize;
    const float midY = 0.5f * (L.bodyBottom + L.bodyTop);
    b.Rounded(s, {0, midY, 0}, body);
    const Vec3& c = d.cabSize;
    const float cabMid = L.bodyTop + 0.5f * c.y;
    b.Rounded(c, {0, cabMid, d.cabOffsetZ}, body);
    // Windows: a dark band round the cab and a windscreen.
    b.Box({c.x + 0.02f, c.y * 0.45f, c.z * 0.7f}, {0, cabMid + 0.08f, d.cabOffsetZ}, kGlass);
    // The dark band is shorter than the cab and hidden inside it at the front, so the windscreen
    // is a separate pane that stands 0.03 proud of the front wall.
    b.Box({c.x * 0.82f, c.y * 0.5f, 0.04f}, {0, cabMid + 0.08f, d.cabOffsetZ + c.z * 0.5f + 0.01f}, kGlass);
    // Bumpers, lights, frame.
    const Vec4 bumper = chrome ? kChrome : kDarkMetal;
    // Bumpers are wider than the body by 0.1, or by 0.3 in chrome: 2.8 + 0.3 = 3.1 for Drift King.
    const float bumperW = s.x + (chrome ? 0.3f : 0.1f);
    b.Box({bumperW, 0.25f, 0.22f}, {0, L.bodyBottom + 0.1f, s.z * 0.5f + 0.1f}, bumper);
    b.Box({bumperW, 0.25f, 0.22f}, {0, L.bodyBottom + 0.1f, -s.z * 0.5f - 0.1f}, bumper);
    for (float side : {-1.0f, 1.0f}) {
        b.Box({0.32f, 0.16f, 0.04f}, {side * s.x * 0.33f, midY + 0.1f, s.z * 0.5f + 0.01f}, kHeadlight);
        b.Box({0.3f, 0.14f, 0.04f}, {side * s.x * 0.36f, midY + 0.1f, -s.z * 0.5f - 0.01f}, kTailLight);
    }
    // Visible suspension: a shock absorber from each axle end up to the frame, and the axles.
    for (float zs : {-1.0f, 1.0f}) {
        const float z = zs * d.wheelBaseHalf;
        // The ends stop 0.3 short of the wheel centres. Each design's tyre is at least 0.8 wide,
        // so its inner face lies further in than that and hides the rod's end. Axles belong to the
        // body mesh and stay at rest height when the suspension moves.
        b.Rod({-d.trackHalfWidth + 0.3f, kWheelCentreY, z}, {d.trackHalfWidth - 0.3f, kWheelCentreY, z},
              0.09f, kDarkMetal);
        for (float xs : {-1.0f, 1.0f})
            b.Rod({xs * (d.trackHalfWidth - 0.45f), kWheelCentreY, z},
                  {xs * (s.x * 0.5f - 0.25f), L.bodyBottom + 0.05f, z}, 0.07f, Rgb(d.accentColor));
    }
    AddFeature(b, d, L);
    return b.Done();
}

}  // namespace

// Needs the tyre, nitro, exhaust and brake objects already stored in `drive`, and the MiniMapIcon
// child already under `root`; what is absent is skipped. BuildMonster sets the layer of the whole
// tree after this call, so the objects created here get it too.
void AddTruckLooks(engine::GameObject* root, const TruckDesign& d, game::DriveNew& drive) {
    const TruckLayout L = LayoutOf(d);
    // Vertex colours carry the paint; one plain material is shared by the body and the tyres.
    static const engine::MaterialPtr paint = [] {
        // Plain white leaves the vertex colours unchanged. The material is shared by all trucks,
        // so changing it for one would change the others.
        auto m = engine::Material::Create(Vec4(1.0f));
        m->SetFloat("_Glossiness", 0.35f);
        return m;
    }();
    engine::GameObject* bodyObject = engine::GameObject::Create("Body", &root->transform());
    // Bodies and tyres are made when first drawn: a race without a window never needs them.
    auto* bodyRenderer = Draw(bodyObject, engine::Mesh::MadeLater([d, L] { return MakeBody(d, L); }), paint);
    bodyRenderer->lowDetailCell = kFarBodyCell;
    bodyRenderer->lowDetailBelowPixelsPerMetre = kFarBodyBelowPixelsPerMetre;
    // Every body can turn see-through (a rival's ghost); it stays solid until asked.
    bodyObject->AddComponent<game::Ghost>()->bodyRenderer = bodyRenderer;

    // One mesh serves all tyres of the truck. The design is captured by value because the mesh may
    // be made long after this function has returned.
    const MeshPtr tyre = engine::Mesh::MadeLater([d] {
        return ProceduralMesh::Tyre(d.wheelRadius, d.wheelWidth, 14, 0.09f, kTyre, Rgb(d.accentColor));
    });
    // Far away or on the minimap the tread blocks are a pixel or two: a plain tyre looks the same.
    const MeshPtr plainTyre = engine::Mesh::MadeLater([d] {
        // A little smaller than the treaded tyre: a wheel radius of 0.95 gives 0.905.
        return ProceduralMesh::PlainTyre(d.wheelRadius - 0.045f, d.wheelWidth, 14, kTyre, Rgb(d.accentColor));
    });
    for (auto& t : drive.TireMeshes) {
        if (!t) continue;
        engine::MeshRenderer* r = Draw(t.get(), tyre, paint);
        r->lowDetailMesh = plainTyre;
        r->lowDetailBelowPixelsPerMetre = kPlainTyreBelowPixelsPerMetre;
    }

    // Nitro: blue-white glowing cones behind the truck.
    auto flame = engine::Material::Create(Hex(0x9FD8FF), engine::Material::Mode::Transparent);
    flame->EnableKeyword("ADDITIVE");
    flame->EnableKeyword("UNLIT");
    const MeshPtr flameMesh = ProceduralMesh::Sphere(0.18f, 5, 8, Vec4(1.0f));
    for (auto& n : drive.nosObjects) {
        if (!n) continue;
        // Stretching the small sphere four times along z makes a flame 1.44 long and 0.36 wide.
        // The mesh and material are shared by the nitro objects.
        n->transform().SetLocalScale(Vec3(1, 1, 4));
        Draw(n.get(), flameMesh, flame);
    }
    auto pop = engine::Material::Create(Hex(0xFF8A1F), engine::Material::Mode::Transparent);
    pop->EnableKeyword("ADDITIVE");
    pop->EnableKeyword("UNLIT");
    if (drive.egsozPatlama) Draw(drive.egsozPatlama.get(), ProceduralMesh::Sphere(0.25f, 5, 8), pop);

    auto brakeLight = engine::Material::Create(Hex(0xFF2020));
    brakeLight->EnableKeyword("UNLIT");
    if (drive.frenLamba) {
        // The same 0.36 of the body width as the tail lights in MakeBody, so the lit lamps cover
        // the dark ones. They are slightly larger and reach further back, which keeps the dark
        // boxes from showing through.
        const float halfGap = d.bodySize.x * 0.36f;
        engine::MeshPtr lamps = std::make_shared<engine::Mesh>();
        for (float side : {-1.0f, 1.0f})
            lamps->Append(*ProceduralMesh::Box(Vec3(0.32f, 0.16f, 0.05f)), At(Vec3(side * halfGap, 0, 0)));
        lamps->MarkChanged();
        Draw(drive.frenLamba.get(), lamps, brakeLight);
    }

    // The minimap marker: an arrow high above the truck pointing where it drives, tinted by the
    // race, on a dark edge so it reads on grass and road alike. Only the minimap draws it.
    if (engine::Transform* icon = root->transform().Find("MiniMapIcon")) {
        // Makes a separate material on each call, so tinting the arrow leaves its dark edge alone.
        auto unlit = [](const Vec4& colour) {
            auto m = engine::Material::Create(colour);
            m->EnableKeyword("UNLIT");
            m->EnableKeyword("NO_FOG");
            return m;
        };
        auto* r = Draw(&icon->gameObject(), MarkerArrow(1.6f), unlit(Vec4(1.0f)));
        // Without this the arrow, 12 m up, could throw a large shadow on the road.
        r->castShadows = false;
        drive.miniMapIconRend = r;
        engine::GameObject* edge = engine::GameObject::Create("Edge", icon);
        // Lower, so that the arrow covers it when seen from above. The shift back evens out the
        // border: the tips are at 11.6 and 9.6, the rear corners at -8.4 and -6.4, which leaves
        // 2.0 at both ends.
        edge->transform().SetLocalPosition(Vec3(0, -0.3f, -0.4f));
        Draw(edge, MarkerArrow(2.0f), unlit(Vec4(0.06f, 0.07f, 0.1f, 1.0f)))->castShadows = false;
    }
}

}  // namespace content
