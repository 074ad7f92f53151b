/*
 * Keeps a scene's objects in an owning list where each object remembers its slot, so taking one
 * out needs no search. Emptied slots stay null until they are closed together, so a walk over the
 * list has to skip nulls. The depth-first listing and the path lookup both start from the roots,
 * in creation order.
 */
#include "platform/core/Scene.h"

#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

void Scene::Add(std::unique_ptr<GameObject> go) {
    go->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(go));
}

std::unique_ptr<GameObject> Scene::Take(GameObject* go) {
    std::size_t at = go->sceneIndex_;
    if (at >= objects_.size() || objects_[at].get() != go) return nullptr;
    std::unique_ptr<GameObject> taken = std::move(objects_[at]);
    // With 4 slots the third gap closes the list (3 * 2 > 4); the objects left then need new
    // indices.
    if (++gaps_ * 2 > objects_.size()) {
        std::erase(objects_, nullptr);
        gaps_ = 0;
        for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;
    }
    return taken;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : objects_)
        if (go && !go->transform().parent()) roots.push_back(go.get());
    return roots;
}

namespace {
void CollectDepthFirst(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform().children()) CollectDepthFirst(&child->gameObject(), out);
}
}  // namespace

std::vector<GameObject*> Scene::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (GameObject* root : RootObjects()) CollectDepthFirst(root, out);
    return out;
}

GameObject* Scene::FindPath(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : RootObjects()) {
        if (root->name != first) continue;
        if (slash == std::string_view::npos) return root;
        // Roots may share a name, so a failed search below one goes on to the next.
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace engine
