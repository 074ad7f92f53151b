#pragma once
#include <string>

#include "platform/device/Device.h"

namespace game::league::text {

inline constexpr const char* kFinal = "FINAL";  // the same in every language

// "LEAGUE B", "RACE B-2" and "RACE B-2 RESULTS" in the device language.
std::string LeagueTitle(const std::string& letter, engine::Language language);
std::string RaceTitle(const std::string& raceLine, engine::Language language);
std::string RaceResultsTitle(const std::string& raceLine, engine::Language language);

// The league screen.
std::string Objective(engine::Language language);
std::string UpgradeCaption(engine::Language language);
std::string WelcomeTitle(engine::Language language);
std::string WelcomeText(engine::Language language);
std::string WelcomeButton(engine::Language language);

// The result of a finished league: the line and the caption of its button at league level 5,
// 9 or 13. A lost league's restart captions stay in English.
std::string ChampionLine(engine::Language language);
std::string LostLine(engine::Language language);
std::string LeagueEndButton(int level, bool isChampion, engine::Language language);

// The result of a race.
std::string Suggestion(engine::Language language);
std::string FinishPrizeCaption(engine::Language language);
std::string FirstPrizeCaption(engine::Language language);
std::string TotalCaption(engine::Language language);

}  // namespace game::league::text
