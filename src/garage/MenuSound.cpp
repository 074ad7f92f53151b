#include "garage/MenuSound.h"

namespace game {

namespace {
MenuSoundRecord record;
}

void PlayMenuSound(MenuSound sound) {
    record.last = sound;
    ++record.count;
}

const MenuSoundRecord& LastMenuSound() {
    return record;
}

}  // namespace game
