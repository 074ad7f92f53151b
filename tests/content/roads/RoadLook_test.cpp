/*
 * Renders roads from one fixed viewpoint and judges them by the share of pixels in each colour
 * class, so no stored picture is needed. Each test builds its road first, then LookDownTheRoad
 * adds the camera and takes the shot, and Count turns that into shares to hold against limits.
 */
#include <gtest/gtest.h>

#include "content/roads/Circuits.h"
#include "content/roads/GeneratorSetups.h"
#include "platform/roads/LevelGenerator.h"
#include "support/RenderFixture.h"

namespace {

using engine::Vec3;
using engine::Vec4;

// The 0.6 cap on red keeps bright pixels out: the camera's (0.8, 0.9, 1.0) fails it, and so does
// white.
bool Greyish(const Vec4& c) {
    return std::fabs(c.x - c.y) < 0.08f && std::fabs(c.y - c.z) < 0.1f && c.x < 0.6f;
}
bool Grassy(const Vec4& c) {
    return c.y > c.x + 0.08f && c.y > c.z + 0.08f;
}
bool Earthy(const Vec4& c) {
    return c.x > c.y + 0.05f && c.y > c.z + 0.03f && c.x > 0.3f;
}
bool Reddish(const Vec4& c) {
    return c.x > 0.45f && c.x > 2.0f * c.y && c.x > 2.0f * c.z;
}

// Fractions of the image that need not add up to 1: (0.6, 0.2, 0.1) is both earthy and reddish,
// and white is none of the four.
struct Share {
    float grey = 0, grass = 0, earth = 0, red = 0;
};
Share Count(const engine::Image& img) {
    Share s;
    const float n = float(img.width * img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            Vec4 c = img.At(x, y);
            s.grey += Greyish(c) / n;
            s.grass += Grassy(c) / n;
            s.earth += Earthy(c) / n;
            s.red += Reddish(c) / n;
        }
    return s;
}

class RoadLookTest : public testing_support::RenderTest {
  protected:
    // From 7 up, tilted 12 degrees, the middle of the view meets ground at height 0 about 33
    // ahead, near z = -12.
    engine::Image LookDownTheRoad() {
        auto* cam = AddCamera({0, 7, -45}, {0.8f, 0.9f, 1.0f, 1});
        cam->transform().SetRotation(engine::math::Euler(12, 0, 0));
        Frames(2);
        return Shot();
    }
    void TearDown() override {
        // The switch is static and would stay on for later tests; TearDown runs even when an
        // ASSERT ends the test early.
        engine::LevelGenerator::SetRaceSwitch(false);
        RenderTest::TearDown();
    }
};

// Seen from behind the grid: asphalt ahead with the forest circuit's grass beside it and red and
// white barriers.
TEST_F(RoadLookTest, ACircuitShowsAsphaltGrassAndBarriers) {
    ASSERT_NE(content::BuildCircuit(2), nullptr);
    engine::Image img = LookDownTheRoad();
    ASSERT_FALSE(img.empty());
    Share s = Count(img);
    EXPECT_GT(s.grey, 0.15f);
    EXPECT_GT(s.grass, 0.05f);
    EXPECT_GT(s.red, 0.003f);
    // The bottom middle is road.
    EXPECT_TRUE(Greyish(img.At(kWidth / 2, kHeight - 4)));
}

// Each circuit has a look of its own: the first lies in the desert, sand where the forest has grass.
TEST_F(RoadLookTest, TheDesertCircuitLiesInSand) {
    ASSERT_NE(content::BuildCircuit(1), nullptr);
    Share s = Count(LookDownTheRoad());
    EXPECT_LT(s.grass, 0.02f);
    EXPECT_GT(s.earth, 0.05f);
    EXPECT_GT(s.grey, 0.15f);
}

TEST_F(RoadLookTest, AnOffroadRoadIsDirt) {
    engine::LevelGenerator::SetRaceSwitch(true);
    ASSERT_NE(content::BuildGeneratorRoad("Level1", 4), nullptr);
    Frames(1);
    engine::Image img = LookDownTheRoad();
    ASSERT_FALSE(img.empty());
    Share s = Count(img);
    EXPECT_GT(s.earth, 0.15f);
    // Tells dirt from asphalt: both circuits must show more than 0.15.
    EXPECT_LT(s.grey, 0.05f);
    EXPECT_GT(s.grass, 0.05f);
}

}  // namespace
