/*
 * Checks how upgrade levels become a truck's driving numbers, and how engine force falls off with
 * speed. One table runs the whole calculation for players and opponents and compares both the
 * plain stats and the keys of the resulting torque curve. The other two tests probe its pieces
 * directly: the career speed bands that replace an opponent's own top speed, and the curve read
 * between and beyond its keys.
 */
#include "vehicle/TruckStats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// One expected curve point: time holds a speed in km/h and value the share of full torque left
// there.
struct Key {
    float time, value;
};

// Rows are filled by position, so a reordered field would silently shift the numbers. careerLevel
// only matters for an opponent in a career race.
struct StatsCase {
    std::string name;
    AbilityLevels levels;
    bool isPlayer;
    bool careerRace;
    int careerLevel;
    float maxSpeed, maxTorque, friction, dragAmount, brake, nosForce;
    std::vector<Key> torqueKeys;
};

// The derived stats and torque keys, player and opponent, league and career.
TEST(TruckStats, DerivedFromLevels) {
    // The middle key moves with top speed: a player's sits 78 km/h below it (185 - 78 = 107), or
    // 60 below at acceleration 10 (185 - 60 = 125). Opponents get it 10 km/h earlier and 0.1
    // lower, so level 10 gives 230 - 70 = 160 at 0.8.
    const std::vector<StatsCase> cases = {
        {"player all level 1",
         {1, 1, 1, 1},
         true,
         false,
         1,
         185,
         2050,
         4500,
         4.25f,
         250,
         7400,
         {{0, 1}, {107, 0.78f}, {185, 0.2f}, {190, 0}}},
        {"player accel 9 only moves torque",
         {1, 9, 1, 1},
         true,
         false,
         1,
         185,
         2450,
         4500,
         4.25f,
         250,
         7400,
         {{0, 1}, {107, 0.78f}, {185, 0.2f}, {190, 0}}},
        {"player accel 10 lifts the middle key",
         {1, 10, 1, 1},
         true,
         false,
         1,
         185,
         2500,
         4500,
         4.25f,
         250,
         7400,
         {{0, 1}, {125, 0.9f}, {185, 0.2f}, {190, 0}}},
        {"player ignores the career table",
         {4, 4, 4, 4},
         true,
         true,
         29,
         200,
         2200,
         6000,
         5.0f,
         250,
         8600,
         {{0, 1}, {122, 0.78f}, {200, 0.2f}, {205, 0}}},
        {"opponent 3 in a league race",
         {3, 3, 3, 3},
         false,
         false,
         9,
         195,
         2150,
         5500,
         4.75f,
         100,
         5900,
         {{0, 1}, {107, 0.68f}, {195, 0.2f}, {200, 0}}},
        {"opponent 3 in a career race at level 9",
         {3, 3, 3, 3},
         false,
         true,
         9,
         200,
         2150,
         5500,
         4.75f,
         100,
         5900,
         {{0, 1}, {112, 0.68f}, {200, 0.2f}, {205, 0}}},
        {"opponent 10 gets the top middle key less its handicap",
         {10, 10, 10, 10},
         false,
         false,
         1,
         230,
         2500,
         9000,
         6.5f,
         100,
         8000,
         {{0, 1}, {160, 0.8f}, {230, 0.2f}, {235, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TruckStats s = CalculateTruckStats(c.levels, c.isPlayer, c.careerRace, c.careerLevel);
        EXPECT_FLOAT_EQ(s.maxSpeed, c.maxSpeed);
        EXPECT_FLOAT_EQ(s.maxTorque, c.maxTorque);
        EXPECT_FLOAT_EQ(s.friction, c.friction);
        EXPECT_FLOAT_EQ(s.dragAmount, c.dragAmount);
        EXPECT_FLOAT_EQ(s.brake, c.brake);
        EXPECT_FLOAT_EQ(s.nosForce, c.nosForce);
        const auto& keys = s.torqueCurve.keys();
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
        ASSERT_EQ(keys.size(), c.torqueKeys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_NEAR(keys[i].time, c.torqueKeys[i].time, 1e-4) << "key " << i;
            EXPECT_NEAR(keys[i].value, c.torqueKeys[i].value, 1e-5) << "key " << i;
            // Flat slopes at each key make the curve ease between keys without overshooting them.
            EXPECT_EQ(keys[i].inSlope, 0.0f);
            EXPECT_EQ(keys[i].outSlope, 0.0f);
        }
    }
}

TEST(TruckStats, CareerTopSpeedBands) {
    // Both edges of each band are listed, and 500 shows that the last band has no upper end.
    const std::vector<std::pair<int, float>> cases = {
        {1, 180},  {4, 180},  {5, 190},  {8, 190},  {9, 200},  {12, 200}, {13, 210}, {16, 210},
        {17, 215}, {20, 215}, {21, 220}, {24, 220}, {25, 225}, {28, 225}, {29, 230}, {500, 230}};
    for (auto [level, speed] : cases)
        EXPECT_FLOAT_EQ(CareerTopSpeed(level), speed) << "career level " << level;
}

// The curve is read at absolute km/h: full force from standstill, eased to 20 % at top speed,
// nothing from 5 km/h above it on.
TEST(TruckStats, TorqueCurveShape) {
    const engine::ResponseCurve curve = BuildTorqueCurve(185, 1, true);
    // Halfway between two flat keys the curve gives their mean: at 53.5 that is (1 + 0.78) / 2 =
    // 0.89. Speeds outside the keys, such as -10 and 300, hold the nearest end value.
    const std::vector<std::pair<float, float>> cases = {{-10, 1},       {0, 1},       {53.5f, 0.89f},
                                                        {107, 0.78f},   {146, 0.49f}, {185, 0.2f},
                                                        {187.5f, 0.1f}, {190, 0},     {300, 0}};
    for (auto [speed, factor] : cases) EXPECT_NEAR(curve.Evaluate(speed), factor, 1e-4) << speed << " km/h";
}

}  // namespace
}  // namespace game
