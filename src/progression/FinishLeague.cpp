/*
 * Closes a league race: stores its points, shows the standings and the prizes, and pays on the way
 * out. Start runs its steps in a fixed order, since SetResultAndCoinsTable must copy the old table
 * and record the race before GetScoreTable reads the new one into names and scores, and
 * UpdateScoreTableUI needs both tables to animate between them. Forward pays totalPrize and goes
 * back to the menu; the ad button can lead to one doubling before that, with isLeaving_ and
 * isDoubled_ as the guards.
 */
#include "progression/FinishLeague.h"

#include <algorithm>
#include <cmath>

#include "data/DATA.h"
#include "data/TruckNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/LeagueBoard.h"
#include "progression/LeagueTexts.h"
#include "progression/ResultActions.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "race/HudLinks.h"

namespace game {

namespace {

int LeagueLevel() {
    const DATA* data = DATA::I();
    return data ? data->GetLeagueLevel() : league::kFirstLevel;
}

// The truck names of the standings, leader first.
std::vector<std::string> FinishingOrder() {
    std::vector<std::string> order;
    const GameUI* ui = GameUI::I();
    if (!ui) return order;
    for (const engine::Ref<CarInfo>& info : ui->carsInfo) {
        const engine::GameObject* car = info ? info->car.get() : nullptr;
        // A car that is gone still adds an empty name, so an index in the list stays equal to the
        // finishing place minus one.
        order.push_back(car ? car->name : std::string());
    }
    return order;
}

}  // namespace

void FinishLeague::Awake() {
    Claim(this);
}

void FinishLeague::Start() {
    if (GameManager* gm = GameManager::I()) gm->isRace = false;
    if (!DATA::I()) engine::Log::Warning("FinishLeague: no game data, showing league level 1");
    SetHeaderText();
    SetSuggestRestart();
    SetCupImg();
    SetResultAndCoinsTable();
    GetScoreTable();
    UpdateScoreTableUI();
    SetPrizesInfoTotalHeaderText();
}

void FinishLeague::SetHeaderText() {
    const int level = LeagueLevel();
    const engine::Language language = engine::Device::GetLanguage();
    const std::string line = league::RaceLine(league::Letter(level), league::RaceNumber(level));
    hud::SetText(leagueHeaderText, league::text::LeagueTitle(league::Letter(level), language));
    hud::SetText(raceHeaderText, league::text::RaceResultsTitle(line, language));
    hud::SetText(raceTabelaText, line);
}

void FinishLeague::SetSuggestRestart() {
    hud::SetText(suggestText, league::text::Suggestion(engine::Device::GetLanguage()));
}

void FinishLeague::SetCupImg() {
    if (!cupImg) return;
    // CupForRace must give 0 to 2 here, the range of cupSPs.
    cupImg->texture = cupSPs[static_cast<std::size_t>(league::CupForRace(LeagueLevel()))];
}

void FinishLeague::SetResultAndCoinsTable() {
    const int level = LeagueLevel();
    // Taken as a copy before RecordRace; read afterwards it would already hold the new points, and
    // the board would have nothing to count up.
    tableBefore = league::Sorted(league::StoredTable(league::LeagueIndex(level)));
    const std::vector<std::string> order = FinishingOrder();
    // Finishers beyond the result labels are left off, and labels without a finisher keep their
    // text.
    for (std::size_t i = 0; i < order.size() && i < results.size(); ++i)
        hud::SetText(results[i], LeaguePointsKey(order[i]));
    league::RecordRace(order);

    const GameUI* ui = GameUI::I();
    const int place = ui ? ui->yourPos : 0;
    hud::SetText(finishPosText, std::to_string(place) + ".");
    const league::Prizes prizes = league::PrizesFor(level, place);
    prize1 = prizes.finish;
    prize2 = prizes.first;
    totalPrize = prizes.total;
    hud::SetText(prize1Text, std::to_string(prize1));
    hud::SetText(prize2Text, std::to_string(prize2));
    hud::SetText(totalPrizeText, std::to_string(totalPrize));
    result_actions::LastShownResult() = {"UI_FinishLeague", place == 1, level, 0,    0,
                                         {prize1, prize2},  totalPrize, false, false};
}

void FinishLeague::GetScoreTable() {
    // Read again from the store rather than adjusted in memory, so the board shows what RecordRace
    // left there.
    const league::Table table = league::Sorted(league::StoredTable(league::LeagueIndex(LeagueLevel())));
    for (std::size_t i = 0; i < 4 && i < table.size(); ++i) {
        names[i] = table[i].name;
        scores[i] = table[i].points;
    }
    LogRace(table);
}

void FinishLeague::LogRace(const league::Table& table) const {
    const int level = LeagueLevel();
    std::string line = "League race " + league::RaceLine(league::Letter(level), league::RaceNumber(level)) +
                       ": finishing order";
    const std::vector<std::string> order = FinishingOrder();
    // Raw names go in the log, while the result labels show them through LeaguePointsKey.
    for (std::size_t i = 0; i < order.size(); ++i) line += (i ? ", " : " ") + order[i];
    line += "; table";
    for (std::size_t i = 0; i < table.size(); ++i)
        line += (i ? ", " : " ") + table[i].name + " " + std::to_string(table[i].points);
    engine::Log::Info(line);
}

std::array<engine::Ref<engine::ui::Text>, 4> FinishLeague::NameLabels() const {
    return {scoreName1Text, scoreName2Text, scoreName3Text, scoreName4Text};
}
std::array<engine::Ref<engine::ui::Text>, 4> FinishLeague::ScoreLabels() const {
    return {score1Text, score2Text, score3Text, score4Text};
}

void FinishLeague::ShowRows(const league::Table& rows) {
    league::ShowRows(NameLabels(), ScoreLabels(), rows);
}

void FinishLeague::UpdateScoreTableUI() {
    // Counting needs a positive time, since CountUpRun divides by it, and exactly four earlier
    // rows, since each row index is also a label index. Otherwise the final table appears at once.
    if (countUpSeconds <= 0 || tableBefore.size() != 4) {
        ShowRows(league::RowsOf(names, scores));
        return;
    }
    StartCoroutine(CountUpRun());
}

engine::Routine FinishLeague::CountUpRun() {
    // The board first stands as before the race, then each row's points run up to the new
    // total, and the rows take their new order.
    league::Table rows = tableBefore;
    std::vector<int> gained;
    for (const league::Entry& row : rows) {
        // Rows are matched by name because the race may have changed their order. A name that is
        // not in the new table keeps its points and gains 0.
        const auto at = std::find(names.begin(), names.end(), row.name);
        const int now = at == names.end() ? row.points : scores[static_cast<std::size_t>(at - names.begin())];
        gained.push_back(now - row.points);
    }
    ShowRows(rows);
    co_await engine::Wait::Seconds{0.4};
    const auto scoreLabels = ScoreLabels();
    float elapsed = 0;
    while (elapsed < countUpSeconds) {
        co_await engine::Wait::Frame{};
        elapsed += engine::Time::deltaTime();
        // The cap at 1 makes the last pass land on the exact new points even if a frame
        // overshoots. With 10 points before, 16 now and 0.6 of 1.2 seconds gone, t is 0.5 and the
        // label reads 13.
        const float t = std::min(1.0f, elapsed / countUpSeconds);
        for (std::size_t i = 0; i < rows.size(); ++i)
            hud::SetText(scoreLabels[i],
                         std::to_string(rows[i].points + static_cast<int>(std::lround(t * gained[i]))));
    }
    // Until here the rows stood in the old order with rising points; now names, points and colours
    // are rewritten in the new order.
    ShowRows(league::RowsOf(names, scores));
    for (const auto& label : scoreLabels) hud::Fire(hud::AnimatorOf(label), "tikla");
}

void FinishLeague::SetPrizesInfoTotalHeaderText() {
    const engine::Language language = engine::Device::GetLanguage();
    hud::SetText(prize1InfoText, league::text::FinishPrizeCaption(language));
    hud::SetText(prize2InfoText, league::text::FirstPrizeCaption(language));
    hud::SetText(totalPrizeHeaderText, league::text::TotalCaption(language));
}

void FinishLeague::Forward(engine::ui::Animator* btnAnim) {
    StartCoroutine(ForwardRun(btnAnim));
}

// The coroutine takes its animator as a Ref by value, so it has its own copy for as long as it
// runs.
engine::Routine FinishLeague::ForwardRun(engine::Ref<engine::ui::Animator> btnAnim) {
    result_actions::Click(btnAnim);
    // One way out: a second press while leaving pays nothing and does not step the league again.
    if (!result_actions::PayOnce(isLeaving_, totalPrize)) co_return;
    co_await engine::Wait::Seconds{0.3};
    // Looked up after the wait, so no pointer is held across it.
    DATA* data = DATA::I();
    if (!data) {
        engine::Log::Warning("FinishLeague: no game data, cannot go back to the menu");
        co_return;
    }
    data->OpenMainMenuFromLeague();
}

void FinishLeague::X2VideoAd(engine::ui::Animator* btnAnim) {
    StartCoroutine(X2VideoAdRun(btnAnim));
}

engine::Routine FinishLeague::X2VideoAdRun(engine::Ref<engine::ui::Animator> btnAnim) {
    result_actions::Click(btnAnim);
    co_await engine::Wait::Seconds{0.3};
    result_actions::RequestDoublePrize();
}

void FinishLeague::GiveRewardX2Coin() {
    // totalPrize is changed in place, so a later Forward pays the doubled sum, and isLeaving_
    // blocks a doubling that comes after payment.
    result_actions::DoubleOnce(isDoubled_, isLeaving_, totalPrize, totalPrizeText, videoAdBtn.get());
}

}  // namespace game
