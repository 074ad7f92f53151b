/*
 * Reads the stored ladder from the preferences when the report is built and passes it through the
 * league rules, so the report shows what those rules derive from it.
 */
#include "app/LeagueReport.h"

#include "data/PrefKeys.h"
#include "platform/prefs/Prefs.h"
#include "progression/LeagueRules.h"

namespace app {
namespace {

nlohmann::json TableJson(const game::league::Table& table) {
    nlohmann::json rows = nlohmann::json::array();
    for (const game::league::Entry& e : table) rows.push_back({{"name", e.name}, {"points", e.points}});
    return rows;
}

nlohmann::json LeagueJson() {
    if (!engine::Prefs::IsOpen()) return nullptr;
    namespace league = game::league;
    // The level is reported as stored, while only its SaneLevel form chooses what is shown, so an
    // odd stored value stays visible in the report.
    const int level = engine::Prefs::GetInt(game::keys::kLeagueLevel, 1);
    // A missing key reads as 0 and so counts as a new league.
    const bool isNew = engine::Prefs::GetInt(game::keys::kLeagueFirstStart, 0) == 0;
    const league::Shown shown = league::ShownFor(league::SaneLevel(level), isNew);
    return {{"level", level},
            {"newLeague", isNew},
            {"shown", league::RaceLine(shown.letter, shown.race)},
            {"table", TableJson(league::Sorted(league::StoredTable(shown.tableLeague)))}};
}

}  // namespace

void AddLeagueSection(Report& report) {
    report.Add("league", [] { return LeagueJson(); });
}

}  // namespace app
