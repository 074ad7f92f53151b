/*
 * Fills the endless screen and carries out its buttons. The truck picture is renewed on each
 * enabling, the best scores are read once at the start, and the texts can be rewritten alone when
 * the language changes. Each button starts a coroutine that plays the press, waits briefly and
 * then looks up DATA or the menu, doing nothing more if that is missing.
 */
#include "progression/EndlessMenu.h"

#include <map>
#include <string>

#include "data/DATA.h"
#include "data/Localized.h"
#include "menu/MenuController.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using engine::Language;
using engine::Ref;
using engine::ui::Animator;

// Filled by position in each language's entry, so the field order has to match the tables.
struct EndlessTexts {
    const char *header, *objective, *upgrade;
};
const EndlessTexts kEnglish{"SELECT ENDLESS MODE", "DRIVE AS FAR AS YOU CAN WHILE YOU HAVE GAS", "UPGRADE"};
// English is left out, as ByLanguage takes it as its own argument.
const std::map<Language, EndlessTexts> kTranslations{
    {Language::French,
     {"SÉLECTIONNEZ LE MODE SANS FIN", "CONDUIS AUTANT QUE POSSIBLE TANT QUE TU AS DE L'ESSENCE",
      "AMÉLIORER"}},
    {Language::German,
     {"WÄHLE DEN ENDLOS-MODUS", "FAHRE SO WEIT DU KANNST, SOLANGE DU BENZIN HAST", "AUFRÜSTEN"}},
    {Language::Indonesian,
     {"PILIH MODE TANPA BATAS", "KENDARAI SEJAUH MUNGKIN SELAMA MASIH ADA BENSIN", "TINGKATKAN"}},
    {Language::Portuguese,
     {"SELECIONE O MODO INFINITO", "DIRIJA O MÁXIMO QUE PUDER ENQUANTO TIVER GASOLINA", "ATUALIZAR"}},
    {Language::Russian,
     {"ВЫБЕРИТЕ БЕСКОНЕЧНЫЙ РЕЖИМ", "ЕДЬТЕ КАК МОЖНО ДАЛЬШЕ, ПОКА ЕСТЬ БЕНЗИН", "УЛУЧШИТЬ"}},
    {Language::Spanish,
     {"SELECCIONA EL MODO INFINITO", "CONDUCE TAN LEJOS COMO PUEDAS MIENTRAS TENGAS GASOLINA", "MEJORAR"}},
    {Language::Turkish, {"SONSUZ MODU SEÇ", "BENZİNİN VARKEN GİDEBİLDİĞİN KADAR UZAĞA GİT", "YÜKSELT"}},
};

}  // namespace

// Kept out of Start so that a truck chosen since the last visit shows when the screen is enabled
// again. Without DATA the picture is that of truck 0.
void EndlessMenu::OnEnable() {
    const DATA* data = DATA::I();
    ShowTruckPicture(monsterYouImg, monsterSPs, data ? data->hangiCar : 0);
}

void EndlessMenu::Start() {
    // Without DATA both score labels keep the text they already have, while the translated texts
    // are still set below.
    if (const DATA* data = DATA::I()) {
        SetLabel(bestOffroadText, std::to_string(data->GetOffroadHighScores()));
        SetLabel(bestTrafficText, std::to_string(data->GetTrafficHighScores()));
    }
    ApplyTexts();
}

// Leaves the scores alone, since plain numbers read the same in each language.
void EndlessMenu::ApplyTexts() {
    const EndlessTexts& t = ByLanguage(kTranslations, kEnglish, engine::Device::GetLanguage());
    SetLabel(endlessHeaderText, t.header);
    SetLabel(objectiveText, t.objective);
    SetLabel(upgradeText, t.upgrade);
}

void EndlessMenu::OffroadForward(Ref<Animator> anim) {
    StartCoroutine(OffroadForwardRun(anim));
}
void EndlessMenu::TrafficForward(Ref<Animator> anim) {
    StartCoroutine(TrafficForwardRun(anim));
}
void EndlessMenu::Back(Ref<Animator> anim) {
    StartCoroutine(BackRun(anim));
}
void EndlessMenu::Home(Ref<Animator> anim) {
    StartCoroutine(HomeRun(anim));
}
void EndlessMenu::UpgradeYourCar(Ref<Animator> anim) {
    StartCoroutine(UpgradeYourCarRun(anim));
}

engine::Routine EndlessMenu::OffroadForwardRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    co_await engine::Wait::Seconds{0.3};
    // Here and in the traffic run, DATA opens the race itself, so this screen makes no menu or
    // camera change.
    if (DATA* data = DATA::I()) data->OpenOffroadEndless(true);
}

engine::Routine EndlessMenu::TrafficForwardRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    co_await engine::Wait::Seconds{0.3};
    if (DATA* data = DATA::I()) data->OpenTrafficEndless(true);
}

engine::Routine EndlessMenu::BackRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    co_await engine::Wait::Seconds{0.3};
    MenuController* menu = MenuController::I();
    if (!menu) co_return;
    // Going back sets no camera state, unlike HomeRun, which moves the camera before showing its
    // screen.
    MenuController::Show(menu->gameModesMenu, true);
    menu->UnloadUI();
}

engine::Routine EndlessMenu::HomeRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    co_await engine::Wait::Seconds{0.3};
    MenuController* menu = MenuController::I();
    if (!menu) co_return;
    menu->SetCameraState("StartMenuCam");
    MenuController::Show(menu->startMenu, true);
    menu->UnloadUI();
}

engine::Routine EndlessMenu::UpgradeYourCarRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    co_await engine::Wait::Seconds{0.2};
    // Waits 0.2 seconds rather than the 0.3 of the other buttons, and leaves the screen change to
    // OpenUpgradeScreen.
    if (MenuController* menu = MenuController::I()) menu->OpenUpgradeScreen(menu->upgradeFromEndless);
}

}  // namespace game
