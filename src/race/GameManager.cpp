#include "race/GameManager.h"

namespace game {

// A second orchestrator in the same scene removes its own object; the engine gives a component on
// a doomed object no Start, so the copy never begins a race of its own.
void GameManager::Awake() {
    Claim(this);
}

}  // namespace game
