#pragma once
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One point where two colliders touch, seen from the object that receives the callback.
struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};  // points from the other collider toward this one
    float separation = 0.0f;        // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision callback learns about the other side of the contact.
struct Collision {
    // The other body's object when it has a Rigidbody (where its tag lives), else the other
    // collider's own object.
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;    // the other collider that touched first
    Rigidbody* rigidbody = nullptr;  // the other body, null for static colliders
    // Velocity of the other side relative to this one at the first contact, taken before the
    // impact was resolved (its length is the impact speed).
    Vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;

    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }
};

}  // namespace engine
