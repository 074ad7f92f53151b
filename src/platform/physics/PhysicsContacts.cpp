// Contact bookkeeping: after each step, which pairs started or stopped touching, and the
// callbacks to both sides.
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

const std::string& Collision::tag() const {
    // Static because a reference is returned, which must outlive the call.
    static const std::string kNone;
    return gameObject ? gameObject->tag : kNone;
}

namespace detail {
namespace {

// Solid shapes count as touching a little before they overlap (Bullet rests them at about 0),
// triggers only once they overlap.
constexpr float kTouchDistance = 0.01f;

// One party of a pair: a body, or a collider with an object of its own. Both kinds draw ids from
// the same counter, so an id alone tells them apart.
struct Side {
    std::uint64_t id = 0;
    BodyRecord* body = nullptr;
    ColliderRecord* collider = nullptr;
    bool trigger = false;
};

// What one step found for a pair, with the lower id as a. Empty points also mean that the sides
// are not filled in yet.
struct StepPair {
    Side a, b;
    float minDistance = std::numeric_limits<float>::max();
    Vec3 relativeVelocity{0.0f};       // of b relative to a at the first point
    std::vector<ContactPoint> points;  // seen from a
};

struct Event {
    enum Type { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit } type;
    ContactSide a, b;
    Vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> points;
};

// The user index tells which record type the user pointer holds, so it is checked before the cast.
// A body leaves the collider null; the scan fills it in from the first contact point.
bool Identify(const btCollisionObject* o, Side& side) {
    if (o->getUserIndex() == kOwnerBody) {
        side.body = static_cast<BodyRecord*>(o->getUserPointer());
        side.id = side.body->id;
        return true;
    }
    if (o->getUserIndex() == kOwnerCollider) {
        side.collider = static_cast<ColliderRecord*>(o->getUserPointer());
        side.body = side.collider->owner;
        side.trigger = side.collider->trigger;
        side.id = side.collider->id;
        return true;
    }
    return false;
}

// Velocity of the body's material at p: linear plus angular cross arm. Spinning at 2 about Y, a
// point 3 along X from the centre adds (0, 0, -6). No body counts as standing still.
Vec3 PreStepVelocity(const BodyRecord* b, const Vec3& p) {
    if (!b) return Vec3(0.0f);
    return b->preVelocity + glm::cross(b->preAngularVelocity, p - b->preCom);
}

ContactSide MakeSide(const Side& s) {
    ContactSide out;
    Collider* c = s.collider ? s.collider->collider : nullptr;
    GameObject* main = s.body ? &s.body->rb->gameObject() : (c ? &c->gameObject() : nullptr);
    out.main = main;
    // Set only when the collider sits on another object than the body, so no object is called
    // twice.
    if (c && &c->gameObject() != main) out.touching = &c->gameObject();
    out.collider = c;
    out.body = s.body ? s.body->rb : nullptr;
    return out;
}

template <class F>
void ForEachReceiver(const ContactSide& side, F&& call) {
    for (GameObject* go : {side.main.get(), side.touching.get()}) {
        if (!go || !go->activeInHierarchy()) continue;
        const auto& comps = go->components();
        // Walked by index with the size read again each time, since a callback may add components.
        for (std::size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (c && !c->destroyRequested() && c->isActiveAndEnabled()) call(*c);
        }
    }
}

Collision MakeCollision(const ContactSide& other, const Vec3& relativeVelocity) {
    Collision col;
    col.gameObject = other.main.get();
    col.collider = other.collider.get();
    col.rigidbody = other.body.get();
    col.relativeVelocity = relativeVelocity;
    return col;
}

void Dispatch(const Event& e) {
    if (e.type == Event::TriggerEnter || e.type == Event::TriggerExit) {
        bool enter = e.type == Event::TriggerEnter;
        Collider* ca = e.a.collider.get();
        Collider* cb = e.b.collider.get();
        // Trigger callbacks take a reference to the other collider, so if either is gone neither
        // side is told.
        if (!ca || !cb) return;
        ForEachReceiver(e.a, [&](Component& c) { enter ? c.OnTriggerEnter(*cb) : c.OnTriggerExit(*cb); });
        ForEachReceiver(e.b, [&](Component& c) { enter ? c.OnTriggerEnter(*ca) : c.OnTriggerExit(*ca); });
        return;
    }
    bool enter = e.type == Event::CollisionEnter;
    Collision forA = MakeCollision(e.b, e.relativeVelocity);
    // The stored velocity is b's relative to a; seen from b it is the opposite.
    Collision forB = MakeCollision(e.a, -e.relativeVelocity);
    forA.contacts = e.points;
    // The points are stored from a's view, with normals toward a. Each copy is turned round so
    // that b too gets normals toward itself and its own collider as thisCollider.
    for (ContactPoint p : e.points) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
        forB.contacts.push_back(p);
    }
    ForEachReceiver(e.a, [&](Component& c) { enter ? c.OnCollisionEnter(forA) : c.OnCollisionExit(forA); });
    ForEachReceiver(e.b, [&](Component& c) { enter ? c.OnCollisionEnter(forB) : c.OnCollisionExit(forB); });
}

}  // namespace

