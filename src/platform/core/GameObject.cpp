/*
 * Creates objects and keeps their scene, active state and components consistent as the hierarchy
 * changes. The scene owns its objects, so a move hands ownership from one scene to the other,
 * while Attach and RefreshActiveInHierarchy pass components to the Engine, which runs their hooks.
 * The searches walk the pointer list that AllLoadedObjects gathers from the loaded scenes.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/EngineScenes.h"
#include "platform/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), scene_(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Get();
    Scene* scene = parent ? parent->gameObject().scene_ : engine.scenes().CreationScene();
    // The constructor is private, which rules out make_unique.
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* go = owned.get();
    scene->Add(std::move(owned));
    if (parent) go->transform_.SetParent(parent, false);
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The back pointers must be in place before Activate, which reads them and may run Awake at
    // once.
    c->gameObject_ = this;
    c->transform_ = &transform_;
    components_.push_back(std::move(component));
    // A remembered null for this component's type would otherwise hide it from GetComponent.
    ForgetLookups();
    Engine::Get().Activate(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Descendants depend on this object only through this value, so an unchanged one ends the
    // walk. Under an inactive parent, SetActive(true) changes activeSelf_ but runs no hooks.
    if (now == activeInHierarchy_) return;
    // Stored before the hooks and the children, since Activate and each child's refresh read it.
    activeInHierarchy_ = now;
    Engine& engine = Engine::Get();
    // By index: a hook may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (now)
            engine.Activate(c);
        else
            engine.Deactivate(c, true);
    }
    // A copy, because hooks run below may change the list of children.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::ParentChanged() {
    const Transform* parent = transform_.parent();
    // The scene changes first, so hooks run by the refresh already see the new one. An object left
    // without a parent stays in its scene.
    if (parent && parent->gameObject().scene_ != scene_) MoveToScene(parent->gameObject().scene_);
    RefreshActiveInHierarchy();
}

void GameObject::MoveToScene(Scene* target) {
    if (scene_ == target) return;
    // Ownership rests in the local pointer between the two lists, so the object is never freed on
    // the way.
    if (auto owned = scene_->Take(this)) target->Add(std::move(owned));
    scene_ = target;
    for (Transform* child : transform_.children()) child->gameObject().MoveToScene(target);
}

// Prepends each ancestor on the way up: C under B under A gives "A/B/C".
std::string GameObject::Path() const {
    std::string path = name;
    for (const Transform* p = transform_.parent(); p; p = p->parent())
        path = p->gameObject().name + "/" + path;
    return path;
}

std::vector<GameObject*> GameObject::AllLoadedObjects() {
    Engine::Scenes& s = Engine::Get().scenes();
    std::vector<GameObject*> out = s.active->Objects();
    for (GameObject* go : s.keepAlive->Objects()) out.push_back(go);
    // The scene being built may already be the active one, and its objects must not be listed
    // twice.
    if (s.building && s.building != s.active.get())
        for (GameObject* go : s.building->Objects()) out.push_back(go);
    return out;
}

GameObject* GameObject::Find(std::string_view nameOrPath, bool includeInactive) {
    for (GameObject* go : AllLoadedObjects()) {
        if ((!includeInactive && !go->activeInHierarchy_) || go->destroyRequested()) continue;
        if (go->name == nameOrPath) return go;
        // Paths are built only for queries with a slash, which spares plain name searches the
        // cost.
        if (nameOrPath.find('/') != std::string_view::npos) {
            std::string path = go->Path();
            if (path == nameOrPath) return go;
            // The character before the match must be a slash: "B/C" finds "A/B/C" but not
            // "A/XB/C".
            if (path.size() > nameOrPath.size() && path.ends_with(nameOrPath) &&
                path[path.size() - nameOrPath.size() - 1] == '/')
                return go;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    for (GameObject* go : AllLoadedObjects())
        if (go->activeInHierarchy_ && !go->destroyRequested() && go->tag == t) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (GameObject* go : AllLoadedObjects())
        if (go->activeInHierarchy_ && !go->destroyRequested() && go->tag == t) out.push_back(go);
    return out;
}

}  // namespace engine
