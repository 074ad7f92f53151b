/*
 * Holds the wording of the league screen, the league result and the race result, and hands it out
 * in the language asked for. Each constant keeps one text in English and seven translations, and
 * the functions pick a column, joining titles from a word and a letter or race line.
 * LeagueEndButton also chooses by level and result, so its captions have to stay in step with what
 * CloseLeague does for the same level.
 */
#include "progression/LeagueTexts.h"

#include "data/Localized.h"
#include "progression/ResultTexts.h"

namespace game::league::text {

namespace {

using engine::Language;

// The trailing space is part of the text: LeagueTitle appends the letter directly, so "LIGA " and
// "B" become "LIGA B".
const Localized kLeague{"LEAGUE ", {"LIGUE ", "LIGA ", "LIGA ", "LIGA ", "ЛИГА ", "LIGA ", "LİG "}};
const Localized kRace{"RACE ",
                      {"COURSE ", "RENNEN ", "BALAPAN ", "CORRIDA ", "ГОНКА ", "CARRERA ", "YARIŞ "}};
// Starts with a space because it is appended to a finished race title: German with "B-2" reads
// "RENNEN B-2 ERGEBNISSE".
const Localized kResults{
    " RESULTS",
    {" RÉSULTATS", " ERGEBNISSE", " HASIL", " RESULTADOS", " РЕЗУЛЬТАТЫ", " RESULTADOS", " SONUÇLARI"}};

const Localized kObjective{
    "FINISH THE RACE TO GET SCORES",
    {"FINISSEZ LA COURSE POUR GAGNER DES POINTS", "BEENDE DAS RENNEN, UM PUNKTE ZU ERHALTEN",
     "SELESAIKAN BALAP UNTUK MENDAPATKAN SKOR", "TERMINE A CORRIDA PARA GANHAR PONTOS",
     "ЗАВЕРШИТЕ ГОНКУ, ЧТОБЫ ПОЛУЧИТЬ ОЧКИ", "TERMINA LA CARRERA PARA OBTENER PUNTOS",
     "PUAN ALMAK İÇİN YARIŞI TAMAMLA"}};
const Localized kUpgrade{
    "UPGRADE", {"AMÉLIORER", "AUFRÜSTEN", "TINGKATKAN", "ATUALIZAR", "УЛУЧШИТЬ", "MEJORAR", "YÜKSELT"}};

const Localized kWelcomeTitle{
    "Welcome To Leagues",
    {"Bienvenue dans les Ligues", "Willkommen in den Ligen", "Selamat Datang di Liga", "Bem-vindo às Ligas",
     "Добро пожаловать в Лиги", "Bienvenido a las Ligas", "Liglere Hoş Geldiniz"}};
// Neighbouring literals with no comma between them join into one string, and a comma starts the
// next language. A comma lost or added inside a sentence would shift every translation after it
// into the wrong column.
const Localized kWelcomeText{
    "Each league has 3 different opponents and 4 different track races. Become a champion to move up to the "
    "next league.",
    {"Chaque ligue a 3 adversaires différents et 4 courses sur des circuits variés. Devenez champion pour "
     "passer à la ligue suivante!",
     "Jede Liga hat 3 verschiedene Gegner und 4 verschiedene Streckenrennen. Werde Champion, um "
     "aufzusteigen!",
     "Setiap liga memiliki 3 lawan berbeda dan 4 balapan trek berbeda. Jadilah juara untuk naik ke liga "
     "berikutnya!",
     "Cada liga tem 3 adversários diferentes e 4 corridas em pistas variadas. Torne-se campeão para subir de "
     "liga!",
     "В каждой лиге 3 разных соперника и 4 гонки на разных трассах. Станьте чемпионом, чтобы перейти в "
     "следующую лигу!",
     "Cada liga tiene 3 oponentes diferentes y 4 carreras en pistas distintas. ¡Conviértete en campeón para "
     "ascender!",
     "Her ligde 3 farklı rakip ve 4 farklı yarış pisti vardır. Üst lige çıkmak için şampiyon ol!"}};
const Localized kWelcomeButton{"Start League C",
                               {"Commencer la Ligue C", "Liga C starten", "Mulai Liga C", "Iniciar Liga C",
                                "Начать Лигу C", "Iniciar Liga C", "Lig C'yi Başlat"}};

const Localized kChampion{
    "YOU BECAME A CHAMPION",
    {"VOUS ÊTES DEVENU CHAMPION", "DU WURDEST CHAMPION", "ANDA MENJADI JUARA", "VOCÊ SE TORNOU CAMPEÃO",
     "ВЫ СТАЛИ ЧЕМПИОНОМ", "TE CONVERTISTE EN CAMPEÓN", "ŞAMPİYON OLDUN"}};
// The line names no league, so it fits a loss at 5, 9 and 13 alike; the button caption tells which
// league is meant.
const Localized kLost{"YOU LOST THE LEAGUE",
                      {"VOUS AVEZ PERDU LA LIGUE", "DU HAST DIE LIGA VERLOREN", "ANDA KEHILANGAN LIGA",
                       "VOCÊ PERDEU A LIGA", "ВЫ ПРОИГРАЛИ ЛИГУ", "PERDISTE LA LIGA", "LİGİ KAYBETTİN"}};
// The start captions are whole phrases for each league, since the letter can change the grammar
// around it: Turkish needs B'Yİ but A'YI. Joining a common phrase and a letter would not give
// that.
const Localized kStartB{"START LEAGUE B",
                        {"COMMENCER LA LIGUE B", "LIGA B STARTEN", "MULAI LIGA B", "INICIAR LIGA B",
                         "НАЧАТЬ ЛИГУ B", "INICIAR LIGA B", "LİG B'Yİ BAŞLAT"}};
const Localized kStartA{"START LEAGUE A",
                        {"COMMENCER LA LIGUE A", "LIGA A STARTEN", "MULAI LIGA A", "INICIAR LIGA A",
                         "НАЧАТЬ ЛИГУ A", "INICIAR LIGA A", "LİG A'YI BAŞLAT"}};
// For the champion of league A. It goes with Outcome::RestartAll, which sends the level back to 1.
const Localized kRestartAll{
    "RESTART LEAGUES",
    {"REDÉMARRER LES LIGUES", "LIGEN NEU STARTEN", "MULAI ULANG LIGA", "REINICIAR LIGAS",
     "ПЕРЕЗАПУСТИТЬ ЛИГИ", "REINICIAR LIGAS", "LİGLERİ YENİDEN BAŞLAT"}};

const Localized kFinishPrize{
    "Prize for finishing the race",
    {"Prix pour avoir terminé la course", "Preis für das Beenden des Rennens",
     "Hadiah untuk menyelesaikan balapan", "Prêmio por terminar a corrida", "Приз за финиш в гонке",
     "Premio por terminar la carrera", "Yarışı tamamladığınız için ödül"}};
const Localized kFirstPrize{"First prize",
                            {"Premier prix", "Erster Preis", "Hadiah utama", "Primeiro prêmio", "Первый приз",
                             "Primer premio", "Birincilik ödülü"}};

}  // namespace

std::string LeagueTitle(const std::string& letter, Language language) {
    return kLeague.In(language) + letter;
}
std::string RaceTitle(const std::string& raceLine, Language language) {
    return kRace.In(language) + raceLine;
}
std::string RaceResultsTitle(const std::string& raceLine, Language language) {
    return RaceTitle(raceLine, language) + kResults.In(language);
}

std::string Objective(Language language) {
    return kObjective.In(language);
}
std::string UpgradeCaption(Language language) {
    return kUpgrade.In(language);
}
std::string WelcomeTitle(Language language) {
    return kWelcomeTitle.In(language);
}
std::string WelcomeText(Language language) {
    return kWelcomeText.In(language);
}
std::string WelcomeButton(Language language) {
    return kWelcomeButton.In(language);
}

std::string ChampionLine(Language language) {
    return kChampion.In(language);
}
std::string LostLine(Language language) {
    return kLost.In(language);
}

// The level has already moved past the finished league, so a champion reads the name of the league
// starting there and a loser the one before it: at 9, START LEAGUE A or RESTART LEAGUE B. Levels
// below 13 other than 9 fall through to the captions for level 5.
std::string LeagueEndButton(int level, bool isChampion, Language language) {
    if (isChampion) {
        if (level >= 13) return kRestartAll.In(language);
        if (level == 9) return kStartA.In(language);
        return kStartB.In(language);
    }
    // A loser at 13 repeats league A alone, as Outcome::Lost takes level 13 back to 9, where a
    // champion at 13 starts the whole ladder again.
    if (level >= 13) return "RESTART LEAGUE A";
    if (level == 9) return "RESTART LEAGUE B";
    return "RESTART LEAGUE C";
}

// The suggestion text also exists in Arabic, Japanese, Korean and Chinese, but the other captions
// here have only seven translations. CareerOnly turns those four back to English, so that one
// screen does not mix two languages.
std::string Suggestion(Language language) {
    return result_texts::CareerOnly(result_texts::kSuggest, language);
}
std::string FinishPrizeCaption(Language language) {
    return kFinishPrize.In(language);
}
std::string FirstPrizeCaption(Language language) {
    return kFirstPrize.In(language);
}
// The text is shared with the other result screens, so a change to kTotal shows there as well.
std::string TotalCaption(Language language) {
    return result_texts::kTotal.In(language);
}

}  // namespace game::league::text