// Must run before the simulation step, whose solver changes these velocities. The body's origin is
// its centre of mass, the point the spin is taken about.
void PhysicsWorldImpl::CapturePreStepVelocities() {
    for (auto& b : bodies) {
        if (!b->body) continue;
        b->preVelocity = bullet::ToGlm(b->body->getLinearVelocity());
        b->preAngularVelocity = bullet::ToGlm(b->body->getAngularVelocity());
        b->preCom = bullet::ToGlm(b->body->getWorldTransform().getOrigin());
    }
}

// Gathers this step's contacts by pair, compares them with the remembered pairs to find what began
// or ended, and only then calls the game.
void PhysicsWorldImpl::ScanAndDispatchContacts() {
    std::map<std::pair<std::uint64_t, std::uint64_t>, StepPair> now;
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        // Bullet can keep a manifold without points while the bounds overlap; skipping it lets the
        // pair count as gone.
        if (count == 0) continue;
        Side s0, s1;
        if (!Identify(m->getBody0(), s0) || !Identify(m->getBody1(), s1)) continue;
        // The lower id goes first, so a pair has the same key whichever way Bullet orders it: ids
        // 7 and 3 give (3, 7), with body1 as a.
        bool swapped = s1.id < s0.id;
        auto key = swapped ? std::make_pair(s1.id, s0.id) : std::make_pair(s0.id, s1.id);
        StepPair& sp = now[key];
        bool fresh = sp.points.empty();
        if (fresh) {
            sp.a = swapped ? s1 : s0;
            sp.b = swapped ? s0 : s1;
        }
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& cp = m->getContactPoint(j);
            // For a body the index picks the child shape, and so the collider, that was hit.
            ColliderRecord* c0 = ColliderOf(m->getBody0(), cp.m_index0);
            ColliderRecord* c1 = ColliderOf(m->getBody1(), cp.m_index1);
            ColliderRecord* ca = swapped ? c1 : c0;
            ColliderRecord* cb = swapped ? c0 : c1;
            Vec3 normal = bullet::ToGlm(cp.m_normalWorldOnB);  // from body1 toward body0
            if (swapped) normal = -normal;
            Vec3 point = bullet::ToGlm(cp.getPositionWorldOnB());
            // The first point alone decides the colliders and the velocity reported for the pair.
            if (sp.points.empty()) {
                if (ca) sp.a.collider = ca;
                if (cb) sp.b.collider = cb;
                sp.relativeVelocity = PreStepVelocity(sp.b.body, point) - PreStepVelocity(sp.a.body, point);
            }
            sp.minDistance = std::min(sp.minDistance, cp.getDistance());
            sp.points.push_back(
                {point, normal, cp.getDistance(), ca ? ca->collider : nullptr, cb ? cb->collider : nullptr});
        }
    }

    std::vector<Event> events;
    // Pairs still unmarked after the next loop have no contacts left and are ended below.
    for (auto& [key, st] : pairs) st.seen = false;
    for (auto& [key, sp] : now) {
        auto [it, inserted] = pairs.try_emplace(key);
        PairState& st = it->second;
        st.seen = true;
        if (inserted) {
            // Fixed when the pair is first seen, so its exit is of the same kind as its enter.
            st.trigger = sp.a.trigger || sp.b.trigger;
            st.approachVelocity = sp.relativeVelocity;
        }
        // A touching pair gets no further event until its contacts are gone, so small changes in
        // distance do not repeat the enter.
        if (st.touching) continue;
        // Keep the fastest approach seen while closing in: the solver slows bodies before the
        // shapes meet, and the impact speed is what callers want.
        if (glm::dot(sp.relativeVelocity, sp.relativeVelocity) >
            glm::dot(st.approachVelocity, st.approachVelocity))
            st.approachVelocity = sp.relativeVelocity;
        // At a distance of 0.005 a solid pair enters while a trigger pair waits until it is below
        // 0. A pair that vanishes while waiting reports nothing.
        if (sp.minDistance >= (st.trigger ? 0.0f : kTouchDistance)) continue;
        st.touching = true;
        // Kept in the pair's state because the exit event needs both sides when the scan no longer
        // finds them.
        st.a = MakeSide(sp.a);
        st.b = MakeSide(sp.b);
        Event e{st.trigger ? Event::TriggerEnter : Event::CollisionEnter, st.a, st.b, st.approachVelocity,
                std::move(sp.points)};
        events.push_back(std::move(e));
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        PairState& st = it->second;
        if (st.touching) {
            // Again b relative to a, but from the bodies' velocities now; a side without a body
            // counts as zero.
            Vec3 rel(0.0f);
            if (st.a.body && st.b.body)
                rel = st.b.body->velocity() - st.a.body->velocity();
            else if (st.b.body)
                rel = st.b.body->velocity();
            else if (st.a.body)
                rel = -st.a.body->velocity();
            events.push_back({st.trigger ? Event::TriggerExit : Event::CollisionExit, st.a, st.b, rel, {}});
        }
        it = pairs.erase(it);
    }
    // Callbacks come last because they may remove bodies or colliders, which erases entries from
    // pairs and would break the loops above. Enters are sent before exits.
    for (const Event& e : events) Dispatch(e);
}

}  // namespace detail
}  // namespace engine
