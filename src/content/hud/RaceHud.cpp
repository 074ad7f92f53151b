#include "content/hud/RaceHud.h"

#include "content/scenes/RaceSceneParts.h"
#include "platform/core/GameObject.h"
#include "race/TileStartFinish.h"

namespace content {

void AttachRaceHud(RaceScene& scene, const std::string& sceneName) {
    (void)sceneName;
    engine::GameObject* hud = engine::GameObject::Create("RaceHud");
    engine::GameObject* countdown = engine::GameObject::Create("Countdown", &hud->transform());
    scene.gantry->countDownItems.clear();
    for (const char* word : {"3", "2", "1", "GO"}) {
        engine::GameObject* item = engine::GameObject::Create(word, &countdown->transform());
        item->SetActive(false);
        scene.gantry->countDownItems.push_back(item);
    }
}

}  // namespace content
