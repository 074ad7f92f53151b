/*
 * Passes each requested menu sound to the matching method of the SesMainMenu player and keeps a
 * record of the requests.
 */
#include "garage/MenuSound.h"

#include "menu/SesMainMenu.h"

namespace game {

namespace {
MenuSoundRecord record;
}

void PlayMenuSound(MenuSound sound) {
    // Recorded before the player is looked up, so a request counts even when there is no player
    // and nothing is heard.
    record.last = sound;
    ++record.count;
    SesMainMenu* player = SesMainMenu::Instance();
    if (!player) return;
    switch (sound) {
        case MenuSound::Refusal:
            player->NoTiklamaSesi();
            break;
        case MenuSound::Slide:
            player->KaymaSesi();
            break;
        case MenuSound::Purchase:
            player->SatinalmaSesi();
            break;
        case MenuSound::Upgrade:
            player->UpgradeSesi();
            break;
        case MenuSound::Gold:
            player->GoldSesi();
            break;
        case MenuSound::Gift:
            player->StarSesi();
            break;
    }
}

const MenuSoundRecord& LastMenuSound() {
    return record;
}

}  // namespace game
