#include "app/StartScenes.h"

#include "app/CheckScene.h"
#include "data/DATA.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace app {

void RegisterStartScenes() {
    RegisterCheckScene();
    // Until the menu registers itself, its scene only brings the game data every later scene reads.
    if (!engine::SceneManager::IsRegistered("MainMenu"))
        engine::SceneManager::Register("MainMenu", [] {
            if (!game::DATA::I()) engine::GameObject::Create("DATA")->AddComponent<game::DATA>();
        });
}

}  // namespace app
