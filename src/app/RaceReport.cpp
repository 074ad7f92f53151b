#include "app/RaceReport.h"

#include "data/DATA.h"
#include "data/TruckNames.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "race/GameUI.h"

namespace app {
namespace {

const char* GameTypeName(game::DATA::Types type) {
    switch (type) {
        case game::DATA::Types::CAREER:
            return "career";
        case game::DATA::Types::LEAGUE:
            return "league";
        case game::DATA::Types::ENDLESS:
            return "endless";
    }
    return "unknown";
}

std::string FinishReason(const game::GameManager& gm, const game::GameUI* hud) {
    if (!gm.isFinish) return gm.isRace ? "racing" : "starting";
    if (gm.isTimeFailed) return "time-out";
    if (gm.isEndless) return hud && hud->isOutOfGas ? "out-of-gas" : "ended";
    return "finish-line";
}

nlohmann::json RaceJson() {
    if (!engine::Engine::TryGet()) return nullptr;
    game::GameManager* gm = game::GameManager::I();
    if (!gm) return nullptr;
    game::GameUI* hud = game::GameUI::I();
    game::DATA* data = game::DATA::I();
    nlohmann::json race{{"scene", engine::SceneManager::ActiveSceneName()},
                        {"finishReason", FinishReason(*gm, hud)}};
    if (data) {
        race["gameType"] = GameTypeName(data->GAMETYPE);
        race["level"] =
            data->GAMETYPE == game::DATA::Types::LEAGUE ? data->GetLeagueLevel() : data->GetCareerLevel();
    }
    if (hud) {
        race["position"] = hud->yourPos;
        race["remainingTime"] = hud->targetTime;
        race["score"] = hud->score;
        race["distance"] = hud->playerCarInfo ? hud->playerCarInfo->distance : 0.0f;
        nlohmann::json standings = nlohmann::json::array();
        for (const auto& info : hud->carsInfo) {
            if (!info || !info->car) continue;
            standings.push_back({{"name", info->car->name}, {"lap", info->lap}, {"percent", info->percent}});
        }
        race["standings"] = standings;
        // The player's truck and the top speed its levels gave it (before any holding back).
        if (data && hud->playerCarInfo) {
            const auto& names = game::TruckNames();
            const int truck = data->hangiCar;
            race["player"] = {
                {"truck", truck},
                {"name", truck >= 0 && truck < static_cast<int>(names.size()) ? names[truck] : ""},
                {"maxSpeed", hud->playerCarInfo->maxSpeedReal}};
        }
    }
    return race;
}

}  // namespace

void AddRaceSection(Report& report) {
    report.Add("race", [] { return RaceJson(); });
}

}  // namespace app
