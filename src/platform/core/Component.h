#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <type_traits>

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
    Transform& transform() const { return *transform_; }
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
    // Lifecycle hooks. The engine walks only the components whose class overrides FixedUpdate,
    // Update or LateUpdate, so an override must not call the empty base version expecting it to
    // matter (it does nothing).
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

    // The per-frame hooks, as indices into the engine's walk lists.
    enum FrameHook : std::size_t { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kFrameHookCount };
    // Which per-frame hooks class T overrides, one bit per FrameHook. A hook that T merely inherits
    // from Component names Component's own member; anything else (an override, public or not, in T
    // or in a base between) counts as used.
    template <class T>
    static constexpr unsigned FrameHooksOf() {
        using Empty = void (Component::*)();
        unsigned hooks = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Empty>; })
            hooks |= 1u << kFixedUpdateHook;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Empty>; })
            hooks |= 1u << kUpdateHook;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Empty>; })
            hooks |= 1u << kLateUpdateHook;
        return hooks;
    }

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept here: asked for everywhere, every frame
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool queuedForAwake_ = false;
    unsigned frameHooks_ = (1u << kFrameHookCount) - 1;     // all, until AddComponent says otherwise
    std::array<std::size_t, kFrameHookCount> hookIndex_{};  // place in each walk list it is in
};

}  // namespace engine
