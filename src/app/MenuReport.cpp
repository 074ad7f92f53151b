/*
 * Reports the menu's state by asking the live MenuController at the moment the report is built,
 * and gives null when there is none.
 */
#include "app/MenuReport.h"

#include "menu/DisplayChoices.h"
#include "menu/MenuController.h"
#include "platform/core/GameObject.h"

namespace app {

void AddMenuSection(Report& report) {
    report.Add("menu", [] {
        const game::MenuController* menu = game::MenuController::I();
        if (!menu) return nlohmann::json();
        nlohmann::json shown = nlohmann::json::array();
        const std::pair<const char*, const engine::Ref<engine::GameObject>*> screens[] = {
            {"start", &menu->startMenu},         {"cars", &menu->carsMenu},
            {"gameModes", &menu->gameModesMenu}, {"rate", &menu->rateMenu},
            {"settings", &menu->settingsMenu},   {"dailyChest", &menu->dailyChestMenu}};
        // The reference is tested before it is followed, so an unset screen is left out. Several
        // names can appear at once, in the order of the list above.
        for (const auto& [name, screen] : screens)
            if (*screen && (*screen)->activeInHierarchy()) shown.push_back(name);
        // The key is given only while a loaded screen is assigned; otherwise loadedScreen is an
        // empty string.
        return nlohmann::json{{"shownScreens", shown},
                              {"loadedScreen", menu->assignedUI ? menu->assignedKey : ""},
                              {"canShowNowScene", menu->canShowNowScene},
                              {"languageChoice", game::display::LanguageChoice()},
                              {"qualityChoice", game::display::QualityChoice()}};
    });
}

}  // namespace app
