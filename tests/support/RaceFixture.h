#pragma once
// A headless race scene for the race components: a private preferences store, the game data
// object with a game type, an orchestrator, and trucks made of a bare object with a race record.
#include <string>
#include <vector>

#include "data/DATA.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/roads/LevelGenerator.h"
#include "platform/roads/SplinePath.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "support/EngineFixture.h"
#include "support/PrefsFixture.h"

namespace testing_support {

class RaceTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::Open(prefsDir_.path());
        engine::LevelGenerator::SetRaceSwitch(false);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::LevelGenerator::SetRaceSwitch(false);
        engine::Prefs::Close();
    }

    game::DATA* MakeData(game::DATA::Types type, int careerLevel = 1, int leagueLevel = 1) {
        auto* data = engine::GameObject::Create("DATA")->AddComponent<game::DATA>();
        data->GAMETYPE = type;
        data->SetCareerLevel(careerLevel);
        data->SetLeagueLevel(leagueLevel);
        return data;
    }

    game::GameManager* MakeManager() {
        return engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    }

    // A bare truck: an object with its race record (no body, no drive model).
    game::CarInfo* MakeRecord(const std::string& name, const engine::Vec3& at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* info = go->AddComponent<game::CarInfo>();
        info->car = go;
        return info;
    }

    // A straight generated road of 80 m segments along +z from the origin.
    engine::LevelGenerator* MakeStraightRoad(int ahead, int behind) {
        auto* g = engine::GameObject::Create("Road")->AddComponent<engine::LevelGenerator>();
        g->segmentsAhead = ahead;
        g->segmentsBehind = behind;
        std::vector<engine::SplinePath::ControlPoint> points;
        for (int i = 0; i <= 8; ++i)
            points.push_back({engine::Vec3(0, 0, 10.0f * i), engine::Vec3(0, 1, 0), engine::Vec3(0, 0, 1)});
        g->designs = {{"Straight", points, {}}};
        return g;
    }

    // A closed circle of the given radius around the origin.
    engine::SplinePath* MakeCircuit(float radius) {
        auto* path = engine::GameObject::Create("Circuit")->AddComponent<engine::SplinePath>();
        std::vector<engine::SplinePath::ControlPoint> points;
        const int n = 32;
        for (int i = 0; i < n; ++i) {
            float a = 2 * engine::math::kPi * i / n;
            points.push_back({engine::Vec3(radius * std::sin(a), 0, radius * std::cos(a)),
                              engine::Vec3(0, 1, 0), engine::Vec3(std::cos(a), 0, -std::sin(a))});
        }
        path->SetPoints(points, true);
        return path;
    }

    ScratchDir prefsDir_;
};

}  // namespace testing_support
