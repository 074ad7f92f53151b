#pragma once
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a game object, relative to its parent.
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local placement (relative to the parent).
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    // Both at once: one change where SetLocalPosition and SetLocalRotation make two.
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);
    void SetLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    // World placement.
    Vec3 position() const;
    Quat rotation() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    // SetPositionAndRotation(p, q) followed by SetLocalRotation(localRotation() * turn), the same
    // values in one change.
    void SetPositionAndRotationTurned(const Vec3& p, const Quat& q, const Quat& turn);
    Vec3 eulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    Vec3 lossyScale() const;

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;  // rotation only
    Vec3 InverseTransformDirection(const Vec3& world) const;
    Vec3 TransformVector(const Vec3& local) const;  // rotation and scale

    void Translate(const Vec3& delta, bool inWorldSpace = false);
    void Rotate(const Vec3& eulerDegrees, bool inWorldSpace = false);
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = math::kUp);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world placement (recomputing the local one).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Finds a descendant by a path of names joined with "/" ("Body/Wheel0").
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    // Increases whenever this transform or an ancestor changes (lets systems skip unchanged work).
    unsigned long long version() const { return version_; }
    // Increases whenever any transform changes: unchanged since a system last looked, no
    // transform's version has moved either.
    static unsigned long long changeCount();
    // Increases whenever this transform or one below it changes, or one leaves it for another
    // parent: a system watching many transforms can pass over the parts where nothing moved.
    unsigned long long treeVersion() const { return treeVersion_; }

  private:
    friend class GameObject;
    friend class Engine;
    // Marks a change of this transform (its and its descendants' versions, its ancestors' tree
    // versions), after any change to the local placement or the parent.
    void Touch();
    Vec3 LocalPositionFor(const Vec3& world) const;
    Quat LocalRotationFor(const Quat& world) const;
    void SetVersionBelow(unsigned long long v);
    // Bring a cached world value up to date (ancestors first when theirs is out of date too).
    void RefreshWorldMatrix() const;
    void RefreshWorldRotation() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned long long treeVersion_ = 0;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    // The newest change to this transform or any ancestor (see Touch).
    unsigned long long version_ = 0;
    // The last world values handed out and the version each was made at: placements are read far
    // more often than transforms move. kUnknown is no version a transform ever has.
    static constexpr unsigned long long kUnknown = ~0ull;
    mutable Mat4 worldMatrix_{1.0f};
    mutable unsigned long long worldMatrixVersion_ = kUnknown;
    mutable Mat4 worldInverse_{1.0f};
    mutable unsigned long long worldInverseVersion_ = kUnknown;
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable unsigned long long worldRotationVersion_ = kUnknown;
    mutable Vec3 worldPosition_{0.0f};
    mutable unsigned long long worldPositionVersion_ = kUnknown;
};

}  // namespace engine
