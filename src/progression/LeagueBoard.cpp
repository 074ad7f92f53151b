/*
 * Turns a screen's parallel name and point lists into table rows and writes them to the four label
 * pairs, for the screens that show a league table.
 */
#include "progression/LeagueBoard.h"

#include <string>

#include "race/HudLinks.h"

namespace game::league {

namespace {
const engine::Vec4 kPlayerRow{0, 1, 0, 1};
const engine::Vec4 kOtherRow{1, 1, 1, 1};
}  // namespace

Table RowsOf(const std::vector<std::string>& names, const std::vector<int>& scores) {
    Table rows;
    // The shorter list sets the row count.
    for (std::size_t i = 0; i < names.size() && i < scores.size(); ++i) rows.push_back({names[i], scores[i]});
    return rows;
}

void ShowRows(const RowLabels& names, const RowLabels& points, const Table& rows) {
    for (std::size_t i = 0; i < names.size() && i < rows.size(); ++i) {
        // Colour is set on each call because the player's row moves as the order changes.
        const engine::Vec4& colour = rows[i].name == kPlayerName ? kPlayerRow : kOtherRow;
        hud::SetText(names[i], rows[i].name);
        hud::SetText(points[i], std::to_string(rows[i].points));
        hud::SetColor(names[i], colour);
        hud::SetColor(points[i], colour);
    }
}

}  // namespace game::league
