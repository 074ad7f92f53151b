#include "content/garage/GarageContent.h"

#include "content/garage/DailyGiftScreen.h"
#include "content/garage/Showroom.h"
#include "content/garage/TruckScreen.h"
#include "content/garage/UpgradeScreen.h"

namespace content {

GarageScreens BuildGarage() {
    const Showroom showroom = BuildShowroom();
    return {BuildTruckScreen(*showroom.container, showroom.platform), BuildDailyGiftScreen()};
}

void RegisterGarageScreens() {
    RegisterUpgradeScreen();
}

}  // namespace content
