#include "garage/GarageTexts.h"

namespace game {

std::array<std::string, 4> AbilityCaptions(engine::Language language) {
    using engine::Language;
    switch (language) {
        case Language::Turkish:
            return {"Maks Hız", "İvmelenme", "Hakimiyet", "Nos Gücü"};
        case Language::Spanish:
            return {"Velocidad", "Aceleración", "Novillo", "NOS"};
        case Language::Portuguese:
            return {"Velocidade", "Aceleração", "Manobra", "NOS"};
        case Language::Indonesian:
            return {"Kecepatan", "Percepatan", "Manuver", "NOS"};
        case Language::German:
            return {"MOTOR", "Beschleunigung", "Handhaben", "NOS"};
        case Language::French:
            return {"Vitesse", "Accélération", "Manœuvre", "NOS"};
        case Language::Russian:
            return {"Скорость", "Ускорение", "Маневр", "NOS"};
        default:
            return {};
    }
}

}  // namespace game
