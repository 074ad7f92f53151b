/*
 * Drives the player's truck by pressing the buttons a player would press. Each frame Update has
 * Read gather speed, nitro, the road ahead and the pickups into a Situation, skilled::Decide turns
 * that into a choice, and Press passes the changes on to AllControl. Engage adds the component to
 * the truck or removes it, and OnDisable lets go of what is held.
 */
#include "drivers/SkilledDriver.h"

#include <algorithm>

#include "drivers/AiControllerRules.h"
#include "drivers/AllControl.h"
#include "drivers/CentreLineDriver.h"
#include "drivers/PlayerController.h"
#include "platform/core/GameObject.h"
#include "race/GameManager.h"
#include "vehicle/DriveNew.h"

namespace game {

std::string SkilledDriver::Engage(bool on, float skill) {
    GameManager* gm = GameManager::I();
    if (!gm || !gm->playerCar) return "no race with a player's truck is running";
    engine::GameObject& truck = *gm->playerCar;
    SkilledDriver* driver = truck.GetComponent<SkilledDriver>();
    if (on) {
        CentreLineDriver::Engage(false);  // one driver at the wheel
        // A driver already on the truck is kept and just takes the new skill, so engaging twice
        // does not add a second one.
        if (!driver) driver = truck.AddComponent<SkilledDriver>();
        driver->skill = std::clamp(skill, 0.0f, 1.0f);
    } else if (driver) {
        engine::Destroy(driver);
    }
    return "";
}

skilled::Situation SkilledDriver::Read() const {
    skilled::Situation s;
    const PlayerController* pc = GetComponent<PlayerController>();
    const GameManager* gm = GameManager::I();
    if (const DriveNew* drive = gm ? gm->playerDrive.get() : nullptr) {
        s.speedKmH = drive->speedKmH;
        s.maxSpeedKmH = drive->maxSpeed > 0 ? drive->maxSpeed : 1.0f;
        s.nosTime = drive->nosTime;
    }
    s.endless = gm && gm->isEndless;
    // At skill 0 Decide returns before it looks at bends or pickups, so the road need not be
    // projected.
    if (!pc || skill <= 0) return s;
    engine::RoadSample here;
    if (!pc->ProjectOnRoad(transform().position(), here)) return s;
    engine::RoadSample at = here;
    // Six steps of 10 m reach about 60 m, the furthest Decide looks. Each step follows the last
    // sample's heading and is projected back onto the road, so the walk keeps to the curve. Angles
    // are taken against the truck's own place, so a long bend adds up. If a projection fails the
    // list ends short, which SharpestBend copes with.
    for (int i = 0; i < 6; ++i) {
        engine::RoadSample next;
        if (!pc->ProjectOnRoad(at.position + at.forward * s.road.step, next)) break;
        s.road.bend.push_back(ai::BendAngle(here.forward, next.forward));
        at = next;
    }
    ReadPickups(here, s);
    return s;
}

void SkilledDriver::ReadPickups(const engine::RoadSample& here, skilled::Situation& s) const {
    const PlayerController* pc = GetComponent<PlayerController>();
    for (const char* tag : {"Nos", "GasCan"}) {
        for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag)) {
            const engine::Vec3 p = go->transform().position();
            // Measured in a straight line along the road's heading at the truck, so a negative
            // value lies behind it.
            const float ahead = glm::dot(p - transform().position(), here.forward);
            if (ahead < 0 || ahead > 60) continue;
            engine::RoadSample on;
            if (!pc->ProjectOnRoad(p, on)) continue;
            engine::Vec3 side = p - on.position;
            // Without height the offset is flat, comparable with the target offset in Decide.
            side.y = 0;
            s.pickups.push_back({ahead, glm::dot(side, on.right), tag[0] == 'N'});
        }
    }
}

void SkilledDriver::Update() {
    AllControl* input = AllControl::I();
    const PlayerController* pc = GetComponent<PlayerController>();
    const GameManager* gm = GameManager::I();
    if (!input || !pc) return;
    const bool racing = gm && gm->isRace && !gm->isFinish;
    const skilled::Choice c = skilled::Decide(Read(), skill);
    // Steering works outside a race too, but brake and nitro become false there, which also
    // releases them if this driver held them.
    Press(skilled::Steer(pc->lateralOffset, c), racing && c.brake, racing && c.nitro);
}

void SkilledDriver::Press(const skilled::Buttons& steer, bool brake, bool nitro) {
    AllControl* input = AllControl::I();
    // A button gets a call just when its state changes, not every frame. Callers must have checked
    // that AllControl exists.
    if (steer.left != input->isLeft) steer.left ? input->LeftDown() : input->LeftUp();
    if (steer.right != input->isRight) steer.right ? input->RightDown() : input->RightUp();
    if (brake != braking_) brake ? input->BrakeDown() : input->BrakeUp();
    if (nitro != nitro_) nitro ? input->NosDown() : input->NosUp();
    braking_ = brake;
    nitro_ = nitro;
}

void SkilledDriver::OnDisable() {
    // Default Buttons are both false, so a direction or pedal held at this moment does not stay
    // down.
    if (AllControl::I()) Press({}, false, false);
}

}  // namespace game
