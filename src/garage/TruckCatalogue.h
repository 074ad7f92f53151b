#pragma once
#include <string>

namespace game {

// The ten trucks of the garage, by truck index 0-9: price, starting ability levels and
// ownership, and the four abilities every truck can raise.
inline constexpr int kGarageTruckCount = 10;
inline constexpr int kTopAbilityLevel = 10;

// The money a truck costs; 0 for the truck everyone starts with. Out-of-range indexes cost 0.
int TruckPrice(int truck);
// Each ability of a new truck starts at its index + 1, so the last truck starts at the top.
inline int StartingLevel(int truck) {
    return truck + 1;
}
// Whether the player owns the truck ("car" + n holds 1).
bool IsTruckOwned(int truck);

// The four abilities in screen order, numbered as the free-upgrade offer names them.
enum class Ability { MaxSpeed = 1, Accel = 2, Stabil = 3, Nos = 4 };
inline constexpr Ability kAbilities[] = {Ability::MaxSpeed, Ability::Accel, Ability::Stabil, Ability::Nos};

std::string AbilityKey(Ability ability, int truck);
// Price of the next level from level L is L times this.
int UpgradeUnitPrice(Ability ability);
// The level the garage screens show (an absent key reads as the starting level).
int ShownAbilityLevel(Ability ability, int truck);
// The level a purchase or a free upgrade raises (an absent key reads as the truck index, as the
// race reads it).
int StoredAbilityLevel(Ability ability, int truck);

// Writes every truck's starting levels the first time the garage opens after installation.
void WriteStartingLevelsOnce();

}  // namespace game
