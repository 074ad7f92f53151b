#pragma once
#include "content/trucks/TruckDesign.h"

namespace content {

// Heights in the truck's own axes. The origin is the centre of mass on the ground (the drive model
// puts it there while grounded), kept low below the body so a hard turn does not roll the truck.
inline constexpr float kWheelCentreY = 0.5f;       // wheel centres at rest
inline constexpr float kAirCentreOfMassY = -0.2f;  // centre of mass in the air: lands wheels first
inline constexpr float kSuspensionDistance = 0.7f;
inline constexpr float kBellyY = 0.35f;  // lowest point of the body's collider

struct TruckLayout {
    float bodyBottom;  // chassis bottom
    float bodyTop;     // chassis top (the deck)
    float cabTop;      // roof
};

inline TruckLayout LayoutOf(const TruckDesign& d) {
    const float bottom = kWheelCentreY + d.rideHeight;
    const float top = bottom + d.bodySize.y;
    return {bottom, top, top + d.cabSize.y};
}

}  // namespace content
