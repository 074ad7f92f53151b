/*
 * Runs the league screen between races: the coming race, the opponents, the points table, the cup
 * marker, and the welcome or league-end panel. Starting first makes the new-league flag fit the
 * level, then refills the screen; SetScoreTable feeds names and scores to UpdateUI, which sets
 * isChamp, and CheckScreens relies on that for a won or lost panel. The buttons share isBusy_, so
 * one button action runs at a time, and GoToOrRestartRun closes a league and calls Starting again.
 */
#include "progression/LeagueMenu.h"

#include "data/DATA.h"
#include "data/TruckNames.h"
#include "menu/MenuController.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/LeagueBoard.h"
#include "progression/LeagueRules.h"
#include "progression/LeagueTexts.h"
#include "race/HudLinks.h"

namespace game {

namespace {

const engine::Vec4 kLostPanel{1, 0, 0, 1};

constexpr const char* kUpgradeMenuKey = "UI_UpgradeMenu";

void SetPicture(const engine::Ref<engine::ui::Image>& image,
                const std::shared_ptr<engine::Texture>& picture) {
    if (image) image->texture = picture;
}

}  // namespace

void LeagueMenu::Awake() {
    Claim(this);
}

void LeagueMenu::OnEnable() {
    SetMonsterYouAndUpgradeText();
}

void LeagueMenu::Start() {
    Starting();
}

int LeagueMenu::Level() const {
    const DATA* data = DATA::I();
    return data ? data->GetLeagueLevel() : league::kFirstLevel;
}

bool LeagueMenu::IsNewLeague() const {
    const DATA* data = DATA::I();
    // Together with the first level from Level, true leads CheckScreens to the welcome panel when
    // there is no game data.
    return data ? data->GetIsNewLeague() : true;
}

void LeagueMenu::Starting() {
    DATA* data = DATA::I();
    if (!data) {
        engine::Log::Warning("LeagueMenu: no game data, showing a fresh league C");
    } else {
        // The stored level is held to the ladder as it is read; a hand-edited save can still hold
        // a flag that does not fit it.
        const int level = data->GetLeagueLevel();
        // A set flag fits only the first level or a level that closes a league; elsewhere it would
        // bring up the league-end panel in mid-league, so it is cleared.
        if (data->GetIsNewLeague() && level != league::kFirstLevel && !league::ClosesLeague(level)) {
            engine::Log::Warning("LeagueMenu: new-league flag in the middle of a league at level " +
                                 std::to_string(level) + ", going on with the league");
            data->SetIsNewLeagueFalse();
        } else if (!data->GetIsNewLeague() && level == league::kLastLevel) {
            // At the last level the flag must be set, or CheckScreens would return early and the
            // result panel would not open.
            engine::Log::Warning("LeagueMenu: league A is over but not flagged, showing its result");
            data->SetNewLeague();
        }
    }
    SetText();
    SetLineNameAndSprite();
    SetScoreTable();
    UpdateUI();
    CheckScreens();
    MarkerCheck();
}

void LeagueMenu::SetText() {
    const league::Shown shown = league::ShownFor(Level(), IsNewLeague());
    const engine::Language language = engine::Device::GetLanguage();
    const std::string line = league::RaceLine(shown.letter, shown.race);
    // Races count from 1 and pictures from 0: race 1 uses trackSPs[0].
    if (trackImg) trackImg->texture = trackSPs[static_cast<std::size_t>(shown.race - 1)];
    hud::SetText(raceLineText, line);
    hud::SetText(leagueHeaderText, league::text::LeagueTitle(shown.letter, language));
    hud::SetText(raceRedText, shown.isFinal ? league::text::kFinal : league::text::RaceTitle(line, language));
    hud::SetColor(raceRedText, shown.isFinal ? finalTitleColour : raceTitleColour);
    hud::SetText(badgeLetterText, shown.letter);
    hud::SetText(objectiveText, league::text::Objective(language));
}

void LeagueMenu::SetLineNameAndSprite() {
    // The league about to be raced (the next one right after a league was won), strongest first.
    const std::array<int, 3> trucks = league::OpponentTrucks(league::LeagueIndex(Level()));
    const std::array<engine::Ref<engine::ui::Text>, 3> lines{lineName1Text, lineName2Text, lineName3Text};
    const std::array<engine::Ref<engine::ui::Image>, 3> pictures{monster1img, monster2img, monster3img};
    for (std::size_t i = 0; i < 3; ++i) {
        // OpponentTrucks is read from its end: row 0 takes trucks[2] and row 2 takes trucks[0].
        // The truck number indexes both TruckNames and monsterSPs, so the two must keep the same
        // order.
        const int truck = trucks[2 - i];
        hud::SetText(lines[i], TruckNames()[static_cast<std::size_t>(truck)]);
        SetPicture(pictures[i], monsterSPs[static_cast<std::size_t>(truck)]);
    }
}

void LeagueMenu::SetScoreTable() {
    const league::Shown shown = league::ShownFor(Level(), IsNewLeague());
    const league::Table table = league::Sorted(league::StoredTable(shown.tableLeague));
    for (std::size_t i = 0; i < 4; ++i) {
        names[i] = table[i].name;
        scores[i] = table[i].points;
    }
}

void LeagueMenu::UpdateUI() {
    league::ShowRows({scoreName1Text, scoreName2Text, scoreName3Text, scoreName4Text},
                     {score1Text, score2Text, score3Text, score4Text}, league::RowsOf(names, scores));
    // The table is sorted leader first, so the player leads when their name is in row 0. This can
    // also be set in mid-league; it counts once the league-end panel is built.
    if (names[0] == league::kPlayerName) isChamp = true;
}

void LeagueMenu::CheckScreens() {
    // The flag at the first level means a fresh start; at a later level it means a league has just
    // ended.
    if (!IsNewLeague()) return;
    if (Level() == league::kFirstLevel) {
        hud::Show(welcomeSC.get(), true);
        WelcomeScreenSet();
    } else {
        hud::Show(winOrLoseSC.get(), true);
        WinOrLooseScreenSet();
    }
}

void LeagueMenu::MarkerCheck() {
    // All three are hidden first because Starting can run more than once, and an earlier marker
    // would otherwise stay beside the new one.
    for (const auto& marker : {gumusMarker, bronzMarker, goldMarker}) hud::Show(marker.get(), false);
    switch (league::MarkerFor(Level(), IsNewLeague())) {
        case league::Marker::Silver:
            hud::Show(gumusMarker.get(), true);
            break;
        case league::Marker::Bronze:
            hud::Show(bronzMarker.get(), true);
            break;
        case league::Marker::Gold:
            hud::Show(goldMarker.get(), true);
            break;
    }
}

void LeagueMenu::WelcomeScreenSet() {
    const engine::Language language = engine::Device::GetLanguage();
    hud::SetText(welcomeText, league::text::WelcomeTitle(language));
    hud::SetText(welcomeInfoText, league::text::WelcomeText(language));
    hud::SetText(goToCText, league::text::WelcomeButton(language));
}

void LeagueMenu::WinOrLooseScreenSet() {
    const int level = Level();
    const engine::Language language = engine::Device::GetLanguage();
    // A champion at the last level has no higher league to go to, so the button starts the ladder
    // over. GoToOrRestartRun acts on this flag.
    if (isChamp && level >= league::kLastLevel) isRestart = true;
    hud::Show(okGo.get(), isChamp);
    hud::Show(noGo.get(), !isChamp);
    if (!isChamp && winOrLosContainImg) winOrLosContainImg->color = kLostPanel;
    hud::SetText(champOrLooserText,
                 isChamp ? league::text::ChampionLine(language) : league::text::LostLine(language));
    hud::SetText(goOrRestartBtnText, league::text::LeagueEndButton(level, isChamp, language));
    switch (league::CupAfterLeague(level)) {
        case league::Marker::Silver:
            SetPicture(winOrLosCupImg, gumusCupSp);
            break;
        case league::Marker::Bronze:
            SetPicture(winOrLosCupImg, bronzCupSp);
            break;
        case league::Marker::Gold:
            SetPicture(winOrLosCupImg, goldCupSp);
            break;
    }
}

void LeagueMenu::ResetRecordedScores() {
    league::ResetRecordedScores();
}

void LeagueMenu::SetMonsterYouAndUpgradeText() {
    const DATA* data = DATA::I();
    // Without game data truck 0 is shown. A number outside monsterSPs leaves the picture as it
    // was.
    const int truck = data ? data->hangiCar : 0;
    if (truck >= 0 && truck < static_cast<int>(monsterSPs.size()))
        SetPicture(monster4youImg, monsterSPs[static_cast<std::size_t>(truck)]);
    hud::SetText(upgradeText, league::text::UpgradeCaption(engine::Device::GetLanguage()));
}

void LeagueMenu::ApplyTexts() {
    SetText();
    SetMonsterYouAndUpgradeText();
    // Panel captions are refilled only while the panel is open; CheckScreens fills them when it
    // opens one.
    if (welcomeSC && welcomeSC->activeSelf()) WelcomeScreenSet();
    if (winOrLoseSC && winOrLoseSC->activeSelf()) WinOrLooseScreenSet();
}

// ---- buttons ----

bool LeagueMenu::Begin() {
    // A press during a running action is dropped, not queued. Each coroutine started after Begin
    // must clear isBusy_ on every path, or all six buttons stay dead.
    if (isBusy_) return false;
    isBusy_ = true;
    return true;
}

void LeagueMenu::GoToC(engine::ui::Animator* btnAnim) {
    if (Begin()) StartCoroutine(GoToCrun(btnAnim));
}
void LeagueMenu::GoToOrRestart(engine::ui::Animator* btnAnim) {
    if (Begin()) StartCoroutine(GoToOrRestartRun(btnAnim));
}
void LeagueMenu::Forward(engine::ui::Animator* btnAnim) {
    if (Begin()) StartCoroutine(ForwardRun(btnAnim));
}
void LeagueMenu::Back(engine::ui::Animator* btnAnim) {
    if (Begin()) StartCoroutine(BackRun(btnAnim));
}
void LeagueMenu::Home(engine::ui::Animator* btnAnim) {
    if (Begin()) StartCoroutine(HomeRun(btnAnim));
}
void LeagueMenu::UpgradeYourCar(engine::ui::Animator* btnAnim) {
    if (Begin()) StartCoroutine(UpgradeYourCarRun(btnAnim));
}

engine::Routine LeagueMenu::GoToCrun(engine::Ref<engine::ui::Animator> btnAnim) {
    MenuButtonPress(btnAnim);
    co_await engine::Wait::Seconds{0.3};
    // Clearing the flag keeps CheckScreens from opening the welcome panel on the next visit.
    if (DATA* data = DATA::I()) data->SetIsNewLeagueFalse();
    hud::Show(welcomeSC.get(), false);
    isBusy_ = false;
}

engine::Routine LeagueMenu::GoToOrRestartRun(engine::Ref<engine::ui::Animator> btnAnim) {
    MenuButtonPress(btnAnim);
    co_await engine::Wait::Seconds{0.4};
    if (DATA* data = DATA::I()) {
        league::Outcome outcome = league::Outcome::Lost;
        // A champion at the last level has both flags set, so isRestart is tested first; the
        // isChamp branch would otherwise ask for a promotion past the last league.
        if (isRestart) {
            isRestart = false;
            outcome = league::Outcome::RestartAll;
        } else if (isChamp) {
            outcome = league::Outcome::Promoted;
        }
        league::CloseLeague(*data, outcome);
    }
    // Runs after CloseLeague so that the screen is refilled from the new level and flag.
    Starting();
    // Hidden after Starting, so the panel ends up closed even if CheckScreens opened it again.
    hud::Show(winOrLoseSC.get(), false);
    isBusy_ = false;
}

engine::Routine LeagueMenu::ForwardRun(engine::Ref<engine::ui::Animator> btnAnim) {
    MenuButtonPress(btnAnim);
    co_await engine::Wait::Seconds{0.3};
    if (DATA* data = DATA::I()) data->OpenLeagueLevelGame(true);
    isBusy_ = false;
}

engine::Routine LeagueMenu::BackRun(engine::Ref<engine::ui::Animator> btnAnim) {
    MenuButtonPress(btnAnim);
    co_await engine::Wait::Seconds{0.3};
    // Released before the early return below, which would otherwise leave the buttons locked.
    isBusy_ = false;
    MenuController* menu = MenuController::I();
    if (!menu) co_return;
    if (DATA* data = DATA::I(); data && data->didComeBackFromLeague) {
        // The mark is used up here, so a later Back leaves the camera alone until it is set again.
        data->didComeBackFromLeague = false;
        menu->SetCameraState("GameModesMenuCam");
    }
    MenuController::Show(menu->gameModesMenu, true);
    menu->UnloadUI();
}

engine::Routine LeagueMenu::HomeRun(engine::Ref<engine::ui::Animator> btnAnim) {
    MenuButtonPress(btnAnim);
    co_await engine::Wait::Seconds{0.3};
    isBusy_ = false;
    MenuController* menu = MenuController::I();
    if (!menu) co_return;
    // The reverse of BackRun: with the mark set the camera is left as it is, and without it the
    // camera goes to the start menu state.
    if (DATA* data = DATA::I(); data && data->didComeBackFromLeague)
        data->didComeBackFromLeague = false;
    else
        menu->SetCameraState("StartMenuCam");
    MenuController::Show(menu->startMenu, true);
    menu->UnloadUI();
}

engine::Routine LeagueMenu::UpgradeYourCarRun(engine::Ref<engine::ui::Animator> btnAnim) {
    MenuButtonPress(btnAnim);
    co_await engine::Wait::Seconds{0.2};
    isBusy_ = false;
    MenuController* menu = MenuController::I();
    if (!menu) co_return;
    menu->SetCameraState("UpgradeMenuCam");
    // Set before the load starts, so the upgrade menu can find it as soon as it runs.
    menu->upgradeFromLeague = true;
    menu->LoadUIAsync(kUpgradeMenuKey);
}

}  // namespace game
