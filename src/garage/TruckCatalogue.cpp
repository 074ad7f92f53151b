/*
 * Answers what each truck costs and what level its abilities have, from fixed price tables and the
 * stored preferences. Ability levels are reached through AbilityKey, so reads and writes agree on
 * the key.
 */
#include "garage/TruckCatalogue.h"

#include "data/PrefKeys.h"
#include "platform/prefs/Prefs.h"

namespace game {

using engine::Prefs;

int TruckPrice(int truck) {
    static constexpr int kPrices[kGarageTruckCount] = {0,     2000,  6000,  10000, 15000,
                                                       20000, 25000, 30000, 37500, 50000};
    // The range is tested before the table is read: truck 3 gives 10000, while -1 and 10 give 0.
    return truck >= 0 && truck < kGarageTruckCount ? kPrices[truck] : 0;
}

bool IsTruckOwned(int truck) {
    return Prefs::GetInt(keys::CarOwned(truck), 0) == 1;
}

std::string AbilityKey(Ability ability, int truck) {
    switch (ability) {
        case Ability::MaxSpeed:
            return keys::MaxSpeedLevel(truck);
        case Ability::Accel:
            return keys::AccelLevel(truck);
        case Ability::Stabil:
            return keys::StabilLevel(truck);
        case Ability::Nos:
            return keys::NosLevel(truck);
    }
    return keys::MaxSpeedLevel(truck);
}

int UpgradeUnitPrice(Ability ability) {
    switch (ability) {
        case Ability::MaxSpeed:
            return 300;
        case Ability::Accel:
            return 250;
        case Ability::Stabil:
        case Ability::Nos:
            return 200;
    }
    return 300;
}

int ShownAbilityLevel(Ability ability, int truck) {
    // With no stored value truck 2 reads as 3 here but as 2 in StoredAbilityLevel.
    return Prefs::GetInt(AbilityKey(ability, truck), StartingLevel(truck));
}

int StoredAbilityLevel(Ability ability, int truck) {
    return Prefs::GetInt(AbilityKey(ability, truck), truck);
}

void WriteStartingLevelsOnce() {
    // The marker alone decides: once it exists nothing is written, otherwise all forty levels are
    // set whatever their keys hold.
    if (Prefs::HasKey(keys::kOneTimeRecord)) return;
    Prefs::SetInt(keys::kOneTimeRecord, 1);
    for (int n = 0; n < kGarageTruckCount; ++n)
        for (Ability a : kAbilities) Prefs::SetInt(AbilityKey(a, n), StartingLevel(n));
}

}  // namespace game
