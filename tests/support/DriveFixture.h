#pragma once
// A headless race with a running race flag and one truck carrying a drive model and its race
// record; the truck's parts (flames, exhaust, wheel visuals) are plain child objects.
#include <string>

#include "platform/core/GameObject.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "support/EngineFixture.h"
#include "vehicle/DriveNew.h"

namespace testing_support {

class DriveTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        manager->isRace = true;
    }

    // A bare truck: no body unless the test adds one before the drive model.
    game::DriveNew* MakeTruck(bool isPlayer, const std::string& name = "Truck") {
        engine::ConstructionScope scope;  // fields first, then the creation hooks
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* info = go->AddComponent<game::CarInfo>();
        info->car = go;
        auto* drive = go->AddComponent<game::DriveNew>();
        drive->isPlayer = isPlayer;
        drive->egsozPatlama = engine::GameObject::Create("egsozPatlama", &go->transform());
        engine::GameObject* flame = engine::GameObject::Create("nos", &go->transform());
        flame->SetActive(false);  // shown only while nitro burns
        drive->nosObjects.push_back(flame);
        return drive;
    }

    game::GameManager* manager = nullptr;
};

}  // namespace testing_support
