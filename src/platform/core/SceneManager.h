#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Scene;

// Progress of an asynchronous scene load.
struct AsyncOperation {
    bool isDone = false;
    bool failed = false;  // the scene name is not registered
    float progress = 0;
    std::string sceneName;
};

// Scenes registered by name with a builder; loads replace the active scene on a later frame.
class SceneManager {
  public:
    using Builder = std::function<void()>;  // creates the scene's objects with GameObject::Create

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // Forgets every scene. The engine calls it as it ends, so the next one starts with only its own.
    static void ForgetAll();
    // Starts a load; the new scene replaces the old at the end of the next frame.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Replaces the active scene at the end of this frame.
    static std::shared_ptr<AsyncOperation> LoadScene(const std::string& name);
    static void ReloadActiveScene();
    static Scene* ActiveScene();
    static std::string ActiveSceneName();
    static Scene* KeepAliveScene();
    // Moves a root object (with its children) into the keep-alive scene.
    static void DontDestroyOnLoad(GameObject* object);

  private:
    friend class Engine;
    struct State;
};

}  // namespace engine
