/*
 * Turns a career level number into the rules and texts of its race. The level's remainder by four
 * picks the mode, while its cycle of four picks the rival trucks and level / 4 picks the circuit
 * scene, so the same four races return with other trucks. The functions keep no changing state, so
 * they can be called in any order. Texts sit in constant tables keyed by objective id or indexed
 * by mode, with English first and then French, German, Indonesian, Portuguese, Russian, Spanish
 * and Turkish.
 */
#include "progression/CareerCatalogue.h"

#include <array>
#include <map>

#include "data/Localized.h"

namespace game::career {

namespace {

using engine::Language;

// The % operator keeps the sign of the value, so -1 % 4 is -1; adding the divisor gives 3, which
// can index a table. The divisor must be above zero.
int PositiveMod(int value, int divisor) {
    int r = value % divisor;
    return r < 0 ? r + divisor : r;
}

// Shared by modes 0 and 3, which both need a win within the time limit.
const Localized kObjectiveRaceFirstInTime{
    "Finish the race first before time runs out.",
    {"Terminez la course en premier avant la fin du temps.",
     "Beende das Rennen als Erster, bevor die Zeit abläuft.",
     "Selesaikan balapan lebih dulu sebelum waktu habis.", "Termine em primeiro antes que o tempo acabe.",
     "Финишируйте первым до окончания времени.", "Termina primero antes de que se acabe el tiempo.",
     "Zaman dolmadan yarışı birinci bitir."}};

// Built on the first call and kept until the program ends. The keys "career_0" to "career_3" must
// match what ObjectiveId builds; "league" and "offroad" do not come from a career level.
const std::map<std::string, Localized>& Objectives() {
    static const std::map<std::string, Localized> table{
        {"career_0", kObjectiveRaceFirstInTime},
        {"career_1",
         {"Reach the finish line before time runs out.",
          {"Atteignez la ligne d'arrivée avant la fin du temps.",
           "Erreiche das Ziel, bevor die Zeit abläuft.", "Capai garis akhir sebelum waktu habis.",
           "Alcance a linha de chegada antes que o tempo acabe.",
           "Доберитесь до финиша до окончания времени.", "Llega a la meta antes de que se acabe el tiempo.",
           "Zaman dolmadan bitiş çizgisine ulaş."}}},
        {"career_2",
         {"Finish the race first.",
          {"Terminez la course en première position.", "Beende das Rennen als Erster.",
           "Selesaikan balapan di posisi pertama.", "Termine a corrida em primeiro lugar.",
           "Финишируйте первым.", "Termina la carrera en primer lugar.", "Yarışı birinci bitir."}}},
        {"career_3", kObjectiveRaceFirstInTime},
        {"league",
         {"Finish the race to earn points.",
          {"Terminez la course pour gagner des points.", "Beende das Rennen, um Punkte zu verdienen.",
           "Selesaikan balapan untuk mendapatkan poin.", "Complete a corrida para ganhar pontos.",
           "Финишируйте, чтобы заработать очки.", "Termina la carrera para ganar puntos.",
           "Puan kazanmak için yarışı bitir."}}},
        {"offroad",
         {"Drive until you run out of gas",
          {"Conduisez jusqu'à ce que vous n'ayez plus d'essence.", "Fahre, bis dir der Sprit ausgeht.",
           "Berkendara sampai bensin habis.", "Dirija até acabar o combustível.",
           "Едьте, пока не закончится бензин.", "Conduce hasta que se acabe la gasolina.",
           "Benzin bitene kadar sür."}}},
    };
    return table;
}

// Indexed by mode 0..3.
const std::array<Localized, 4> kHeaders{{
    {"OFFROAD RACE",
     {"COURSE TOUT-TERRAIN", "OFFROAD-RENNEN", "BALAP OFFROAD", "CORRIDA OFFROAD", "ВНЕДОРОЖНЫЕ ГОНКИ",
      "CARRERA OFFROAD", "OFFROAD YARIŞI"}},
    {"OFFROAD RACE AGAINST TIME",
     {"COURSE TOUT-TERRAIN CONTRE LA MONTRE", "GELÄNDERENNEN GEGEN DIE ZEIT", "BALAP OFFROAD MELAWAN WAKTU",
      "CORRIDA OFFROAD CONTRA O TEMPO", "ВНЕДОРОЖНЫЕ ГОНКИ НА ВРЕМЯ", "CARRERA OFFROAD CONTRA EL TIEMPO",
      "ZAMANA KARŞI OFFROAD YARIŞI"}},
    {"MONSTER TRUCK RACE TRACK",
     {"COURSE DE CAMIONS MONSTRES SUR PISTE", "MONSTERTRUCK-RENNSTRECKE", "BALAP TRUK MONSTER DI SIRKUIT",
      "CORRIDA DE MONSTER TRUCK NA PISTA", "ГОНКА НА МОНСТР-ТРАКАХ", "CARRERA DE CAMIONES MONSTRUO EN PISTA",
      "CANAVAR KAMYON PİST YARIŞI"}},
    {"TRAFFIC RACE",
     {"COURSE DANS LE TRAFIC", "VERKEHRSRENNEN", "BALAP DI LALU LINTAS", "CORRIDA NO TRÂNSITO",
      "ГОРОДСКИЕ ГОНКИ", "CARRERA EN TRÁFICO", "TRAFİK YARIŞI"}},
}};

// Same order as Mode. The circuit line repeats numbers set in code: 3 laps from Laps, and 4 trucks
// as three opponents plus the player. Changing either rule means changing this line in all eight
// languages.
const std::array<Localized, 4> kInfoLines{{
    {"Defeat your arch rival in offroad racing within limited time.",
     {"Battez votre rival en course tout-terrain dans le temps imparti.",
      "Besiege deinen Rivalen im Offroad-Rennen innerhalb der vorgegebenen Zeit.",
      "Kalahkan rival utama Anda dalam balapan offroad dalam waktu yang terbatas.",
      "Derrote seu rival em uma corrida offroad dentro do tempo limitado.",
      "Победите своего главного соперника в гонке по бездорожью за ограниченное время.",
      "Derrota a tu rival en una carrera offroad en el tiempo límite.",
      "Sınırlı süre içinde rakibini mağlup et."}},
    {"Test your truck before next 3 challenging races and reach the finish line in limited time.",
     {"Testez votre camion avant les 3 prochaines courses difficiles et atteignez la ligne d’arrivée dans le "
      "temps imparti.",
      "Teste deinen Truck vor den nächsten 3 herausfordernden Rennen und erreiche das Ziel innerhalb der "
      "Zeit.",
      "Uji trukmu sebelum 3 balapan menantang berikutnya dan capai garis finis dalam waktu yang terbatas.",
      "Teste seu caminhão antes de 3 corridas desafiadoras e chegue à linha de chegada no tempo limite.",
      "Проверь свой грузовик перед тремя сложными гонками и доберись до финиша за отведённое время.",
      "Pon a prueba tu camión antes de 3 carreras desafiantes y llega a la meta en el tiempo límite.",
      "Zorlu 3 yarış öncesi kamyonunu test et ve sınırlı sürede bitiş çizgisine ulaş."}},
    {"Finish first in a 3-lap, 4-truck track race.",
     {"Terminez premier dans une course de 3 tours avec 4 camions.",
      "Beende als Erster ein 3-Runden-Rennen mit 4 Trucks.",
      "Selesaikan balapan 3 lap dengan 4 truk dan raih posisi pertama.",
      "Termine em primeiro em uma corrida de 3 voltas e 4 caminhões.",
      "Финишируйте первым в гонке на 3 круга с 4 грузовиками.",
      "Termina primero en una carrera de 3 vueltas y 4 camiones.",
      "4 kamyonlu, 3 turluk pist yarışında 1. olun."}},
    {"Race with 2 trucks in traffic. Finish the race first.",
     {"Courez avec 2 camions dans le trafic. Terminez premier.",
      "Fahre mit 2 Trucks im Verkehr. Beende das Rennen als Erster.",
      "Balapan dengan 2 truk di lalu lintas. Selesaikan balapan sebagai yang pertama.",
      "Corra com 2 caminhões no trânsito. Termine em primeiro.",
      "Соревнуйтесь с 2 грузовиками в потоке машин. Финишируйте первым.",
      "Compite con 2 camiones en tráfico. Termina primero.",
      "Trafikte 2 kamyonla yarış. Yarışı birinci bitir."}},
}};

}  // namespace

// Levels 1, 2, 3 and 4 give 1, 2, 3 and 0, so a cycle opens with the time trial and closes with
// the rival race.
int ModeOf(int level) {
    return PositiveMod(level, 4);
}

// Subtracting one first keeps level 4 in cycle 1 with levels 1 to 3; level 5 starts cycle 2.
int CycleOf(int level) {
    return (level - 1) / 4 + 1;
}

std::vector<int> OpponentTrucks(int level) {
    int count = 0;
    switch (ModeOf(level)) {
        case RivalRace:
            count = 1;
            break;
        case TimeTrial:
            count = 0;
            break;
        case CircuitRace:
            count = 3;
            break;
        case TrafficRace:
            count = 2;
            break;
    }
    std::vector<int> trucks;
    // Consecutive indices from the cycle number, wrapped to ten trucks: level 6, a circuit race in
    // cycle 2, gives 2, 3, 4, and level 34 in cycle 9 gives 9, 0, 1. With at most three rivals, no
    // truck appears twice.
    for (int k = 0; k < count; ++k) trucks.push_back(PositiveMod(CycleOf(level) + k, 10));
    return trucks;
}

std::string SceneName(int level) {
    int m = ModeOf(level);
    // The remainder here is 0, but the scene carries the number 4, so the general rule at the end
    // would give the wrong name.
    if (m == RivalRace) return "Level4";
    // Circuit levels come four apart, so level / 4 counts them: levels 2, 6, 10 and 14 give scenes
    // 1 to 4, and level 18 returns to the first.
    if (m == CircuitRace) return "Level2_" + std::to_string(PositiveMod(level / 4, 4) + 1);
    return "Level" + std::to_string(m);
}

bool HasTimeLimit(int level) {
    return ModeOf(level) != CircuitRace;
}

int Laps(int level) {
    return ModeOf(level) == CircuitRace ? 3 : 0;
}

std::string ObjectiveId(int level) {
    return "career_" + std::to_string(ModeOf(level));
}

bool IsPassed(int level, bool timeRanOut, int finalPosition) {
    // On a circuit the clock is ignored: level 2 with timeRanOut set and position 1 still passes.
    if (timeRanOut && HasTimeLimit(level)) return false;
    // Without rivals the position is not looked at, so a time trial such as level 5 passes on the
    // clock alone.
    if (!OpponentTrucks(level).empty() && finalPosition != 1) return false;
    return true;
}

std::string ObjectiveText(const std::string& objectiveId, engine::Language language) {
    const auto& table = Objectives();
    auto it = table.find(objectiveId);
    return it == table.end() ? std::string() : it->second.In(language);
}

std::string BriefingHeader(int mode, engine::Language language) {
    // The wrap comes before the cast, so a negative mode cannot turn into a huge index; -1 reads
    // entry 3.
    return kHeaders[static_cast<std::size_t>(PositiveMod(mode, 4))].In(language);
}

std::string BriefingInfo(int mode, engine::Language language) {
    return kInfoLines[static_cast<std::size_t>(PositiveMod(mode, 4))].In(language);
}

std::string BriefingPictureField(int mode) {
    // In Mode order, with the same names as CareerMenu's picture members.
    static const std::array<const char*, 4> fields{"offroadRaceSP", "offroadSP", "pistSP", "trafficSP"};
    return fields[static_cast<std::size_t>(PositiveMod(mode, 4))];
}

}  // namespace game::career
