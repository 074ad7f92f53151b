/*
 * Reports the last result screen and the state of scene loading, both read when the report is
 * built. The result comes from a kept record rather than from the screen object, while loading is
 * asked of the live game objects.
 */
#include "app/ResultReport.h"

#include "data/DATA.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "progression/ResultActions.h"
#include "race/AllGameUI.h"

namespace app {

void AddResultSections(Report& report) {
    report.Add("result", []() -> nlohmann::json {
        const game::result_actions::ShownResult& r = game::result_actions::LastShownResult();
        // An empty screen name means that no result has been recorded.
        if (r.screen.empty()) return nullptr;
        nlohmann::json result{{"screen", r.screen},
                              {"prizes", r.prizes},
                              {"total", r.total},
                              {"doubled", r.doubled},
                              {"paid", r.paid}};
        // The same passed flag is written under a different key for each kind of screen: passed
        // for the career, won for the league and newBest for the others.
        if (r.screen == "UI_FinishCareer") {
            result["level"] = r.level;
            result["passed"] = r.passed;
        } else if (r.screen == "UI_FinishLeague") {
            result["level"] = r.level;
            result["won"] = r.passed;
        } else {
            result["score"] = r.score;
            result["previousBest"] = r.best;
            result["newBest"] = r.passed;
        }
        return result;
    });
    report.Add("loading", []() -> nlohmann::json {
        if (!engine::Engine::TryGet()) return nullptr;
        const game::DATA* data = game::DATA::I();
        const game::AllGameUI* menus = game::AllGameUI::I();
        // Each flag reads false when the object behind it is absent, so the three keys are present
        // whenever an engine exists.
        return {{"sceneChange", data && data->IsLoading()},
                {"loadingScreenShown", data && data->loadinCanvas && data->loadinCanvas->activeInHierarchy()},
                {"paused", menus && menus->isPaused}};
    });
}

}  // namespace app
