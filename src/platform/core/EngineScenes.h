#pragma once
// Scene bookkeeping shared by Engine, SceneManager and GameObject (not for game code).
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace engine {

struct Engine::Scenes {
    std::unique_ptr<Scene> active = std::make_unique<Scene>("");
    std::unique_ptr<Scene> keepAlive = std::make_unique<Scene>("DontDestroyOnLoad");
    Scene* building = nullptr;  // the scene whose builder is running
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        long long requestFrame;
        bool sameFrame;
    };
    std::optional<Pending> pending;

    Scene* CreationScene() const { return building ? building : active.get(); }
};

}  // namespace engine
