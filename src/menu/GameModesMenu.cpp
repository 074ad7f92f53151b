/*
 * Fills the labels of the game-modes screen in the current language and runs its buttons. A button
 * method only starts a coroutine, which plays the press, waits a fraction of a second and then
 * changes screens. Career, league and endless share OpenScreenRun and differ only in the key they
 * load, while Back and Home move the camera and swap screens that already live in the scene.
 */
#include "menu/GameModesMenu.h"

#include <map>

#include "data/Localized.h"
#include "menu/MenuController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using engine::Language;
using engine::Ref;
using engine::ui::Animator;

struct GameModesTexts {
    const char *header, *career, *endless, *league;
};

const GameModesTexts kEnglish{"GAME MODES", "CAREER", "ENDLESS", "LEAGUE"};
const std::map<Language, GameModesTexts> kTranslations{
    {Language::Turkish, {"OYUN MODLARI", "KARİYER", "SONSUZ", "LİG"}},
    {Language::Spanish, {"MODOS DE JUEGO", "CARRERA", "SIN FIN", "LIGA"}},
    {Language::Portuguese, {"MODOS DE JOGO", "CARREIRA", "INFINITO", "LIGA"}},
    {Language::Indonesian, {"MODE PERMAINAN", "KARIR", "TAK TERBATAS", "LIGA"}},
    {Language::German, {"SPIELMODI", "KARRIERE", "ENDLOS", "LIGA"}},
    {Language::French, {"MODES DE JEU", "CARRIÈRE", "INFINI", "LIGUE"}},
    {Language::Russian, {"РЕЖИМЫ ИГРЫ", "КАРЬЕРА", "БЕСКОНЕЧНЫЙ", "ЛИГА"}},
};

}  // namespace

void GameModesMenu::Start() {
    GameModesMenuDilAta();
}

// Runs at Start and again through ApplyTexts, so it only overwrites label texts and may be
// repeated at will.
void GameModesMenu::GameModesMenuDilAta() {
    const GameModesTexts& t = ByLanguage(kTranslations, kEnglish, engine::Device::GetLanguage());
    SetLabel(gameModesHeaderText, t.header);
    SetLabel(careerText, t.career);
    SetLabel(endlessText, t.endless);
    SetLabel(leagueText, t.league);
}

void GameModesMenu::CareerMenu(Ref<Animator> anim) {
    StartCoroutine(CareerMenuRun(anim));
}
void GameModesMenu::LeagueMenu(Ref<Animator> anim) {
    StartCoroutine(LeagueMenuRun(anim));
}
void GameModesMenu::EndlessMenu(Ref<Animator> anim) {
    StartCoroutine(EndlessMenuRun(anim));
}
void GameModesMenu::Back(Ref<Animator> anim) {
    StartCoroutine(BackRun(anim));
}
void GameModesMenu::Home(Ref<Animator> anim) {
    StartCoroutine(HomeRun(anim));
}

// Both parameters must outlast the wait. The Ref is copied into the coroutine's frame, but key is
// kept as a bare pointer, so callers have to pass text that lives on, such as the string literals
// below. The controller is looked up after the wait, and without one nothing is loaded.
engine::Routine GameModesMenu::OpenScreenRun(Ref<Animator> anim, const char* key) {
    MenuButtonPress(anim);
    co_await engine::Wait::Seconds{0.2};
    // This screen stays until the new one is in place, and stays for good if it fails to load.
    if (MenuController* menu = MenuController::I()) menu->LoadUIAsync(key, &gameObject());
}

// Not a coroutine itself: it has no co_await and simply hands back the routine that OpenScreenRun
// made.
engine::Routine GameModesMenu::CareerMenuRun(Ref<Animator> anim) {
    return OpenScreenRun(anim, "UI_CareerMenu");
}
engine::Routine GameModesMenu::LeagueMenuRun(Ref<Animator> anim) {
    return OpenScreenRun(anim, "UI_LeagueMenu");
}
engine::Routine GameModesMenu::EndlessMenuRun(Ref<Animator> anim) {
    return OpenScreenRun(anim, "UI_EndlessMenu");
}

engine::Routine GameModesMenu::BackRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    MenuController* menu = MenuController::I();
    if (!menu) co_return;
    // Without a truck screen in the scene, back leads to the start screen it would have led from.
    const bool trucks = static_cast<bool>(menu->carsMenu);
    // The target was decided once, before the wait, so the camera and the screen shown afterwards
    // agree.
    menu->SetCameraState(trucks ? "CarsMenuCam" : "StartMenuCam");
    co_await engine::Wait::Seconds{0.3};
    // No wait separates the two calls, so the next screen appears in the same step in which this
    // one goes.
    MenuController::Show(trucks ? menu->carsMenu : menu->startMenu, true);
    MenuController::Show(menu->gameModesMenu, false);
}

// Unlike Back, this goes to the start screen even when the scene has a truck screen.
engine::Routine GameModesMenu::HomeRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    MenuController* menu = MenuController::I();
    if (!menu) co_return;
    menu->SetCameraState("StartMenuCam");
    co_await engine::Wait::Seconds{0.3};
    MenuController::Show(menu->startMenu, true);
    MenuController::Show(menu->gameModesMenu, false);
}

}  // namespace game
