#pragma once
#include <cstddef>
#include <string>

#include "platform/core/Object.h"
#include "platform/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
struct Collision;  // physics/Contacts.h
class Collider;    // physics/Collider.h

// Behaviour attached to a game object. The engine calls the hooks below; see the frame order in
// Engine.h. Hooks run only while the component is enabled and its object is active in the hierarchy.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;  // defined in GameObject.h

    // Starts a timed routine owned by this component. It runs at once up to its first wait and
    // ends when this component's object is deactivated or destroyed (or the component destroyed).
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

  protected:
    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  public:
    // Contact hooks, called after the physics step on both objects' components.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

  private:
    friend class GameObject;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool queuedForAwake_ = false;
    std::size_t registryIndex_ = 0;
};

}  // namespace engine
