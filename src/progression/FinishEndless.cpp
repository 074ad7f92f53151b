/*
 * Fills the result screen of an endless run and sees the player out. Start stops the race, reads
 * score and distance from the race HUD and hands them to SetPrizesAndBest, which settles the best
 * score and the total before SetTexts adds the captions. The button handlers start coroutines that
 * share leaving_, doubled_ and totalPrize: leaving pays the total once, and a watched ad may
 * double it before that.
 */
#include "progression/FinishEndless.h"

#include "data/DATA.h"
#include "data/Localized.h"
#include "data/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "progression/ResultActions.h"
#include "progression/ResultTexts.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "race/HudLinks.h"

namespace game {

namespace {

// The default text comes first, then French, German, Indonesian, Portuguese, Russian, Spanish and
// Turkish; the four tables here keep that same order.
const Localized kScore{"SCORE", {"SCORE", "PUNKTZAHL", "SKOR", "PONTUAÇÃO", "СЧЁТ", "PUNTUACIÓN", "SKOR"}};
const Localized kBest{"HIGHSCORE",
                      {"MEILLEUR SCORE", "HÖCHSTPUNKTZAHL", "SKOR TERTINGGI", "MELHOR PONTUAÇÃO", "РЕКОРД",
                       "PUNTUACIÓN MÁXIMA", "EN YÜKSEK SKOR"}};
const Localized kDistancePrize{
    "Prize for the distance you travel",
    {"Récompense pour la distance parcourue", "Preis für die zurückgelegte Strecke",
     "Hadiah untuk jarak yang ditempuh", "Prêmio pela distância percorrida", "Приз за пройденное расстояние",
     "Premio por la distancia recorrida", "Kat ettiğiniz mesafe için ödül"}};
const Localized kBestPrize{
    "New best score prize",
    {"Récompense pour un nouveau meilleur score", "Preis für neuen Bestwert", "Hadiah skor terbaik baru",
     "Prêmio por novo recorde", "Приз за новый лучший результат", "Premio por nueva mejor puntuación",
     "Yeni en iyi skor ödülü"}};

using hud::SetText;

}  // namespace

void FinishEndless::Awake() {
    Claim(this);
}

void FinishEndless::Start() {
    if (GameManager* gm = GameManager::I()) gm->isRace = false;
    // A stored type of 0, or none stored, means off-road; any other value means traffic. This must
    // be set before SetPrizesAndBest, which picks the best score by it.
    isOffroad = engine::Prefs::GetInt(keys::kEndlessType, 0) == 0;
    const GameUI* ui = GameUI::I();
    if (!ui) engine::Log::Warning("FinishEndless: no race HUD; showing a score of 0");
    const float score = ui ? ui->score : 0.0f;
    // playerCarInfo can be missing even with a HUD, and the distance then counts as 0.
    const float distance = ui && ui->playerCarInfo ? ui->playerCarInfo->distance : 0.0f;
    SetPrizesAndBest(score, distance);
    SetTexts();
}

void FinishEndless::SetPrizesAndBest(float score, float distance) {
    const int whole = static_cast<int>(score);
    SetText(scoreText, std::to_string(whole));
    // One prize point per 5 units of distance, with the fraction dropped: 1234 gives 246.
    prize1Distance = static_cast<int>(distance / 5);
    DATA* data = DATA::I();
    const int best = !data ? 0 : isOffroad ? data->GetOffroadHighScores() : data->GetTrafficHighScores();
    SetText(highScoreText, std::to_string(best));  // the best as it was before this run
    const bool newBest = score > static_cast<float>(best);
    if (newBest && data) {
        if (isOffroad)
            data->SetOffroadHighScores(whole);
        else
            data->SetTrafficHighScores(whole);
    }
    // The prize is flat, whatever the margin: with a best of 1200, a score of 1500.9 is shown and
    // stored as 1500 and earns 1000.
    prize2Best = newBest ? 1000 : 0;
    hud::Show(newBestCon.get(), newBest);
    hud::Show(noBestCon.get(), !newBest);
    totalPrize = prize1Distance + prize2Best;
    SetText(prize1DistanceText, "+" + std::to_string(prize1Distance));
    SetText(prize2BestText, "+" + std::to_string(prize2Best));
    SetText(totalPrizeText, std::to_string(totalPrize));
    // Filled in here, before a doubling can happen, so totalPrize goes in at its single value.
    result_actions::LastShownResult() = {"UI_FinishEndless",           newBest,    0,     whole, best,
                                         {prize1Distance, prize2Best}, totalPrize, false, false};
}

void FinishEndless::SetTexts() {
    const engine::Language language = engine::Device::GetLanguage();
    SetText(scoreHeaderText, kScore.In(language));
    SetText(highScoreHeaderText, kBest.In(language));
    SetText(prize1DistanceHeaderText, kDistancePrize.In(language));
    SetText(prize2BestHeaderText, kBestPrize.In(language));
    SetText(totalPrizeHeaderText, result_texts::kTotal.In(language));
    SetText(suggestText, result_texts::kSuggest.In(language));
    SetText(restartText, result_texts::kRestart.In(language));
}

bool FinishEndless::PayOnLeaving() {
    // leaving_ is the guard shared by Forward and Restart, so whichever is pressed first pays and
    // the other gets false.
    return result_actions::PayOnce(leaving_, totalPrize);
}

void FinishEndless::Forward(AnimatorRef btnAnim) {
    StartCoroutine(ForwardRun(btnAnim));
}
void FinishEndless::Restart(AnimatorRef btnAnim) {
    StartCoroutine(RestartRun(btnAnim));
}
void FinishEndless::X2VideoAd(AnimatorRef btnAnim) {
    StartCoroutine(X2VideoAdRun(btnAnim));
}

engine::Routine FinishEndless::ForwardRun(AnimatorRef btnAnim) {
    result_actions::Click(btnAnim);
    // Payment comes before the wait, so a second press during the 0.3 seconds ends here and the
    // menu is opened once.
    if (!PayOnLeaving()) co_return;
    co_await engine::Wait::Seconds{0.3};
    if (DATA* data = DATA::I()) data->OpenMainMenu();
}

engine::Routine FinishEndless::RestartRun(AnimatorRef btnAnim) {
    result_actions::Click(btnAnim);
    if (!PayOnLeaving()) co_return;
    co_await engine::Wait::Seconds{0.3};
    DATA* data = DATA::I();
    if (!data) co_return;
    // The mode read in Start decides which run opens, so a restart stays in the same mode.
    if (isOffroad)
        data->OpenOffroadEndless(false);
    else
        data->OpenTrafficEndless(false);
}

engine::Routine FinishEndless::X2VideoAdRun(AnimatorRef btnAnim) {
    result_actions::Click(btnAnim);
    co_await engine::Wait::Seconds{0.3};
    // This only asks for the doubling; the total changes when GiveRewardX2Coin is called.
    result_actions::RequestDoublePrize();
}

void FinishEndless::GiveRewardX2Coin() {
    // One doubling, and none once the prize is paid.
    result_actions::DoubleOnce(doubled_, leaving_, totalPrize, totalPrizeText, videoAdBtn.get());
}

}  // namespace game
