#include "content/traffic/TrafficDesign.h"

#include <algorithm>
#include <vector>

#include "content/roads/RoadStyle.h"

namespace content {

namespace {

using palette::Hex;

// Plain colours that stand apart from the grey asphalt and from the trucks' bold liveries. The
// speeds spread the lanes between slow vans and the minibus and quick saloons, all well below a
// truck's top speed, so the player always closes in on them.
std::vector<TrafficDesign> MakeDesigns() {
    using K = TrafficKind;
    // name, kind, paint, trim, width, length, sill, belt, roof, cabin front/rear, wheel r, base,
    // speed, minimum, mass
    return {
        {"Hatchback", K::Hatchback, Hex(0xD9443A), Hex(0x2B2B2B), 1.70f, 3.80f, 0.30f, 0.85f, 1.42f, 0.55f,
         -1.55f, 0.31f, 1.20f, 70, 50, 1050},
        {"Sedan", K::Sedan, Hex(0x3A78D4), Hex(0xC9CED4), 1.78f, 4.50f, 0.30f, 0.88f, 1.44f, 0.70f, -1.10f,
         0.32f, 1.40f, 85, 60, 1300},
        {"Estate", K::Estate, Hex(0x7FA493), Hex(0x2B2B2B), 1.78f, 4.60f, 0.30f, 0.88f, 1.48f, 0.80f, -2.05f,
         0.32f, 1.45f, 80, 55, 1400},
        {"Van", K::Van, Hex(0xEDEDED), Hex(0x2F80ED), 1.92f, 4.80f, 0.34f, 1.00f, 1.92f, 1.35f, -2.35f, 0.35f,
         1.55f, 65, 45, 1900},
        {"Pickup", K::Pickup, Hex(0xE0812C), Hex(0x3A3D42), 1.85f, 5.00f, 0.38f, 1.00f, 1.70f, 1.20f, -0.40f,
         0.36f, 1.60f, 75, 50, 1800},
        {"Minibus", K::Minibus, Hex(0xF4F1E8), Hex(0x1F9E8F), 2.05f, 6.00f, 0.34f, 1.00f, 1.98f, 2.55f,
         -2.95f, 0.38f, 2.05f, 55, 40, 2800},
        {"Taxi", K::Taxi, Hex(0xF2C230), Hex(0x1E1E1E), 1.78f, 4.50f, 0.30f, 0.88f, 1.44f, 0.70f, -1.10f,
         0.32f, 1.40f, 90, 60, 1300},
        {"CityCar", K::CityCar, Hex(0x6ED0B4), Hex(0xF2F2F2), 1.60f, 3.10f, 0.28f, 0.80f, 1.50f, 0.85f,
         -1.35f, 0.29f, 0.95f, 60, 45, 850},
        {"Coupe", K::Coupe, Hex(0x58B8EA), Hex(0x1E1E1E), 1.80f, 4.30f, 0.26f, 0.78f, 1.25f, 0.35f, -1.20f,
         0.32f, 1.35f, 100, 65, 1250},
    };
}

}  // namespace

const TrafficDesign& GetTrafficDesign(int index) {
    static const std::vector<TrafficDesign> designs = MakeDesigns();
    return designs[static_cast<std::size_t>(std::clamp(index, 0, kTrafficCarCount - 1))];
}

}  // namespace content
