#pragma once
// Texts the career and endless result screens share.
#include "data/Localized.h"

namespace game::result_texts {

inline const Localized kTotal{"TOTAL", {"TOTAL", "GESAMT", "TOTAL", "TOTAL", "ИТОГО", "TOTAL", "TOPLAM"}};

// The suggestion line and the restart caption (the endless screen also knows ar, ja, ko, zh).
inline const Localized11 kSuggest{
    "Upgrade your truck to race better.",
    {"Améliore ton camion pour mieux courir.", "Rüste deinen Truck auf, um besser zu fahren.",
     "Tingkatkan trukmu agar balapan lebih baik.", "Melhore seu caminhão para correr melhor.",
     "Улучшите грузовик, чтобы лучше гоняться.", "Mejora tu camión para correr mejor.",
     "Kamyonunu geliştir, daha iyi yarış.", "قم بترقية شاحنتك لتتسابق بشكل أفضل.",
     "トラックを強化して、もっと速く走ろう。", "트럭을 업그레이드하여 더 잘 달리세요.",
     "升级你的卡车以更好地比赛。"}};
inline const Localized11 kRestart{
    "RESTART",
    {"RECOMMENCER", "NEUSTART", "MULAI ULANG", "REINICIAR", "ПЕРЕЗАПУСК", "REINICIAR", "YENİDEN BAŞLAT",
     "إعادة التشغيل", "リスタート", "재시작", "重新开始"}};

// The career screen knows only the seven languages: the others read English.
inline std::string CareerOnly(const Localized11& text, engine::Language language) {
    return TranslationIndex(language) >= 7 ? text.english : text.In(language);
}

}  // namespace game::result_texts
