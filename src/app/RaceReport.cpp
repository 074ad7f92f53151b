/*
 * Describes the race from the live game objects when the report is built. RaceJson gathers the
 * general facts and calls FinishReason and StandingsJson for the parts that need working out. The
 * data object and the HUD are each optional: when one is absent, the keys that depend on it are
 * left out rather than set to null.
 */
#include "app/RaceReport.h"

#include <algorithm>
#include <vector>

#include "data/DATA.h"
#include "data/TruckNames.h"
#include "drivers/AiController.h"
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

// The order of the tests matters. Before the finish, isRace tells a running race from one yet to
// start; after it, a time failure wins over the endless mode. An endless run without a HUD can
// only read "ended".
std::string FinishReason(const game::GameManager& gm, const game::GameUI* hud) {
    if (!gm.isFinish) return gm.isRace ? "racing" : "starting";
    if (gm.isTimeFailed) return "time-out";
    if (gm.isEndless) return hud && hud->isOutOfGas ? "out-of-gas" : "ended";
    return "finish-line";
}

// Every truck in race order with its lap, progress and, once it has crossed the finish, its
// finish order (1 = first across) and race time; opponents also tell how often they were put back.
nlohmann::json StandingsJson(const game::GameUI& hud) {
    std::vector<const game::CarInfo*> finished;
    // A negative finishTime means the truck has not crossed the line, so it gets no place in this
    // list.
    for (const auto& info : hud.carsInfo)
        if (info && info->car && info->finishTime >= 0) finished.push_back(info.get());
    // Trucks with equal times keep their order from carsInfo, so they still get different finish
    // orders.
    std::stable_sort(finished.begin(), finished.end(), [](const game::CarInfo* a, const game::CarInfo* b) {
        return a->finishTime < b->finishTime;
    });
    nlohmann::json standings = nlohmann::json::array();
    // Rows follow carsInfo, not the finish times. With times 61.2 and 58.9 for the first two
    // trucks, the rows stay in that order and carry finish orders 2 and 1.
    for (const auto& info : hud.carsInfo) {
        if (!info || !info->car) continue;
        nlohmann::json row{{"name", info->car->name},    {"lap", info->lap},       {"percent", info->percent},
                           {"distance", info->distance}, {"finishOrder", nullptr}, {"finishTime", nullptr}};
        const auto at = std::find(finished.begin(), finished.end(), info.get());
        if (at != finished.end()) {
            // The position in the sorted list counts from 0, hence the added 1.
            row["finishOrder"] = at - finished.begin() + 1;
            row["finishTime"] = info->finishTime;
        }
        // Only trucks with an AiController get these two keys, so a reader must not expect them in
        // every row.
        if (const auto* ai = info->car->GetComponent<game::AiController>()) {
            row["finished"] = ai->_isAiFinished;
            row["recoveries"] = ai->recoveryCount;
        }
        standings.push_back(row);
    }
    return standings;
}

nlohmann::json RaceJson() {
    // The report can be built without an engine, and then there is no race to look up.
    if (!engine::Engine::TryGet()) return nullptr;
    game::GameManager* gm = game::GameManager::I();
    if (!gm) return nullptr;
    game::GameUI* hud = game::GameUI::I();
    game::DATA* data = game::DATA::I();
    nlohmann::json race{{"scene", engine::SceneManager::ActiveSceneName()},
                        {"finishReason", FinishReason(*gm, hud)}};
    if (data) {
        race["gameType"] = GameTypeName(data->GAMETYPE);
        // Only the league has its own level here; an endless race reports the career level.
        race["level"] =
            data->GAMETYPE == game::DATA::Types::LEAGUE ? data->GetLeagueLevel() : data->GetCareerLevel();
    }
    if (hud) {
        race["position"] = hud->yourPos;
        race["remainingTime"] = hud->targetTime;
        race["score"] = hud->score;
        race["distance"] = hud->playerCarInfo ? hud->playerCarInfo->distance : 0.0f;
        race["standings"] = StandingsJson(*hud);
        // The player's truck and the top speed its levels gave it (before any holding back).
        if (data && hud->playerCarInfo) {
            const auto& names = game::TruckNames();
            const int truck = data->hangiCar;
            // The index comes from the game's data, so it is checked against the name list, and
            // one out of range gives an empty name.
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
