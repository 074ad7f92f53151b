#pragma once
#include <random>
#include <vector>

#include "platform/math/ResponseCurve.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderable.h"

namespace engine {

// A colour at a point of a particle's life (0 born … 1 gone).
struct ColorKey {
    float time = 0;
    Vec4 color{1.0f};
};
// Linear blend between the keys, holding the end colours; white without keys.
Vec4 EvaluateGradient(const std::vector<ColorKey>& keys, float t);

// Camera-facing particles (smoke, sparks, flames, fireworks). Emit(n) starts particles at the
// object's position heading along its forward axis within `spreadAngle`; they move in world space
// (or with the object when `worldSpace` is off), grow and change colour over their life. The total
// of live particles across emitters stays under the quality level's budget.
class ParticleEmitter : public Renderable {
  public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
    };

    float lifetimeMin = 0.6f, lifetimeMax = 1.2f;  // seconds
    float speedMin = 1.0f, speedMax = 3.0f;        // metres per second
    float spreadAngle = 25.0f;                     // cone half-angle in degrees (180: every way)
    float startSizeMin = 0.3f, startSizeMax = 0.5f;
    ResponseCurve sizeOverLife;  // multiplier by life fraction; none: constant
    Vec4 startColor{1.0f};
    std::vector<ColorKey> colorOverLife;  // times startColor
    float startRadius = 0.0f;             // particles start anywhere within this sphere
    Vec3 gravity{0.0f};                   // world acceleration
    float drag = 0.0f;                    // fraction of speed lost per second
    float emissionRate = 0.0f;            // particles per second while `emitting`
    bool emitting = true;
    int maxParticles = 500;
    bool worldSpace = true;
    bool additive = false;  // glowing (sparks, flames) instead of blended (smoke)
    // Above 0, particles stretch along their motion into streaks (sparks): the length grows by
    // this many seconds of travel.
    float velocityStretch = 0.0f;
    std::uint32_t seed = 12345;

    void Emit(int count);
    // Particles that start at a world position (sparks at a contact point).
    void EmitAt(const Vec3& position, int count);
    void Clear() { particles_.clear(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances by `dt` seconds (Update does this with the frame time).
    void Simulate(float dt);

    Material& material();
    void Collect(std::vector<DrawItem>& out, const ViewInfo& view) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    float Random(float lo, float hi);
    Vec3 RandomDirection();

    std::vector<Particle> particles_;
    std::vector<std::size_t> order_;  // drawing order, reused
    std::mt19937 rng_;
    bool seeded_ = false;
    float emitDebt_ = 0.0f;
    MaterialPtr material_;
    Mesh mesh_;
};

}  // namespace engine
