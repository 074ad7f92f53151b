/*
 * Runs a rating prompt that lives for one answer: Start puts in translated wording where there is
 * some, yes opens the store page, and either answer then destroys the prompt's object.
 */
#include "menu/RateGame.h"

#include <map>

#include "menu/StoreLinks.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

struct PromptTexts {
    const char *ask, *rateUs, *yes, *notNow;
};
const std::map<engine::Language, PromptTexts> kTranslations{
    {engine::Language::Turkish, {"Oyunu Beğendiniz Mi?", "Bizi Oylayın", "Evet", "Şimdi Değil"}},
    {engine::Language::Spanish, {"Te Gusta El Juego?", "Nos Califica", "Si", "Ahora No"}},
    {engine::Language::Indonesian, {"Apakah Kamu Suka Permainan??", "Nilai Kami", "Ya", "Tidak Sekarang"}},
};

}  // namespace

void RateGame::Start() {
    DilAta();
}

void RateGame::DilAta() {
    auto it = kTranslations.find(engine::Device::GetLanguage());
    // There is no English fallback table here: for a language without a row the labels are not
    // touched and keep the text they have.
    if (it == kTranslations.end()) return;
    const PromptTexts& t = it->second;
    if (rateAskText) rateAskText->text = t.ask;
    if (rateUsText) rateUsText->text = t.rateUs;
    if (yesBtnText) yesBtnText->text = t.yes;
    if (notNowText) notNowText->text = t.notNow;
}

// The page is requested first, while the prompt still exists, and the removal does not depend on
// whether it opens.
void RateGame::YesRate() {
    engine::Device::OpenURL(kStorePageUrl);
    engine::Destroy(&gameObject());
}

void RateGame::NotNow() {
    engine::Destroy(&gameObject());
}

}  // namespace game
