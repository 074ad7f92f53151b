/*
 * Switches a truck's top speed between a cap and its own value, and stamps its finish time in race
 * seconds.
 */
#include "race/CarInfo.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "race/GameManager.h"
#include "vehicle/DriveNew.h"

namespace game {

void CarInfo::SlowDown(bool slow, float slowedSpeed) {
    // With no car assigned, the drive is looked up on this component's own object.
    DriveNew* drive = car ? car->GetComponent<DriveNew>() : gameObject().GetComponent<DriveNew>();
    if (!drive) return;
    drive->maxSpeed = slow ? slowedSpeed : maxSpeedReal;
}

void CarInfo::MarkFinished() {
    // A negative value means not finished yet, so only the first call writes.
    if (finishTime >= 0) return;
    const GameManager* gm = GameManager::I();
    const double start = gm ? gm->raceStartTime : 0.0;
    finishTime = static_cast<float>(engine::Time::time() - start);
}

}  // namespace game
