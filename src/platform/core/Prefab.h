#pragma once
#include <functional>

#include "platform/math/Math.h"

namespace engine {

class GameObject;
class Transform;

// A prefab is a factory that builds a fresh object tree; Instantiate places a new copy.
using Prefab = std::function<GameObject*()>;

GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
// Under `parent`, keeping the prefab's local placement.
GameObject* Instantiate(const Prefab& prefab, Transform* parent);

}  // namespace engine
