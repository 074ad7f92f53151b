#include "app/StartScenes.h"

#include "app/CheckScene.h"
#include "content/ui/GameDataObject.h"
#include "platform/core/SceneManager.h"

namespace app {

void RegisterStartScenes() {
    RegisterCheckScene();
    // Until the menu registers itself, its scene only brings the game data every later scene reads.
    if (!engine::SceneManager::IsRegistered("MainMenu"))
        engine::SceneManager::Register("MainMenu", [] { content::CreateGameDataObject(); });
}

}  // namespace app
