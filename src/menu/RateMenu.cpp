/*
 * Runs the menu's rating overlay, filling its labels by language and answering its two buttons.
 * Start and a later language change both go through RateText. Either button starts a coroutine
 * that pulses the button, waits 0.2 seconds and hides the overlay; yes also stores the answer and
 * opens the store page before hiding.
 */
#include "menu/RateMenu.h"

#include <map>

#include "data/Localized.h"
#include "data/PrefKeys.h"
#include "menu/StoreLinks.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using engine::Language;
using engine::Ref;
using engine::ui::Animator;

struct RateTexts {
    const char *yes, *no, *question;
};
const RateTexts kEnglish{"Yes", "No", "Do you like the game? Please rate us."};
const std::map<Language, RateTexts> kTranslations{
    {Language::Turkish, {"Evet", "Hayır", "Oyunu beğendiniz mi? Lütfen bizi değenlendirin."}},
    {Language::Spanish, {"sí", "No", "¿Te gusta el juego? Por favor califíquenos."}},
    {Language::Portuguese, {"sim", "Não", "Você gosta do jogo? Por favor, classifique-nos."}},
    {Language::Indonesian, {"Ya", "Tidak", "Apakah Anda menyukai permainannya? Silakan menilai kami."}},
    {Language::German, {"Ja", "Nein", "Gefällt dir das Spiel? Bitte bewerten Sie uns."}},
    {Language::French, {"Oui", "Non", "Aimez-vous le jeu? Veuillez nous évaluer."}},
    {Language::Russian, {"Да", "Нет", "Вам нравится игра? Пожалуйста, оцените нас."}},
};

}  // namespace

void RateMenu::Start() {
    RateText();
}

void RateMenu::RateText() {
    const RateTexts& t = ByLanguage(kTranslations, kEnglish, engine::Device::GetLanguage());
    // Each label is optional, so a layout may leave one out.
    if (yesRate) yesRate->text = t.yes;
    if (noRate) noRate->text = t.no;
    if (rateInfoText) rateInfoText->text = t.question;
}

void RateMenu::YesRate(Ref<Animator> anim) {
    StartCoroutine(YesRateRun(anim));
}
void RateMenu::NoRate(Ref<Animator> anim) {
    StartCoroutine(NoRateRun(anim));
}

engine::Routine RateMenu::YesRateRun(Ref<Animator> anim) {
    // Passing false leaves out the click sound; the pulse still plays.
    MenuButtonPress(anim, false);
    co_await engine::Wait::Seconds{0.2};
    // Set before the store page is opened, so the step is already done if the player does not
    // return to the game.
    engine::Prefs::SetInt(keys::kRate, 1);
    engine::Device::OpenURL(kStorePageUrl);
    // Hidden and not destroyed, unlike the prompt in RateGame, so the menu can show the same
    // object again.
    gameObject().SetActive(false);
}

// Nothing is stored, so the automatic prompt comes again at its next count.
engine::Routine RateMenu::NoRateRun(Ref<Animator> anim) {
    MenuButtonPress(anim, false);
    co_await engine::Wait::Seconds{0.2};
    gameObject().SetActive(false);
}

}  // namespace game
