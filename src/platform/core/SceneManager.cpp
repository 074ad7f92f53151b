/*
 * Turns a scene name into a pending request and later swaps the active scene for a newly built
 * one. The load calls only record the request in the engine, which holds one at a time;
 * FinishSceneLoad carries it out, destroying the old objects before the new scene's builder runs.
 * The caller shares the operation object and can poll it for the outcome.
 */
#include "platform/core/SceneManager.h"

#include <map>

#include "platform/core/EngineScenes.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace engine {
namespace {
// Builders are registered for the coming or running engine, which forgets them as it ends.
std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
}

std::shared_ptr<AsyncOperation> Request(const std::string& name, bool sameFrame) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!SceneManager::IsRegistered(name)) {
        Log::Error("Scene '" + name + "' could not be loaded: no such scene");
        op->failed = true;
        return op;
    }
    Engine& engine = Engine::Get();
    auto& pending = engine.scenes().pending;
    if (pending) pending->op->failed = true;  // a newer request replaces an unfinished one
    // Asked between frames, the request belongs to the coming frame.
    long long frame = engine.clock().frameCount + (engine.clock().inFrame ? 0 : 1);
    pending = Engine::Scenes::Pending{name, op, frame, sameFrame};
    return op;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    Builders()[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return Builders().count(name) > 0;
}
void SceneManager::ForgetAll() {
    Builders().clear();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Request(name, false);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadScene(const std::string& name) {
    return Request(name, true);
}

void SceneManager::ReloadActiveScene() {
    LoadScene(ActiveSceneName());
}

Scene* SceneManager::ActiveScene() {
    return Engine::Get().scenes().active.get();
}
std::string SceneManager::ActiveSceneName() {
    return Engine::Get().scenes().active->name();
}
Scene* SceneManager::KeepAliveScene() {
    return Engine::Get().scenes().keepAlive.get();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // A child is detached first, keeping its world placement, so that what moves is a root.
    if (object->transform().parent()) object->transform().SetParent(nullptr, true);
    object->MoveToScene(KeepAliveScene());
}

void Engine::FinishSceneLoad() {
    auto& pending = scenes_->pending;
    if (!pending) return;
    // An asynchronous load asked for in frame 10 waits until the count passes 10, so frame 11 is
    // the earliest; a LoadScene request skips this wait.
    if (!pending->sameFrame && clock_.frameCount <= pending->requestFrame) return;
    Scenes::Pending request = std::move(*pending);
    // Cleared before any teardown or building, so a load requested from there becomes a new
    // pending request instead of marking this one failed.
    pending.reset();

    for (auto& s : systems_) s->SceneUnloading(*scenes_->active);
    // RootObjects returns its own list, so the scene's list may change while the roots are
    // destroyed.
    for (GameObject* root : scenes_->active->RootObjects()) DestroyGameObjectNow(root);
    scenes_->active = std::make_unique<Scene>(request.name);
    request.op->progress = 0.9f;
    {
        ConstructionScope scope;
        scenes_->building = scenes_->active.get();
        Builders().at(request.name)();
        scenes_->building = nullptr;
    }
    request.op->progress = 1.0f;
    request.op->isDone = true;
    Log::Info("Scene loaded: " + request.name);
}

}  // namespace engine
