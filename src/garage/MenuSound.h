#pragma once

namespace game {

// The menu sounds the garage screens play, through the menu's sound player (the click comes
// with every button press, MenuButtonPress).
enum class MenuSound { Refusal, Slide, Purchase, Upgrade, Gold, Gift };

void PlayMenuSound(MenuSound sound);

// The last sound asked for and how many were asked for since start-up (for tests and scripts).
struct MenuSoundRecord {
    MenuSound last = MenuSound::Refusal;
    int count = 0;
};
const MenuSoundRecord& LastMenuSound();

}  // namespace game
