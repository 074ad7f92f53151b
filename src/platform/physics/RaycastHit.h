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

// One of several rays cast together (Physics::Raycast of a group), and what it found: each ray
// finds what it would alone, the group walks the broadphase once.
struct RayQuery {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, -1.0f, 0.0f};  // need not be normalised
    float maxDistance = 0.0f;
    int layerMask = -1;
    const Rigidbody* ignore = nullptr;
    bool found = false;
    RaycastHit hit;

    static RayQuery Along(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask = -1,
                          const Rigidbody* ignore = nullptr) {
        RayQuery ray;
        ray.origin = origin;
        ray.direction = direction;
        ray.maxDistance = maxDistance;
        ray.layerMask = layerMask;
        ray.ignore = ignore;
        return ray;
    }
};

}  // namespace engine
