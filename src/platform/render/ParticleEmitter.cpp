/*
 * Simulates particles on the CPU and rebuilds them as camera-facing quads for each view. Update
 * drives Simulate, which moves and ages particles, removes the expired ones and then emits new
 * ones; Collect turns the survivors into a single mesh and draw item. Size and colour over life
 * are worked out only in Collect, from age divided by lifetime. With worldSpace off, particles are
 * stored in the object's frame and follow it, so Collect transforms them back.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"

namespace engine {

// Keys must be in ascending time. With keys at 0 and 0.5, t = 0.25 mixes them half and half; times
// outside the keys hold the nearest end's colour, and no keys give white.
Vec4 EvaluateGradient(const std::vector<ColorKey>& keys, float t) {
    if (keys.empty()) return Vec4(1.0f);
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return glm::mix(keys[i - 1].color, keys[i].color, f);
        }
    }
    return keys.back().color;
}

void ParticleEmitter::Awake() {
    // The mesh is refilled at each Collect, so its GPU buffers are kept and reused where the
    // contents fit.
    mesh_.SetDynamic(true);
}

Material& ParticleEmitter::material() {
    if (!material_) {
        material_ = Material::Create(Vec4(1.0f), Material::Mode::Transparent);
        material_->EnableKeyword("UNLIT");
        material_->EnableKeyword("ROUND");
        material_->cullBackFaces = false;
    }
    return *material_;
}

float ParticleEmitter::Random(float lo, float hi) {
    // Seeding waits for the first draw, so a seed assigned after construction still counts;
    // changing it later has no effect.
    if (!seeded_) {
        rng_.seed(seed);
        seeded_ = true;
    }
    // An empty range returns lo without advancing the generator.
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

Vec3 ParticleEmitter::RandomDirection() {
    // Uniform over the cap of the cone around +z.
    float cosMax = std::cos(math::Clamp(spreadAngle, 0.0f, 180.0f) * math::kDeg2Rad);
    // Equal steps in z cover equal areas of a sphere, so a uniform z spreads directions evenly. A
    // spread of 60 degrees draws z from 0.5 to 1, and 0 degrees always gives +z.
    float z = Random(cosMax, 1.0f);
    float a = Random(0.0f, 2.0f * math::kPi);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vec3(r * std::cos(a), r * std::sin(a), z);
}

void ParticleEmitter::Emit(int count) {
    EmitAt(transform().position(), count);
}

void ParticleEmitter::EmitAt(const Vec3& position, int count) {
    int room = maxParticles - particleCount();
    if (Engine* e = Engine::TryGet())
        if (Renderer* r = e->FindSystem<Renderer>())
            room = std::min(room, r->quality().particleBudget - r->liveParticles());
    // With maxParticles 100 and 90 alive, a request for 20 yields at most 10. Room can be
    // negative, in which case the loop does not run.
    count = std::min(count, room);
    const Quat rot = transform().rotation();
    const Vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        Particle p;
        Vec3 jitter(0.0f);
        if (startRadius > 0) {
            float z = Random(-1.0f, 1.0f), a = Random(0.0f, 2.0f * math::kPi);
            float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            // The cube root makes the offsets even through the ball's volume; without it they
            // would crowd the centre. Half of them land beyond about 0.79 of the radius.
            jitter = Vec3(r * std::cos(a), r * std::sin(a), z) * std::cbrt(Random(0.0f, 1.0f)) * startRadius;
        }
        p.position = position + jitter;
        p.velocity = rot * RandomDirection() * Random(speedMin, speedMax);
        if (!worldSpace) {
            // Kept relative to the object: store the offset in its local frame.
            p.position = glm::inverse(rot) * (p.position - origin);
            p.velocity = glm::inverse(rot) * p.velocity;
        }
        p.age = 0;
        // A lifetime above zero is needed because Collect divides the age by it.
        p.lifetime = std::max(Random(lifetimeMin, lifetimeMax), 1e-3f);
        p.size = Random(startSizeMin, startSizeMax);
        p.rotation = Random(0.0f, 2.0f * math::kPi);
        particles_.push_back(p);
    }
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        // The factor stops at zero so that strong drag cannot reverse the motion: drag 3 over 0.5
        // s would otherwise give -0.5.
        if (drag > 0) p.velocity *= std::max(0.0f, 1.0f - drag * dt);
        p.position += p.velocity * dt;
    }
    // Expired particles go before new ones are emitted, which frees their room under maxParticles
    // in the same step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (emitting && emissionRate > 0) {
        // Fractions carry over between frames: a rate of 50 at 0.016 s adds 0.8, so the first
        // frame emits none and the second reaches 1.6, emits one and keeps 0.6. Particles refused
        // for lack of room are not owed later.
        emitDebt_ += emissionRate * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        if (n > 0) Emit(n);
    }
}

void ParticleEmitter::Update() {
    Simulate(Time::deltaTime());
}

// The item points at this emitter's own mesh and material, so the emitter must outlive the draw,
// and the next Collect overwrites the contents.
void ParticleEmitter::Collect(std::vector<DrawItem>& out, const ViewInfo& view) {
    if (particles_.empty()) return;
    Material& mat = material();
    // Set on each call, so additive can be switched while the emitter runs.
    if (additive)
        mat.EnableKeyword("ADDITIVE");
    else
        mat.DisableKeyword("ADDITIVE");
    mesh_.vertices.clear();
    mesh_.indices.clear();
    const Quat rot = transform().rotation();
    const Vec3 origin = transform().position();
    Vec3 normal = -view.forward;
    // Blended particles draw far to near; glowing ones add up in any order.
    order_.resize(particles_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    if (!additive) {
        auto depth = [&](const Particle& p) {
            Vec3 pos = worldSpace ? p.position : origin + rot * p.position;
            return glm::dot(pos - view.position, view.forward);
        };
        // Sorts indices instead of particles, leaving the particles' own order alone.
        std::sort(order_.begin(), order_.end(),
                  [&](std::size_t a, std::size_t b) { return depth(particles_[a]) > depth(particles_[b]); });
    }
    for (std::size_t index : order_) {
        const Particle& p = particles_[index];
        float t = p.age / p.lifetime;
        float size = p.size * (sizeOverLife.empty() ? 1.0f : sizeOverLife.Evaluate(t));
        Vec4 color = startColor * EvaluateGradient(colorOverLife, t);
        Vec3 pos = worldSpace ? p.position : origin + rot * p.position;
        // The two half-axes are the camera's right and up turned by the particle's rotation, each
        // half the size long.
        float c = std::cos(p.rotation) * size * 0.5f, s = std::sin(p.rotation) * size * 0.5f;
        Vec3 ax = view.right * c + view.up * s, ay = -view.right * s + view.up * c;
        if (velocityStretch > 0) {
            // Long axis along the motion as seen on screen, short axis across it.
            Vec3 v = worldSpace ? p.velocity : rot * p.velocity;
            Vec3 onScreen = v - view.forward * glm::dot(v, view.forward);
            float speed = glm::length(onScreen);
            // Motion straight towards or away from the camera has no direction on screen, so the
            // quad stays an unstretched square.
            if (speed > 1e-4f) {
                Vec3 along = onScreen / speed;
                // With size 0.2, speed 10 and stretch 0.05 the half length is 0.1 + 0.25 = 0.35.
                // Moving the centre back 0.25 puts the front edge 0.1 ahead of the particle and
                // the tail 0.6 behind.
                ay = along * (size * 0.5f + speed * velocityStretch * 0.5f);
                ax = glm::cross(view.forward, along) * (size * 0.5f);
                pos -= along * (speed * velocityStretch * 0.5f);  // the head stays at the particle
            }
        }
        auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
        mesh_.vertices.push_back({pos - ax - ay, normal, color, {0, 0}});
        mesh_.vertices.push_back({pos + ax - ay, normal, color, {1, 0}});
        mesh_.vertices.push_back({pos + ax + ay, normal, color, {1, 1}});
        mesh_.vertices.push_back({pos - ax + ay, normal, color, {0, 1}});
        mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Must come before bounds() is read below, since it measures the new corners. They are already
    // in world space, so the bounds need no transform.
    mesh_.MarkChanged();
    DrawItem item;
    item.mesh = &mesh_;
    item.material = &mat;
    item.worldBounds = mesh_.bounds();
    item.castShadows = false;
    out.push_back(item);
}

}  // namespace engine
