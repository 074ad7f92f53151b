/*
 * Casts seeded random downward rays at a box one unit thick and up to 8000 wide, counting those
 * that miss it or report its top more than a thousandth off.
 */
#include <gtest/gtest.h>

#include <random>

#include "support/PhysicsFixture.h"

using namespace engine;
using testing_support::PhysicsTest;

// A ground made of one very large box must not let rays slip through it.
TEST_F(PhysicsTest, RaysStraightDownNeverMissAVeryLargeBox) {
    for (float size : {200.0f, 2000.0f, 8000.0f}) {
        auto* go = GameObject::Create("Floor");
        go->AddComponent<BoxCollider>()->size = {size, 1.0f, size};
        Steps(1);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> xz(-size * 0.45f, size * 0.45f);
        int misses = 0;
        for (int i = 0; i < 200; ++i) {
            RaycastHit hit;
            Vec3 from(xz(rng), 3.0f, xz(rng));
            // The box is centred on the origin, so its top is at 1.0 / 2 = 0.5.
            if (!Physics::Raycast(from, {0, -1, 0}, 10.0f, hit) || std::abs(hit.point.y - 0.5f) > 1e-3f)
                ++misses;
        }
        EXPECT_EQ(misses, 0) << "box of " << size << " m";
        Destroy(go);
        Steps(1);
    }
}
