/*
 * Holds placements in a tree and works out world values from the local ones on demand. A change of
 * placement or parent ends in Touch, which takes a new number from one global counter and gives it
 * to the transform and its descendants as their version. A cached world value remembers the
 * version it was made at and is rebuilt when that differs, so a setter that skipped Touch would
 * leave stale values behind. World setters convert through the parent and store local values.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace engine {
namespace {
// Shared by all transforms, so two separate changes never get the same number.
unsigned long long g_versionCounter = 0;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const Quat& q) {
    // Normalised on each write: the matrix conversion expects a unit quaternion, and rounding from
    // repeated products would otherwise build up.
    localRotation_ = glm::normalize(q);
    Touch();
}
void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touch();
}
Vec3 Transform::localEulerAngles() const {
    return math::EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vec3& d) {
    SetLocalRotation(math::Euler(d));
}

void Transform::RefreshWorldMatrix() const {
    // A new transform has version 0 and its caches kUnknown, so the first read computes. A change
    // in an ancestor also alters this version, so the test here is enough.
    if (worldMatrixVersion_ == version_) return;
    // Scale applies first, then rotation, then translation: unrotated, with scale 2 and position
    // (10, 0, 0), the point (1, 0, 0) becomes (12, 0, 0).
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    if (parent_) {
        parent_->RefreshWorldMatrix();
        worldMatrix_ = parent_->worldMatrix_ * local;
    } else {
        worldMatrix_ = local;
    }
    worldMatrixVersion_ = version_;
}

void Transform::RefreshWorldRotation() const {
    if (worldRotationVersion_ == version_) return;
    if (parent_) {
        parent_->RefreshWorldRotation();
        // Built from the quaternions and not taken from the matrix, whose axes also carry scale
        // and, under unevenly scaled parents, shear.
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        worldRotation_ = localRotation_;
    }
    worldRotationVersion_ = version_;
}

Mat4 Transform::localToWorldMatrix() const {
    RefreshWorldMatrix();
    return worldMatrix_;
}
Mat4 Transform::worldToLocalMatrix() const {
    RefreshWorldMatrix();
    // The inverse has a version of its own, so the inversion runs only for transforms asked for
    // it, at most once per version.
    if (worldInverseVersion_ != version_) {
        worldInverse_ = glm::inverse(worldMatrix_);
        worldInverseVersion_ = version_;
    }
    return worldInverse_;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    if (worldPositionVersion_ != version_) {
        // Only the parent's matrix is needed, so reading a position does not build this
        // transform's own.
        parent_->RefreshWorldMatrix();
        worldPosition_ = Vec3(parent_->worldMatrix_ * Vec4(localPosition_, 1.0f));
        worldPositionVersion_ = version_;
    }
    return worldPosition_;
}
Quat Transform::rotation() const {
    RefreshWorldRotation();
    return worldRotation_;
}
Vec3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores the rotations between levels, so it is only
    // approximate below a rotated, unevenly scaled parent.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::LocalPositionFor(const Vec3& world) const {
    return parent_ ? parent_->InverseTransformPoint(world) : world;
}
Quat Transform::LocalRotationFor(const Quat& world) const {
    // Solves world = parent * local for the local rotation.
    return parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(LocalPositionFor(p));
}
void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(LocalRotationFor(q));
}
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    // Both come from the parent alone, so one change (one hand-down of the version) covers the two.
    localPosition_ = LocalPositionFor(p);
    localRotation_ = glm::normalize(LocalRotationFor(q));
    Touch();
}
void Transform::SetPositionAndRotationTurned(const Vec3& p, const Quat& q, const Quat& turn) {
    localPosition_ = LocalPositionFor(p);
    // The inner normalize matches what SetPositionAndRotation would have stored before the turn,
    // which keeps the result equal to that of the two calls.
    localRotation_ = glm::normalize(glm::normalize(LocalRotationFor(q)) * turn);
    Touch();
}
Vec3 Transform::eulerAngles() const {
    return math::EulerAngles(rotation());
}
void Transform::SetEulerAngles(const Vec3& d) {
    SetRotation(math::Euler(d));
}

Vec3 Transform::forward() const {
    return rotation() * math::kForward;
}
Vec3 Transform::right() const {
    return rotation() * math::kRight;
}
Vec3 Transform::up() const {
    return rotation() * math::kUp;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}
Vec3 Transform::TransformDirection(const Vec3& local) const {
    return rotation() * local;
}
Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(rotation()) * world;
}
Vec3 Transform::TransformVector(const Vec3& local) const {
    // With w = 0 the translation drops out; the w = 1 in TransformPoint keeps it.
    return Vec3(localToWorldMatrix() * Vec4(local, 0.0f));
}

void Transform::Translate(const Vec3& delta, bool inWorldSpace) {
    // An own-space delta is turned but not scaled, so (0, 0, 2) moves 2 world units whatever the
    // scale.
    SetPosition(position() + (inWorldSpace ? delta : TransformDirection(delta)));
}
void Transform::Rotate(const Vec3& eulerDegrees, bool inWorldSpace) {
    Quat r = math::Euler(eulerDegrees);
    // A turn multiplied on the left is about the world axes, on the right about this transform's
    // own.
    if (inWorldSpace)
        SetRotation(r * rotation());
    else
        SetLocalRotation(localRotation_ * r);
}
void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    Vec3 dir = worldTarget - position();
    // A target at practically the same place gives no direction to look along, so the rotation
    // stays as it is.
    if (glm::length(dir) > 1e-6f) SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at the new parent itself, so a transform is also refused as its own parent.
    // A cycle would make the walks up the parents endless.
    for (Transform* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("Transform.SetParent: '" + owner_->name +
                       "' cannot become a child of its own descendant");
            return;
        }
    }
    // Read before parent_ changes, because these are worked out through the old parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) {
        // The Touch below follows the new parent and may not reach the old ancestors. They get the
        // number it is about to take, so both sides of the move carry the same one.
        for (Transform* t = parent_; t; t = t->parent_) t->treeVersion_ = g_versionCounter + 1;
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // World scale 6 under a parent scale of 2 gives local 3. An axis where the parent's scale
        // is 0 cannot be divided out and takes the world value.
        localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                           ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    // Done before the owner is told, so world values read from there on are worked out under the
    // new parent.
    Touch();
    owner_->ParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // An empty path gives this transform itself. Each level takes the first child with the name
    // and does not turn back to a namesake if the rest of the path fails below it.
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->owner_->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as a child of itself; a null ancestor gives false.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index counts among the other siblings: with 4 children, 3
    // or more puts this one last. No placement changes, so no version does either.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

unsigned long long Transform::changeCount() {
    return g_versionCounter;
}

void Transform::Touch() {
    // The newest change is the newest of the whole chain for every descendant: hand it down now,
    // so that reading a version (far more frequent than moving) never walks up the parents. The
    // ancestors' tree versions tell watchers that something below them moved.
    const unsigned long long v = ++g_versionCounter;
    SetVersionBelow(v);
    // Starts at this transform, so its own change counts in its tree version; descendants get a
    // new version but keep their tree version.
    for (Transform* t = this; t; t = t->parent_) t->treeVersion_ = v;
}

void Transform::SetVersionBelow(unsigned long long v) {
    version_ = v;
    for (Transform* child : children_) child->SetVersionBelow(v);
}

}  // namespace engine
