/*
 * Holds the table of truck models and hands out one entry by index. The table is built on the
 * first lookup and kept for the rest of the run, so the references given out stay valid and all
 * trucks of one model read the same data. Three small helpers turn a few numbers into the handling
 * curves of an entry, and a fourth turns a hex colour into a vector. An index outside the table
 * gives truck 0 and a logged warning, so a caller gets a usable design in either case.
 */
#include "content/trucks/TruckDesign.h"

#include <algorithm>
#include <vector>

#include "platform/log/Log.h"

namespace content {

namespace {

using engine::ResponseCurve;
using engine::Vec3;

// Each byte of 0xRRGGBB becomes a channel from 0 to 1: 0x4CAF2E gives 76/255, 175/255 and 46/255,
// about (0.30, 0.69, 0.18).
Vec3 Hex(unsigned rgb) {
    return Vec3(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f);
}

// Grip by body speed / 100: little at a crawl (the grip push would overshoot a slow truck), full
// from about 15 m/s, easing off a touch at top speed so a hard turn can slide.
ResponseCurve Grip(float top, float fast) {
    // The last key sits at 0.7, which is 70 m/s: Grip(1, 0.75f) goes from 0 up to 1 at 15 m/s and
    // then down to 0.75 at 70 m/s.
    return ResponseCurve::Flat({{0, 0}, {0.15f, top}, {0.7f, fast}});
}

// Steering by speed / top speed: a standing truck barely turns, full response in the middle,
// calmer near top speed so a full-lock turn does not roll the truck.
ResponseCurve Steer(float standing, float middle, float top) {
    // With Steer(0.25f, 0.8f, 0.4f) the response peaks at 30% of top speed and has halved again at
    // full speed.
    return ResponseCurve::Flat({{0, standing}, {0.3f, middle}, {1, top}});
}

// Angular damping by sideways speed / 70: full damping while gripping, less once sliding.
ResponseCurve Drift(float sliding) {
    // The second key lies at 0.25 * 70 = 17.5 m/s of sideways speed; a smaller `sliding` leaves
    // less damping there, so the truck swings round more freely.
    return ResponseCurve::Flat({{0, 1}, {0.25f, sliding}});
}

// The position in this list is the truck index, which also forms the asset key and CAR_ID (index +
// 1), so reordering entries changes which truck each of them means. The values fill the fields of
// TruckDesign strictly in declaration order; swapping two neighbouring floats still compiles.
std::vector<TruckDesign> MakeDesigns() {
    using F = TruckFeature;
    std::vector<TruckDesign> d;
    // name, feature, colours, chassis, cab, cab z, wheel r/w, track, base, ride, lock, curves
    d.push_back({"Bull Frog",
                 F::FrogEyes,
                 Hex(0x4CAF2E),
                 Hex(0xE8F060),
                 {2.7f, 0.75f, 4.2f},
                 {2.4f, 0.75f, 2.0f},
                 -0.3f,
                 0.95f,
                 0.85f,
                 1.45f,
                 1.5f,
                 0.35f,
                 35,
                 Grip(1, 0.75f),
                 Steer(0.25f, 0.8f, 0.4f),
                 Drift(0.6f)});
    d.push_back({"Dino",
                 F::DinoSpikes,
                 Hex(0xF07A1A),
                 Hex(0x9A3F0A),
                 {2.3f, 0.8f, 4.8f},
                 {2.0f, 0.8f, 1.6f},
                 -0.7f,
                 1.0f,
                 0.8f,
                 1.35f,
                 1.7f,
                 0.4f,
                 35,
                 Grip(1, 0.75f),
                 Steer(0.25f, 0.8f, 0.4f),
                 Drift(0.6f)});
    d.push_back({"Mac FLY",
                 F::WingAndFlames,
                 Hex(0xD62828),
                 Hex(0xFFB000),
                 {2.3f, 0.7f, 4.5f},
                 {2.0f, 0.7f, 1.7f},
                 -0.2f,
                 0.95f,
                 0.8f,
                 1.35f,
                 1.6f,
                 0.35f,
                 35,
                 Grip(1, 0.7f),
                 Steer(0.25f, 0.8f, 0.35f),
                 Drift(0.55f)});
    // The loosest handling of the table: slightly less grip, the lowest damping while sliding and
    // the only lock other than 35 degrees. Its roof is also the lowest, at 0.8 + 0.6 + 0.6 = 2.0.
    d.push_back({"Drift King",
                 F::FlaresAndChrome,
                 Hex(0x7B2FBE),
                 Hex(0xD8DDE3),
                 {2.8f, 0.6f, 4.6f},
                 {2.3f, 0.6f, 1.9f},
                 -0.2f,
                 0.9f,
                 0.95f,
                 1.5f,
                 1.6f,
                 0.3f,
                 38,
                 Grip(0.95f, 0.65f),
                 Steer(0.3f, 0.85f, 0.45f),
                 Drift(0.45f)});
    d.push_back({"Chicken",
                 F::CombAndBeak,
                 Hex(0xF4F4F0),
                 Hex(0xF5C518),
                 {2.3f, 0.8f, 4.0f},
                 {2.1f, 0.9f, 1.9f},
                 -0.2f,
                 0.95f,
                 0.8f,
                 1.35f,
                 1.45f,
                 0.4f,
                 35,
                 Grip(1, 0.75f),
                 Steer(0.25f, 0.8f, 0.4f),
                 Drift(0.6f)});
    d.push_back({"Storm",
                 F::LightBarAndBolt,
                 Hex(0x1D2F6F),
                 Hex(0xF2F2F2),
                 {2.4f, 0.75f, 4.5f},
                 {2.1f, 0.8f, 2.0f},
                 -0.4f,
                 1.0f,
                 0.85f,
                 1.4f,
                 1.6f,
                 0.35f,
                 35,
                 Grip(1, 0.75f),
                 Steer(0.25f, 0.8f, 0.4f),
                 Drift(0.6f)});
    // The tall cab makes this the highest roof, 0.85 + 0.7 + 1.25 = 2.8, before the cage adds its
    // own height.
    d.push_back({"Martin",
                 F::RollCage,
                 Hex(0x12A39A),
                 Hex(0x2B2B2B),
                 {2.4f, 0.7f, 4.3f},
                 {2.1f, 1.25f, 2.1f},
                 -0.5f,
                 1.05f,
                 0.85f,
                 1.45f,
                 1.55f,
                 0.35f,
                 35,
                 Grip(1, 0.75f),
                 Steer(0.25f, 0.8f, 0.4f),
                 Drift(0.6f)});
    // Shares its three curves with Mac FLY: less grip, steering and damping at the fast end than
    // the common set.
    d.push_back({"Lightning",
                 F::StripesAndNose,
                 Hex(0xFFD21F),
                 Hex(0x161616),
                 {2.3f, 0.65f, 4.8f},
                 {1.9f, 0.7f, 1.6f},
                 -0.6f,
                 0.95f,
                 0.8f,
                 1.35f,
                 1.7f,
                 0.3f,
                 35,
                 Grip(1, 0.7f),
                 Steer(0.25f, 0.8f, 0.35f),
                 Drift(0.55f)});
    d.push_back({"Thunderbolt",
                 F::TwinExhausts,
                 Hex(0xA7ADB4),
                 Hex(0x1E90FF),
                 {2.5f, 0.75f, 4.6f},
                 {2.1f, 0.8f, 1.9f},
                 -0.3f,
                 1.0f,
                 0.9f,
                 1.45f,
                 1.65f,
                 0.35f,
                 35,
                 Grip(1, 0.75f),
                 Steer(0.25f, 0.8f, 0.4f),
                 Drift(0.6f)});
    // With the largest wheels the front tyre reaches 1.65 + 1.1 = 2.75, past the chassis front at
    // 2.3, so the sensor origin set in AddDrivers follows the tyre and not the body.
    d.push_back({"Ranger",
                 F::RoofRack,
                 Hex(0x5B6B2F),
                 Hex(0x3B4420),
                 {2.5f, 0.85f, 4.6f},
                 {2.2f, 0.9f, 2.2f},
                 -0.4f,
                 1.1f,
                 0.9f,
                 1.5f,
                 1.65f,
                 0.4f,
                 35,
                 Grip(1, 0.75f),
                 Steer(0.25f, 0.8f, 0.4f),
                 Drift(0.6f)});
    return d;
}

}  // namespace

const TruckDesign& GetTruckDesign(int index) {
    // Initialised once, even if several threads make the first call together. The vector is const
    // and never resized afterwards, which keeps the returned references valid.
    static const std::vector<TruckDesign> designs = MakeDesigns();
    // The check uses kTruckCount and not the size of the vector, so MakeDesigns must supply at
    // least that many entries; change the two together.
    if (index < 0 || index >= kTruckCount) {
        engine::Log::Warning("No truck design " + std::to_string(index) + ", using truck 0");
        index = 0;
    }
    // The cast comes after the check because a negative index would turn into a huge unsigned one.
    return designs[static_cast<std::size_t>(index)];
}

}  // namespace content
