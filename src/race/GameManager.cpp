#include "race/GameManager.h"

namespace game {

// A second orchestrator in the same scene removes its own object and stops there: disabled, it
// never reaches Start, so it cannot begin a second race of its own before it is gone.
void GameManager::Awake() {
    if (!Claim(this)) SetEnabled(false);
}

}  // namespace game
