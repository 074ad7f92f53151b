/*
 * Shows the result of a career race and pays its prize when the player leaves. Start takes the
 * outcome from the race objects, computes the prizes, decides between passed and failed, and
 * records what was shown. The money is not paid at that point: totalPrize waits so that it can
 * still be doubled, and the forward and restart buttons both pay it through PayOnLeaving. The
 * leaving_ flag is shared by payment and doubling, and a passed race raises the career level only
 * on the forward button.
 */
#include "progression/FinishCareer.h"

#include "data/DATA.h"
#include "data/Localized.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "progression/ResultActions.h"
#include "progression/ResultTexts.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "race/HudLinks.h"

namespace game {

namespace {

const Localized kFinishPrize{
    "Prize for finishing the race",
    {"Prix pour avoir terminé la course", "Preis für das Beenden des Rennens", "Hadiah menyelesaikan balapan",
     "Prêmio por terminar a corrida", "Приз за завершение гонки", "Premio por terminar la carrera",
     "Yarışı Bitirme Ödülü"}};
const Localized kFirstPrize{"First Prize",
                            {"Premier Prix", "Erster Preis", "Hadiah Juara Pertama", "Primeiro Prêmio",
                             "Первый приз", "Primer Premio", "Birincilik Ödülü"}};
const Localized kTimeBonus{
    "Time Bonus Prize",
    {"Prix Bonus de Temps", "Zeitbonus-Preis", "Bonus Waktu Hadiah", "Prêmio Bônus de Tempo",
     "Приз за бонусное время", "Premio por bonificación de tiempo", "Zaman Bonusu Ödülü"}};
const Localized kPassed{"PASSED",
                        {"RÉUSSI", "BESTANDEN", "LULUS", "APROVADO", "ПРОЙДЕНО", "APROBADO", "GEÇTİ"}};
const Localized kFailed{"FAILED",
                        {"ÉCHOUÉ", "DURCHGEFALLEN", "GAGAL", "REPROVADO", "НЕУДАЧА", "REPROBADO", "KALDI"}};

using hud::SetText;

}  // namespace

void FinishCareer::Awake() {
    Claim(this);
}

void FinishCareer::Start() {
    GameManager* gm = GameManager::I();
    const GameUI* ui = GameUI::I();
    const DATA* data = DATA::I();
    if (!gm || !ui || !data)
        engine::Log::Warning("FinishCareer: no race or game data; showing an empty result");
    if (gm) gm->isRace = false;
    const int level = data ? data->GetCareerLevel() : 1;
    const bool timeFailed = gm && gm->isTimeFailed;
    const bool circuit = gm && gm->isPistCareer;
    // Without race UI the player counts as alone in first place, which keeps the position out of
    // the verdict.
    const bool alone = ui ? ui->isAlone : true;
    const int position = ui ? ui->yourPos : 1;
    // Whole seconds left on the clock, the fraction dropped.
    const int remaining = ui ? static_cast<int>(ui->targetTime) : 0;

    SetText(levelText, "LEVEL " + std::to_string(level));
    SetTexts(remaining);
    SetPrizes(level, timeFailed, alone, position, remaining, circuit);

    // The same rule as career::IsPassed, read from the race itself. A circuit ignores the clock,
    // and a race without rivals ignores the position: second place against rivals fails even with
    // time left.
    const bool failed = (timeFailed && !circuit) || (!alone && position > 1);
    isPassed = !failed;
    hud::Show(passCon.get(), isPassed);
    hud::Show(failCon.get(), !isPassed);
    if (isPassed) hud::ShowBox(restartText, false);  // the restart button is the caption's parent

    // Has to follow SetPrizes and the verdict, because it records the prize fields and isPassed as
    // they stand now.
    result_actions::LastShownResult() = {
        "UI_FinishCareer", isPassed, level, 0, 0, {prize1Finish, prize2First, prize3Time},
        totalPrize,        false,    false};

    // Without rivals there is no position to show and no first prize to win, so both containers
    // go.
    if (alone) {
        hud::Show(posContainer.get(), false);
        hud::Show(prize3FirstContainer.get(), false);
    } else if (engine::GameObject* box = posContainer.get()) {
        box->SetActive(true);
        // The caption is expected on the container's first child; if there is none, or it has no
        // Text, the container is shown unchanged. Position 2 reads "2." in red.
        if (box->transform().childCount() > 0)
            if (auto* label = box->transform().GetChild(0)->gameObject().GetComponent<engine::ui::Text>()) {
                label->text = std::to_string(position) + ".";
                if (position > 1) label->color = engine::Vec4(1, 0, 0, 1);
            }
    }
}

void FinishCareer::SetTexts(int remainingSeconds) {
    const engine::Language language = engine::Device::GetLanguage();
    SetText(prize1FinishHeaderText, kFinishPrize.In(language));
    SetText(prize2FirstHeaderText, kFirstPrize.In(language));
    // Names the same whole seconds that SetPrizes multiplies, so 12 seconds left reads "(+12
    // sec)".
    SetText(prize3TimeHeaderText,
            kTimeBonus.In(language) + " (+" + std::to_string(remainingSeconds) + " sec)");
    SetText(totalPrizeHeaderText, result_texts::kTotal.In(language));
    SetText(passText, kPassed.In(language));
    SetText(failText, kFailed.In(language));
    SetText(suggestText, result_texts::CareerOnly(result_texts::kSuggest, language));
    SetText(restartText, result_texts::CareerOnly(result_texts::kRestart, language));
}

void FinishCareer::SetPrizes(int level, bool timeFailed, bool alone, int position, int remainingSeconds,
                             bool circuit) {
    // Prizes rise at each multiple of four, so level 4 already counts as k = 1 although CycleOf
    // puts it in cycle 1. Winning level 7 against rivals with 12 seconds left gives 600 + 750 + 12
    // * 40 = 1830.
    const int k = level / 4;
    prize1Finish = timeFailed ? 0 : 500 + 100 * k;
    // Needs rivals, exactly first place and a clock that did not run out.
    prize2First = (alone || position != 1 || timeFailed) ? 0 : 500 + 250 * k;
    prize3Time = timeFailed ? 0 : remainingSeconds * (35 + 5 * k);
    totalPrize = prize1Finish + prize2First + prize3Time;
    SetText(prize1FinishText, std::to_string(prize1Finish));
    SetText(prize2FirstText, std::to_string(prize2First));
    SetText(prize3TimeText, std::to_string(prize3Time));
    SetText(totalPrizeText, std::to_string(totalPrize));
    // Hides the row only; the total has already been summed and is not changed here.
    if (circuit) hud::ShowBox(prize3TimeText, false);
    // Doubling nothing gives nothing, so the video button goes when there is no prize.
    if (totalPrize == 0) {
        hud::Show(rewardGivenTextTR.get(), false);
        hud::Show(videoAdBtn.get(), false);
    }
}

// A false result tells the caller to stop, so that press neither pays nor leaves the screen.
bool FinishCareer::PayOnLeaving() {
    return result_actions::PayOnce(leaving_, totalPrize);
}

void FinishCareer::Forward(AnimatorRef btnAnim) {
    StartCoroutine(ForwardRun(btnAnim));
}
void FinishCareer::Restart(AnimatorRef btnAnim) {
    StartCoroutine(RestartRun(btnAnim));
}
void FinishCareer::X2VideoAd(AnimatorRef btnAnim) {
    StartCoroutine(X2VideoAdRun(btnAnim));
}

engine::Routine FinishCareer::ForwardRun(AnimatorRef btnAnim) {
    result_actions::Click(btnAnim);
    if (!PayOnLeaving()) co_return;
    DATA* data = DATA::I();
    // Raised before the wait, so the new level is already set when the menu opens. Passing level 4
    // stores 5, the first level whose briefing can offer the gift.
    if (isPassed && data) data->SetCareerLevel(data->GetCareerLevel() + 1);
    co_await engine::Wait::Seconds{0.3};
    // Looked up again because the object may have gone during the wait.
    if (!(data = DATA::I())) co_return;
    if (isPassed)
        data->OpenMainMenuFromCareer();
    else
        data->OpenMainMenu();
}

engine::Routine FinishCareer::RestartRun(AnimatorRef btnAnim) {
    result_actions::Click(btnAnim);
    // A restart pays as well, so the prize earned in this attempt is kept.
    if (!PayOnLeaving()) co_return;
    co_await engine::Wait::Seconds{0.3};
    // The same level, as it was not raised; not a start from the menu.
    if (DATA* data = DATA::I()) data->OpenCareerLevelGame(false);
}

engine::Routine FinishCareer::X2VideoAdRun(AnimatorRef btnAnim) {
    result_actions::Click(btnAnim);
    co_await engine::Wait::Seconds{0.3};
    // Only asks for the doubling; totalPrize changes in GiveRewardX2Coin, and nothing is paid
    // here.
    result_actions::RequestDoublePrize();
}

// Works on the same totalPrize that PayOnLeaving hands over later, so a doubled prize is paid on
// leaving, not here.
void FinishCareer::GiveRewardX2Coin() {
    // One doubling, and none once the prize is paid.
    result_actions::DoubleOnce(doubled_, leaving_, totalPrize, totalPrizeText, videoAdBtn.get());
}

}  // namespace game
