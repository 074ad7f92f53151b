#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "progression/LeagueRules.h"

namespace engine::ui {
class Text;
}

namespace game::league {

// The four rows of a points table on screen, top first.
using RowLabels = std::array<engine::Ref<engine::ui::Text>, 4>;

// The table a screen keeps as its `names` and `scores`.
Table RowsOf(const std::vector<std::string>& names, const std::vector<int>& scores);

// Writes the rows' names and points; the player's row is green, the others white.
void ShowRows(const RowLabels& names, const RowLabels& points, const Table& rows);

}  // namespace game::league
