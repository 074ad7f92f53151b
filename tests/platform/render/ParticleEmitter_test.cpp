/*
 * Drives ParticleEmitter through its whole cycle: emitting by hand or by rate, ageing over
 * simulated time, and building the geometry to draw. Most tests set the ranges first and then call
 * Emit, since a particle's speed, size and lifetime are picked from them. Results are read from
 * the particle list, from the items Collect returns, or from a rendered pixel. Emitters share one
 * particle budget held by the renderer, so tests that fill it must clear it between cases.
 */
#include "platform/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include "platform/render/Renderer.h"
#include "support/RenderFixture.h"

namespace {

using engine::ParticleEmitter;
using engine::Vec3;
using engine::Vec4;
using testing_support::RenderTest;

class Particles : public RenderTest {
  protected:
    ParticleEmitter* AddEmitter(const Vec3& position = {0, 0, 0}) {
        auto* go = engine::GameObject::Create("Emitter");
        go->transform().SetPosition(position);
        return go->AddComponent<ParticleEmitter>();
    }
};

TEST_F(Particles, LiveForTheirLifetimeThenGo) {
    auto* e = AddEmitter();
    e->lifetimeMin = 0.5f;
    e->lifetimeMax = 1.0f;
    e->Emit(50);
    EXPECT_EQ(e->particleCount(), 50);
    // The waits add up to 0.45, 0.75 and 1.05 s: before the shortest lifetime, between the two
    // limits, and past the longest. The middle check passes only if lifetimes really vary.
    Seconds(0.45);
    EXPECT_EQ(e->particleCount(), 50);
    Seconds(0.3);
    EXPECT_GT(e->particleCount(), 0);
    EXPECT_LT(e->particleCount(), 50);
    Seconds(0.3);
    EXPECT_EQ(e->particleCount(), 0);
}

TEST_F(Particles, HeadAlongTheObjectsForwardWithinTheSpread) {
    struct Case {
        float spread;
        Vec3 forward;
    };
    for (const Case& c : {Case{0, {1, 0, 0}}, Case{30, {0, 1, 0}}, Case{90, {0, 0, 1}}}) {
        SCOPED_TRACE(c.spread);
        auto* e = AddEmitter();
        // The direction comes from the object's rotation, so it has to be turned before Emit.
        e->transform().SetRotation(engine::math::LookRotation(c.forward));
        e->spreadAngle = c.spread;
        e->speedMin = 2;
        e->speedMax = 4;
        e->Emit(200);
        ASSERT_EQ(e->particleCount(), 200);
        float widest = 0;
        for (const auto& p : e->particles()) {
            float speed = glm::length(p.velocity);
            EXPECT_GE(speed, 2 - 1e-4f);
            EXPECT_LE(speed, 4 + 1e-4f);
            widest = std::max(widest, engine::math::Angle(c.forward, p.velocity));
        }
        // The spread is measured in degrees from the axis, not across the whole cone. For 30 the
        // widest of the 200 must lie between 21 and 30.5.
        EXPECT_LE(widest, c.spread + 0.5f);
        if (c.spread > 0) {
            EXPECT_GT(widest, c.spread * 0.7f);  // the cone is used, not just its axis
        }
        e->Clear();  // leave the budget to the next case
    }
}

TEST_F(Particles, SameSeedSameParticles) {
    auto run = [&](std::uint32_t seed) {
        auto* e = AddEmitter();
        // The seed must be set before Emit draws from it. Each run adds a new emitter beside the
        // earlier ones, so equal results also show that emitters do not disturb each other's
        // random numbers.
        e->seed = seed;
        e->spreadAngle = 180;
        e->gravity = {0, -9.81f, 0};
        e->Emit(20);
        Frames(10);
        std::vector<Vec3> out;
        for (const auto& p : e->particles()) out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST_F(Particles, StayInWorldSpaceOrFollowTheirObject) {
    for (bool world : {true, false}) {
        SCOPED_TRACE(world);
        auto* e = AddEmitter();
        e->worldSpace = world;
        e->speedMin = e->speedMax = 0;
        e->Emit(1);
        // Moved after emitting and with no frame run: a world-space particle stays at x = 0, a
        // local one is carried along to x = 10.
        e->transform().SetPosition({10, 0, 0});
        std::vector<engine::DrawItem> items;
        e->Collect(items, {});
        ASSERT_EQ(items.size(), 1u);
        EXPECT_NEAR(items[0].worldBounds.center().x, world ? 0.0f : 10.0f, 1e-4f);
    }
}

TEST_F(Particles, GrowAndChangeColourOverTheirLife) {
    auto* e = AddEmitter();
    e->lifetimeMin = e->lifetimeMax = 1.0f;
    e->speedMin = e->speedMax = 0;
    e->startSizeMin = e->startSizeMax = 1.0f;
    // The curve runs from 1 at birth to 3 at death, so at half life the size is 2 and opposite
    // corners of the quad are 2 * sqrt(2) apart.
    e->sizeOverLife = engine::ResponseCurve::Linear(0, 1, 1, 3);
    e->colorOverLife = {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}};
    e->Emit(1);
    Seconds(0.5);
    std::vector<engine::DrawItem> items;
    e->Collect(items, {});
    ASSERT_EQ(items.size(), 1u);
    const engine::Mesh& m = *items[0].mesh;
    ASSERT_EQ(m.vertices.size(), 4u);
    // Half way: twice the size, half way to transparent red.
    EXPECT_NEAR(glm::distance(m.vertices[0].position, m.vertices[2].position), 2.0f * std::sqrt(2.0f), 0.1f);
    EXPECT_NEAR(m.vertices[0].color.y, 0.5f, 0.03f);
    EXPECT_NEAR(m.vertices[0].color.w, 0.5f, 0.03f);
    // An empty gradient means white, and a time past the last key holds that key's colour.
    EXPECT_EQ(engine::EvaluateGradient({}, 0.3f), Vec4(1.0f));
    EXPECT_EQ(engine::EvaluateGradient(e->colorOverLife, 2.0f), Vec4(1, 0, 0, 0));
}

TEST_F(Particles, StreaksStretchAlongTheirMotion) {
    auto* e = AddEmitter();
    e->transform().SetRotation(engine::math::LookRotation({1, 0, 0}));  // flying right
    e->spreadAngle = 0;
    e->speedMin = e->speedMax = 10;
    e->startSizeMin = e->startSizeMax = 0.1f;
    e->velocityStretch = 0.05f;
    e->Emit(1);
    std::vector<engine::DrawItem> items;
    e->Collect(items, {});  // seen along +z with x to the right
    ASSERT_EQ(items.size(), 1u);
    Vec3 size = items[0].worldBounds.size();
    // Length is the size plus speed times stretch: 0.1 + 10 * 0.05 = 0.6. The front edge stays
    // half a size ahead of the particle, at 0.05, so the back edge lies at -0.55.
    EXPECT_NEAR(size.x, 0.1f + 10 * 0.05f, 1e-3f);  // the streak runs along x
    EXPECT_NEAR(size.y, 0.1f, 1e-3f);
    EXPECT_NEAR(items[0].worldBounds.max.x, 0.05f, 1e-3f);  // trailing behind the spark
}

TEST_F(Particles, KeepUnderTheQualityBudgetAcrossEmitters) {
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        renderer().SetQualityLevel(level);
        int budget = renderer().quality().particleBudget;
        auto* a = AddEmitter();
        auto* b = AddEmitter();
        // Each emitter's own cap is lifted out of the way so that the shared budget is what stops
        // b: it asks for 100 and gets the 10 that a left.
        a->maxParticles = b->maxParticles = 100000;
        a->Emit(budget - 10);
        b->Emit(100);
        EXPECT_EQ(a->particleCount(), budget - 10);
        EXPECT_EQ(b->particleCount(), 10);
        EXPECT_EQ(renderer().liveParticles(), budget);
        a->Clear();
        b->Clear();
    }
    // With the budget free again, the emitter's own cap is the one that cuts 50 down to 5.
    auto* c = AddEmitter();
    c->maxParticles = 5;
    c->Emit(50);
    EXPECT_EQ(c->particleCount(), 5);
}

TEST_F(Particles, EmissionRateAddsParticlesWhileEmitting) {
    auto* e = AddEmitter();
    e->emissionRate = 30;
    // Lifetimes outlast the two seconds of the test, so the count shows only what was added: 30 in
    // the first second, none once emitting is off.
    e->lifetimeMin = e->lifetimeMax = 10;
    Seconds(1.0);
    EXPECT_NEAR(e->particleCount(), 30, 1);
    e->emitting = false;
    Seconds(1.0);
    EXPECT_NEAR(e->particleCount(), 30, 1);
}

TEST_F(Particles, AdditiveParticlesBrightenWhatIsBehind) {
    AddCamera({0, 0, 0}, {0.2f, 0.2f, 0.2f, 1});
    auto* e = AddEmitter({0, 0, 5});
    e->speedMin = e->speedMax = 0;
    e->startSizeMin = e->startSizeMax = 2;
    e->startColor = {1, 0.5f, 0, 1};
    e->additive = true;
    e->Emit(1);
    Vec4 c = Shot().At(kWidth / 2, kHeight / 2);
    // Light is added to the 0.2 background: red saturates, green gives 0.2 + 0.5 = 0.7 and blue
    // stays 0.2. Ordinary blending at full alpha would have replaced the blue with 0.
    EXPECT_GT(c.x, 0.9f);
    EXPECT_NEAR(c.y, 0.7f, 0.05f);
    EXPECT_NEAR(c.z, 0.2f, 0.02f);  // nothing taken away
}

}  // namespace
