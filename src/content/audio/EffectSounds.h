#pragma once
#include <vector>

namespace content {

// Short sounds of the race and the menus. Skid and alarm loop without a seam; every other one
// starts and ends at rest.
std::vector<float> MakeSkid();        // tyre squeal over rough hiss (loops)
std::vector<float> MakeScrape();      // metal grinding on a hard contact
std::vector<float> MakeExhaustPop();  // a low bang and crackle at a gear shift
std::vector<float> MakeClick();       // a crisp button tick
std::vector<float> MakeRefusal();     // a low double buzz
std::vector<float> MakeCoins();       // a bright two-note chime
std::vector<float> MakePurchase();    // a rising arpeggio with a bell
std::vector<float> MakeUpgrade();     // a rising sweep with shimmer
std::vector<float> MakeStar();        // a sparkle of high notes
std::vector<float> MakeFirework();    // a whistle, a bang and crackle
std::vector<float> MakeAlarm();       // two alternating beeps (loops)
std::vector<float> MakeSlide();       // a soft whoosh for the showroom arrows

}  // namespace content
