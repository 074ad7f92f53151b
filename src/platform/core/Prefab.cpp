/*
 * Runs a prefab's factory inside a construction scope and places the tree it returns; an empty
 * prefab, or a factory that returns null, gives null.
 */
#include "platform/core/Prefab.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
    ConstructionScope scope;
    GameObject* go = prefab ? prefab() : nullptr;
    if (!go) return nullptr;
    // Parented first, because the position and rotation set next are world values converted
    // through the parent.
    if (parent) go->transform().SetParent(parent, false);
    go->transform().SetPositionAndRotation(position, rotation);
    return go;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    ConstructionScope scope;
    GameObject* go = prefab ? prefab() : nullptr;
    if (go && parent) go->transform().SetParent(parent, false);
    return go;
}

}  // namespace engine
