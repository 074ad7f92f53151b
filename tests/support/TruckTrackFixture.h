#pragma once
// A headless race on a long flat road (a triangle-mesh ground along +z) for driving the real
// truck assets.
#include <cstdint>
#include <vector>

#include "content/trucks/MonsterPrefab.h"
#include "platform/core/Prefab.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/DriveFixture.h"

namespace testing_support {

class TruckTrackTest : public DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        std::vector<engine::Vec3> v;
        std::vector<std::uint32_t> idx;
        // 100 m tiles, 200 m wide, from z = -500 to 6000.
        for (int i = 0; i <= 65; ++i) {
            const float z = -500.0f + 100.0f * static_cast<float>(i);
            v.push_back({-100, 0, z});
            v.push_back({100, 0, z});
            if (i == 0) continue;
            const auto b = static_cast<std::uint32_t>(v.size() - 4);
            idx.insert(idx.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
        }
        engine::GameObject* ground = engine::GameObject::Create("Road");
        ground->AddComponent<engine::MeshCollider>()->SetMesh(std::move(v), std::move(idx));
    }

    // Builds truck `index` at `position` facing +z and assigns its stats.
    game::DriveNew* SpawnTruck(int index, bool isPlayer, const engine::Vec3& position = {0, 2, 0}) {
        engine::GameObject* go = engine::Instantiate([index] { return content::BuildMonster(index); },
                                                     position, engine::Quat(1, 0, 0, 0));
        auto* drive = go->GetComponent<game::DriveNew>();
        drive->isPlayer = isPlayer;
        drive->ArabaOzellikleriAta();
        return drive;
    }
};

}  // namespace testing_support
