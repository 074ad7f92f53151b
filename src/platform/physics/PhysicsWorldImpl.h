#pragma once
// Internal state of the physics world; only the physics folder includes this.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/physics/MeshContactAlgorithms.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SimulationWorld.h"

namespace engine {
class Collider;
class GameObject;
class PhysicsWorld;
class Rigidbody;
class Transform;
class WheelCollider;
}  // namespace engine

namespace engine::detail {

// Who sweeps the triangle meshes in the fast-body guard's sweep.
enum class MeshSweepBy { kOurs, kBullet };

// What a Bullet object's user index says its user pointer is.
enum OwnerKind : int { kOwnerBody = 1, kOwnerCollider = 2 };

struct BodyRecord;
struct PoseGroup;

struct ColliderRecord {
    Collider* collider = nullptr;
    std::uint64_t id = 0;
    BodyRecord* owner = nullptr;  // body it belongs to (as a compound child or a following trigger)
    bool attached = false;        // placed (static object, trigger object or compound child)
    bool trigger = false;         // as placed
    // A static collider or a trigger has its own Bullet object.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    unsigned long long poseVersion = ~0ull;
    Vec3 scale{1.0f};
    int layer = 0;
    PoseGroup* group = nullptr;  // while it has its own object
};

// The collider objects on the children of one transform (or on the transform itself when it has
// no parent): while neither anything below it nor it or an ancestor changes, none of their poses
// does, and a sync passes over them all at once.
struct PoseGroup {
    Ref<GameObject> parent;
    unsigned long long seenTree = ~0ull;     // the parent's tree version when last looked at
    unsigned long long seenVersion = ~0ull;  // and its version
    std::vector<ColliderRecord*> members;
};

struct BodyRecord {
    Rigidbody* rb = nullptr;
    std::uint64_t id = 0;
    std::vector<ColliderRecord*> colliders;  // non-trigger colliders of the compound
    std::vector<ColliderRecord*> shapeOf;    // compound child index -> collider
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::vector<btTransform> childPoses;  // relative to the object frame (not the centre of mass)
    // Each child's transform version and offset when its pose was last worked out: while neither
    // changes, the same pose would come out again.
    std::vector<unsigned long long> childSeenVersions;
    std::vector<Vec3> childSeenCenters;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;  // for a body with no colliders
    std::unique_ptr<btRigidBody> body;
    bool dirty = true;  // compound and mass must be rebuilt
    bool inWorld = false;
    bool kinematic = false;  // as placed
    int layer = 0;
    Vec3 com{0.0f};  // applied centre of mass (object frame)
    unsigned long long writtenVersion = ~0ull;
    // Kinematic moves waiting for the next step.
    bool hasTargetPosition = false, hasTargetRotation = false;
    Vec3 targetPosition{0.0f};
    Quat targetRotation{1, 0, 0, 0};
    // Velocities before the step, for impact speeds.
    Vec3 preVelocity{0.0f}, preAngularVelocity{0.0f}, preCom{0.0f};
    int wheelCount = 0;
};

// Which layers meet, and that bodies and their own triggers never do.
struct LayerFilter : public btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct ContactSide {
    Ref<GameObject> main;      // the body's object, or the collider's own
    Ref<GameObject> touching;  // the collider's object when it differs from main
    Ref<Collider> collider;
    Ref<Rigidbody> body;
};

struct PairState {
    bool touching = false;
    bool trigger = false;
    bool seen = false;
    Vec3 approachVelocity{0.0f};  // of B relative to A, before any impact was resolved
    ContactSide a, b;
};

// A ray cast with others near it (see RaycastGroup), and what it hit.
using GroupRay = RayQuery;

struct PhysicsWorldImpl {
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();

    // Bullet's default pools (4096 contact manifolds and pair algorithms, ~5 MB written at
    // creation) dwarf what a race holds at once; past the pool Bullet allocates from the heap.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        info.m_customCollisionAlgorithmMaxElementSize = bullet::MeshContactAlgorithms::kLargestAlgorithm;
        return info;
    }
    btDefaultCollisionConfiguration config{PoolSizes()};
    // Convex shapes against meshes (made before the dispatcher, so it outlives it).
    std::unique_ptr<bullet::MeshContactAlgorithms> meshContacts;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    bullet::SimulationWorld world{&dispatcher, &broadphase, &solver, &config};
    LayerFilter filter;

    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<WheelCollider*> wheels;
    std::vector<btCollisionObject*> movedBodies;  // bodies the last step moved, in world order
    bool assignmentDirty = false;
    std::uint64_t nextId = 1;

