#pragma once
#include "app/Report.h"

namespace app {

// Adds the "ads" section: the test ad network (its answer, what it was told at start-up: consent,
// request configuration, main-thread events, the adapters' status; loads, shows and rewards) and
// the ad service (held ads, pending reward requests, the interstitial counter, isGameStart).
void AddAdsSection(Report& report);

}  // namespace app
