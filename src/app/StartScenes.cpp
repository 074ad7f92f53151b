#include "app/StartScenes.h"

#include "platform/core/SceneManager.h"

namespace app {

void RegisterStartScenes() {
    if (!engine::SceneManager::IsRegistered("MainMenu")) engine::SceneManager::Register("MainMenu", [] {});
}

}  // namespace app
