#pragma once
#include <string>
#include <vector>

#include "platform/device/Device.h"

namespace game {

// Everything a career level number decides: its mode, scene, rivals, time limit, texts and what
// counts as passing. Plain functions so the routing, the race HUD and the screens share one rule.
namespace career {

// The four race modes, numbered as the level's remainder by four.
enum Mode : int { RivalRace = 0, TimeTrial = 1, CircuitRace = 2, TrafficRace = 3 };

int ModeOf(int level);   // level mod 4
int CycleOf(int level);  // (level - 1) / 4 + 1
// Truck indices of the opponents, in grid order (none in a time trial).
std::vector<int> OpponentTrucks(int level);
// The race scene of the level: "Level1", "Level3", "Level4" or "Level2_1".."Level2_4".
std::string SceneName(int level);
// Time trial, traffic race and rival race run against the clock; the circuit race does not.
bool HasTimeLimit(int level);
// Laps raced (3 on a circuit, 0 where a finish line ends the race).
int Laps(int level);
// "career_0".."career_3".
std::string ObjectiveId(int level);
// Failed when the clock ran out in a timed mode, or when rivals raced and the player was not first.
bool IsPassed(int level, bool timeRanOut, int finalPosition);

// Objective line of the start sequence by objective id ("career_0".."career_3", "league",
// "offroad"); the empty text for any other id.
std::string ObjectiveText(const std::string& objectiveId, engine::Language language);

// Briefing screen texts of a mode.
std::string BriefingHeader(int mode, engine::Language language);
std::string BriefingInfo(int mode, engine::Language language);
// Name of the briefing screen's picture field for the mode ("offroadSP", "pistSP", ...).
std::string BriefingPictureField(int mode);

}  // namespace career
}  // namespace game
