#pragma once
#include <string>

#include "platform/math/Math.h"

namespace content {

// What makes a road car recognisable from behind a monster truck's bonnet.
enum class TrafficKind { Hatchback, Sedan, Estate, Van, Pickup, Minibus, Taxi, CityCar, Coupe };

// One traffic car: its look, its proportions and how it drives. Lengths in metres along the car's
// own axes (x right, y up, z forward) with the origin on the ground between the axles.
struct TrafficDesign {
    std::string name;
    TrafficKind kind;
    engine::Vec4 paint;
    engine::Vec4 trim;  // second colour: stripes, sign, bumpers
    float width;        // body
    float length;
    float sillY;        // underside of the body
    float beltY;        // top of the bonnet and boot, where the windows start
    float roofY;        // top of the cabin
    float cabinFrontZ;  // foot of the windscreen
    float cabinRearZ;   // foot of the rear window
    float wheelRadius;
    float wheelBaseHalf;  // axle ahead of / behind the centre
    float assignedSpeed;  // cruising limit, km/h
    float minSpeed;       // limit after a blocked lane change, km/h
    float mass;           // kg
};

inline constexpr int kTrafficCarCount = 9;

// The nine designs by index.
const TrafficDesign& GetTrafficDesign(int index);

}  // namespace content
