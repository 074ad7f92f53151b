#pragma once
#include <string>

#include "platform/math/Math.h"
#include "platform/math/ResponseCurve.h"

namespace content {

// The decoration that makes a truck recognisable at a glance.
enum class TruckFeature {
    FrogEyes,         // two bulging headlight eyes on the roof
    DinoSpikes,       // a row of spikes along the roof, long snout bonnet
    WingAndFlames,    // rear wing and flame stripes
    FlaresAndChrome,  // flared fenders and chrome bumpers
    CombAndBeak,      // red comb on the roof, small beak on the grille
    LightBarAndBolt,  // roof light bar, lightning-bolt side decal
    RollCage,         // tall square cab with a roll cage
    StripesAndNose,   // black stripes, pointed nose
    TwinExhausts,     // twin upright exhausts with electric-blue accents
    RoofRack,         // roof rack with spotlights, camouflage patches
};

// One truck model: its look, its proportions and its handling curves. Lengths in metres.
struct TruckDesign {
    std::string name;
    TruckFeature feature;
    engine::Vec3 bodyColor;
    engine::Vec3 accentColor;
    engine::Vec3 bodySize;  // chassis width, height, length
    engine::Vec3 cabSize;   // cab width, height, length
    float cabOffsetZ;       // cab centre behind (-) or ahead of (+) the chassis centre
    float wheelRadius;
    float wheelWidth;
    float trackHalfWidth;  // wheel centre from the centre line
    float wheelBaseHalf;   // wheel centre ahead of / behind the centre
    float rideHeight;      // chassis bottom above the wheel centres
    float turnAngle;       // steered wheels' visual lock, degrees
    engine::ResponseCurve frictionCurve;
    engine::ResponseCurve turnCurve;
    engine::ResponseCurve driftCurve;
};

// The ten designs by truck index.
const TruckDesign& GetTruckDesign(int index);
inline constexpr int kTruckCount = 10;

}  // namespace content
