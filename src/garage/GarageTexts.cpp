/*
 * Holds the wording of the truck and upgrade screens as constant tables and picks a row by
 * language. Each function pairs an English default with a map of seven translations and leaves the
 * choice between them to ByLanguage. The tables are built once, on the first call, and are only
 * read afterwards, so callers may ask again whenever the language changes.
 */
#include "garage/GarageTexts.h"

#include <map>

#include "data/Localized.h"

namespace game {

using engine::Language;

const AbilityCaptionTexts& AbilityCaptions(Language language) {
    // Fields are filled by position, here and in every row below: top speed, acceleration,
    // stability, nitro. A swapped pair would still compile and put the wrong caption beside a bar.
    static const AbilityCaptionTexts english{"TOP SPEED", "ACCELERATION", "STABILITY", "NITRO"};
    static const std::map<Language, AbilityCaptionTexts> translations{
        {Language::Turkish, {"Maks Hız", "İvmelenme", "Hakimiyet", "Nos Gücü"}},
        {Language::Spanish, {"Velocidad", "Aceleración", "Novillo", "NOS"}},
        {Language::Portuguese, {"Velocidade", "Aceleração", "Manobra", "NOS"}},
        {Language::Indonesian, {"Kecepatan", "Percepatan", "Manuver", "NOS"}},
        {Language::German, {"MOTOR", "Beschleunigung", "Handhaben", "NOS"}},
        {Language::French, {"Vitesse", "Accélération", "Manœuvre", "NOS"}},
        {Language::Russian, {"Скорость", "Ускорение", "Маневр", "NOS"}},
    };
    // The result is a reference, so both tables must be static; locals would be gone by the time
    // the caller read them.
    return ByLanguage(translations, english, language);
}

const TruckScreenTexts& TruckScreenWords(Language language) {
    // By position again: header, upgrade button, buy button.
    static const TruckScreenTexts english{"CHOOSE YOUR MONSTER TRUCK", "UPGRADE", "BUY"};
    static const std::map<Language, TruckScreenTexts> translations{
        {Language::Turkish, {"CANAVAR KAMYONUNU SEÇ", "YÜKSELT", "SATIN AL"}},
        {Language::Spanish, {"ELIGE TU CAMIÓN MONSTRUO", "MEJORA", "COMPRAR"}},
        {Language::Portuguese, {"ESCOLHA SEU MONSTER TRUCK", "ATUALIZAR", "COMPRAR"}},
        {Language::Indonesian, {"PILIH TRUK MONSTER ANDA", "MENINGKATKAN", "BELI"}},
        {Language::German, {"WÄHLE DEINEN MONSTERTRUCK", "AUFRÜSTEN", "KAUFEN"}},
        {Language::French, {"CHOISISSEZ VOTRE MONSTER TRUCK", "MISE À NIVEAU", "ACHETER"}},
        {Language::Russian, {"ВЫБЕРИТЕ СВОЙ МОНСТР-ТРАК", "ОБНОВЛЕНИЕ", "КУПИТЬ"}},
    };
    return ByLanguage(translations, english, language);
}

const char* UpgradeScreenHeader(Language language) {
    static const char* const english = "UPGRADE YOUR TRUCK";
    static const std::map<Language, const char*> translations{
        {Language::Turkish, "KAMYONUNUZU YÜKSELTİN"},    {Language::Spanish, "MEJORA TU CAMIÓN"},
        {Language::Portuguese, "ATUALIZE SEU CAMINHÃO"}, {Language::Indonesian, "TINGKATKAN TRUK ANDA"},
        {Language::German, "Rüsten Sie Ihren LKW auf"},  {Language::French, "AMÉLIOREZ VOTRE CAMION"},
        {Language::Russian, "УЛУЧШИТЕ СВОЙ ГРУЗОВИК"},
    };
    return ByLanguage(translations, english, language);
}

}  // namespace game