    std::array<std::string, 32> layerNames;
    std::array<std::uint32_t, 32> layerMasks;
    Vec3 gravity{0.0f, -9.81f, 0.0f};

    std::vector<std::unique_ptr<PoseGroup>> poseGroups;
    std::vector<ColliderRecord*> poseChecks;  // collider objects a sync looks at closely

    // Plain fields the game may change at any time, which every sync compares with what was
    // placed: each collider's isTrigger, and the layer of each collider object's game object
    // (a collider without an object of its own watches a layer that never changes). Kept side
    // by side so the comparisons run through one short array; made again after colliders are
    // placed or taken away.
    struct FieldWatch {
        const bool* isTrigger;
        const int* layer;
        ColliderRecord* rec;
        bool placedTrigger;
        int placedLayer;
    };
    std::vector<FieldWatch> watches;
    bool watchesStale = true;
    std::vector<ColliderRecord*> layerChanged;  // collider objects whose layer the last poll saw change
    void RefreshWatches();
    void PollFields();

    std::map<std::pair<std::uint64_t, std::uint64_t>, PairState> pairs;
    // Queries bring the world up to date at most once per frame or step unless something changed.
    long long querySyncFrame = -1;
    double querySyncFixedTime = -1;
    // Transform::changeCount() when the last sync ended: poses are checked only after it moves.
    unsigned long long syncedChanges = ~0ull;
    // Within a step, from its own sync until its wheels have cast: no game code runs meanwhile,
    // so no field, assignment or body the game sets can have changed since that sync.
    bool insideStep = false;

    // Registration and syncing (PhysicsWorld.cpp).
    static BodyRecord* FindOwner(const Transform& start);
    void Sync(bool forStep);
    void SyncInsideStep();
    void ResolveAssignment();
    void Attach(ColliderRecord& rec, BodyRecord* owner);
    void Detach(ColliderRecord& rec);
    void RebuildBody(BodyRecord& b);
    void AddToWorld(BodyRecord& b);
    void RemoveFromWorld(BodyRecord& b);
    void PlaceColliderObject(ColliderRecord& rec);
    void SyncColliderObject(ColliderRecord& rec, bool posesMoved);
    void SyncColliderObjects(bool posesMoved);
    void JoinPoseGroup(ColliderRecord& rec);
    static void LeavePoseGroup(ColliderRecord& rec);
    void SyncBody(BodyRecord& b, bool forStep, float dt, bool posesMoved);
    void UpdateChildPoses(BodyRecord& b);
    void DropPairs(std::uint64_t id);
    void ApplyBodyFilter(BodyRecord& b);
    void RefilterTriggersOf(const BodyRecord& b);
    int Group(int layer) const { return static_cast<int>(1u << (layer & 31)); }
    int Mask(int layer) const { return static_cast<int>(layerMasks[layer & 31]); }

    // Contacts (PhysicsContacts.cpp).
    void CapturePreStepVelocities();
    void ClampFastMotion();
    // How far along from `from` to `to` (0..1) a body's guard sphere gets before it moves into a
    // solid; nothing when nothing is in the way. Triangle meshes are swept by our own pass, or by
    // Bullet's to compare it with.
    std::optional<btScalar> SweepReach(const BodyRecord& b, const btTransform& from, const btTransform& to,
                                       MeshSweepBy meshes = MeshSweepBy::kOurs);
    void ScanAndDispatchContacts();

    // Queries (PhysicsQueries.cpp).
    void SyncForQuery();
    // Rays that lie close together (one body's wheels, an opponent's sensors), each given exactly what
    // PhysicsWorld::Raycast would give it, for one walk of the broadphase instead of one per ray.
    void RaycastGroup(GroupRay* const* rays, std::size_t count);
    std::vector<const btDbvtNode*> rayCandidates;  // broadphase leaves near a group
    std::vector<const btDbvtNode*> rayWalk;        // nodes still to look at while finding them
    std::vector<GroupRay*> queryGroup;             // a caller's group, by pointer

    // Wheels (PhysicsWorld.cpp): every ground ray first, then each wheel in its order.
    void SimulateWheels(PhysicsWorld& api, float dt);
    std::vector<GroupRay> wheelRays;
    std::vector<GroupRay*> wheelGroup;
};

// Pose of the collider's shape in world space (position includes `center`).
btTransform ColliderWorldPose(const Collider& c);
// Pose of a collider relative to a body's object frame (scale baked into the position).
btTransform ColliderPoseInBody(const Collider& c, const Rigidbody& rb);
ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex);
BodyRecord* BodyOf(const btCollisionObject* object);

}  // namespace engine::detail
