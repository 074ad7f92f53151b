#include "race/CarInfo.h"

#include "platform/core/GameObject.h"
#include "vehicle/DriveNew.h"

namespace game {

void CarInfo::SlowDown(bool slow, float slowedSpeed) {
    DriveNew* drive = car ? car->GetComponent<DriveNew>() : gameObject().GetComponent<DriveNew>();
    if (!drive) return;
    drive->maxSpeed = slow ? slowedSpeed : maxSpeedReal;
}

}  // namespace game
