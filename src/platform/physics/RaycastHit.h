#pragma once
#include <string>

#include "platform/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The nearest surface a ray met.
struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, or null

    GameObject* gameObject() const;  // the collider's object
    Transform* transform() const;    // the body's transform when there is a body, else the collider's
    const std::string& tag() const;  // the collider's object's tag
};

}  // namespace engine
