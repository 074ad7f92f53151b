#include "app/StartScenes.h"

#include "app/CheckScene.h"
#include "platform/core/SceneManager.h"

namespace app {

void RegisterStartScenes() {
    RegisterCheckScene();
    if (!engine::SceneManager::IsRegistered("MainMenu")) engine::SceneManager::Register("MainMenu", [] {});
}

}  // namespace app
