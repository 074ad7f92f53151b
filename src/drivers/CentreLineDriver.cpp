/*
 * Steers by the same button flags a finger would. Update compares the lateral offset that
 * PlayerController keeps on this truck with the dead band and calls AllControl's handlers only
 * when a flag has to change.
 */
#include "drivers/CentreLineDriver.h"

#include "drivers/AllControl.h"
#include "drivers/PlayerController.h"
#include "platform/core/GameObject.h"
#include "race/GameManager.h"

namespace game {

std::string CentreLineDriver::Engage(bool on) {
    GameManager* gm = GameManager::I();
    if (!gm || !gm->playerCar) return "no race with a player's truck is running";
    engine::GameObject& truck = *gm->playerCar;
    CentreLineDriver* driver = truck.GetComponent<CentreLineDriver>();
    if (on && !driver) truck.AddComponent<CentreLineDriver>();
    if (!on && driver) engine::Destroy(driver);
    return "";
}

void CentreLineDriver::Update() {
    AllControl* input = AllControl::I();
    const PlayerController* pc = GetComponent<PlayerController>();
    if (!input || !pc) return;
    // A positive offset lies right of the line, so 2 m calls for left.
    const bool left = pc->lateralOffset > deadBand;
    const bool right = pc->lateralOffset < -deadBand;
    if (left != input->isLeft) left ? input->LeftDown() : input->LeftUp();
    if (right != input->isRight) right ? input->RightDown() : input->RightUp();
}

// Otherwise the last held button would stay down.
void CentreLineDriver::OnDisable() {
    if (AllControl* input = AllControl::I()) {
        input->LeftUp();
        input->RightUp();
    }
}

}  // namespace game
