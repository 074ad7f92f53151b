#include "race/GameManager.h"

namespace game {

// A second orchestrator in the same scene removes its own object.
void GameManager::Awake() {
    Claim(this);
}

}  // namespace game
