#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A scene owns its objects. Objects kept alive across loads live in the keep-alive scene.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    std::vector<GameObject*> RootObjects() const;
    std::vector<GameObject*> Objects() const;  // every object, parents before children
    // Object by path of names from a root ("Canvas/Pause/Button"); also finds inactive ones.
    GameObject* FindPath(std::string_view path) const;
    std::size_t objectCount() const { return objects_.size() - gaps_; }

  private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;
    void Add(std::unique_ptr<GameObject> go);
    // Takes an object out and leaves its slot empty: closing every gap at once moved the rest of
    // the list each time (a whole road segment or scene going made that quadratic). Gaps are
    // closed together once they are half the list.
    std::unique_ptr<GameObject> Take(GameObject* go);
    void Remove(GameObject* go) { Take(go).reset(); }  // frees it while its slot reads empty
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // in creation order; null = a gap
    std::size_t gaps_ = 0;
};

}  // namespace engine
