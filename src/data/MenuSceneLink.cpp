/*
 * Holds one link at a time: a new registration simply replaces the last.
 */
#include "data/MenuSceneLink.h"

namespace game {

void MenuSceneLink::Register(engine::Component* owner, MenuSceneLink* link) {
    owner_ = owner;
    link_ = link;
}

MenuSceneLink* MenuSceneLink::Current() {
    return owner_ ? link_ : nullptr;
}

}  // namespace game
