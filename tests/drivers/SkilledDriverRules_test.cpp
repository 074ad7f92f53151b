/*
 * Checks the driver's decisions as plain function calls, with no engine or scene running. Bend and
 * At build a Situation, Decide turns it and a skill into a Choice, and Steer turns a Choice and
 * the current offset into left or right. Offsets are positive to the right, and a right-hand bend
 * has positive degrees. Steer is tested on a hand-made Choice, so a change to the limits in Decide
 * cannot disturb its test.
 */
#include "drivers/SkilledDriverRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace game::skilled;

// A road that bends by `degrees` in total over its first 50 m, then runs on at that heading.
RoadAhead Bend(float degrees) {
    RoadAhead road;
    // The heading grows by a fifth at each of the first five samples and then holds: Bend(90)
    // gives 18, 36, 54, 72, 90, 90.
    for (int i = 1; i <= 6; ++i) road.bend.push_back(degrees * std::min(i, 5) / 5.0f);
    return road;
}

Situation At(const RoadAhead& road, float speed, float nos = 5) {
    Situation s;
    s.road = road;
    s.speedKmH = speed;
    s.maxSpeedKmH = 200;
    s.nosTime = nos;
    return s;
}

TEST(SkilledDriver, AtSkillZeroItDrivesLikeTheCentreLineDriver) {
    // The first situation is a right angle at top speed with a full tank, where a skilled driver
    // would brake, so skill 0 must switch off more than the line.
    for (const Situation& s : {At(Bend(90), 200), At(Bend(0), 150), At(Bend(-40), 60, 0)}) {
        const Choice c = Decide(s, 0);
        EXPECT_EQ(c.targetOffset, 0);
        EXPECT_EQ(c.deadBand, 1.5f);
        EXPECT_FALSE(c.brake);
        EXPECT_FALSE(c.nitro);
    }
    Situation withPickup = At(Bend(0), 100, 0);
    withPickup.pickups.push_back({25, 3, true});
    EXPECT_EQ(Decide(withPickup, 0).targetOffset, 0) << "pickups are ignored";
}

TEST(SkilledDriver, TheLineCutsToTheInsideOfTheBendInProportionToSkill) {
    struct Case {
        const char* what;
        float bend, skill, offset;
    };
    const std::vector<Case> cases{
        {"right bend, best driver: inside is to the right", 60, 1, 6},
        {"left bend, best driver", -60, 1, -6},
        {"right bend, half skill", 60, 0.5f, 3},
        {"gentle right bend", 30, 1, 3},
        {"hairpin is held at the apex", 150, 1, 6},
        {"straight", 0, 1, 0},
        {"skill above one counts as one", 60, 3, 6},
    };
    // The expected offsets fit skill times a tenth of the bend, held at 6 m either side: 0.5 * 60
    // / 10 is 3, while 150 degrees would give 15 and stays at 6.
    for (const Case& c : cases)
        EXPECT_NEAR(Decide(At(Bend(c.bend), 100), c.skill).targetOffset, c.offset, 1e-4f) << c.what;
}

TEST(SkilledDriver, BrakesOnlyForASharpBendTakenTooFast) {
    EXPECT_TRUE(Decide(At(Bend(90), 190), 1).brake) << "a right angle at near top speed";
    EXPECT_FALSE(Decide(At(Bend(90), 80), 1).brake) << "slow enough for it";
    EXPECT_FALSE(Decide(At(Bend(25), 200), 1).brake) << "a gentle bend needs no brake";
    EXPECT_TRUE(Decide(At(Bend(-90), 190), 1).brake) << "either side";
}

TEST(SkilledDriver, FiresTheNitroOnAStraightWithNitroInTheTank) {
    EXPECT_TRUE(Decide(At(Bend(0), 120), 1).nitro);
    EXPECT_TRUE(Decide(At(Bend(10), 120), 1).nitro) << "the best driver trusts a nearly straight road";
    EXPECT_FALSE(Decide(At(Bend(10), 120), 0.1f).nitro) << "a weaker one does not";
    EXPECT_FALSE(Decide(At(Bend(40), 120), 1).nitro) << "not into a bend";
    EXPECT_FALSE(Decide(At(Bend(0), 120, 0.2f), 1).nitro) << "an empty tank";
    EXPECT_FALSE(Decide(At(Bend(0), 10), 1).nitro) << "not from a standstill";
}

TEST(SkilledDriver, ReachesForPickupsNearItsLine) {
    Situation s = At(Bend(0), 100, 1);
    s.pickups = {{30, 4, true}};
    EXPECT_FLOAT_EQ(Decide(s, 1).targetOffset, 4) << "a nitro can 4 m off the line";
    EXPECT_FLOAT_EQ(Decide(s, 0.3f).targetOffset, 0) << "too far for a weaker driver";
    // Nearer means sideways from the line, not along the road: the can at -1 wins although it is
    // 35 m ahead and the other only 30.
    s.pickups = {{30, 4, true}, {35, -1, true}};
    EXPECT_FLOAT_EQ(Decide(s, 1).targetOffset, -1) << "the nearer of two";
    s.pickups = {{5, 1, true}, {55, 1, true}};
    EXPECT_FLOAT_EQ(Decide(s, 1).targetOffset, 0) << "too close to reach, or not yet in sight";
    s.nosTime = 5;
    s.pickups = {{30, 2, true}};
    EXPECT_FLOAT_EQ(Decide(s, 1).targetOffset, 0) << "a full tank gains nothing";
    s.pickups = {{30, 2, false}};
    EXPECT_FLOAT_EQ(Decide(s, 1).targetOffset, 0) << "fuel only counts in an endless run";
    // The tank is still full from the step above, so this shows that fuel is judged apart from
    // nitro.
    s.endless = true;
    EXPECT_FLOAT_EQ(Decide(s, 1).targetOffset, 2);
}

TEST(SkilledDriver, SteersTowardItsTargetOutsideTheDeadBand) {
    Choice c;
    c.targetOffset = 3;
    c.deadBand = 0.5f;
    // The gap is the target minus the offset: 3 steers right, 3 - 4 = -1 steers left, and 3 - 3.4
    // = -0.4 lies within the dead band of 0.5.
    EXPECT_TRUE(Steer(0, c).right);
    EXPECT_FALSE(Steer(0, c).left);
    EXPECT_TRUE(Steer(4, c).left);
    EXPECT_FALSE(Steer(3.4f, c).left || Steer(3.4f, c).right) << "close enough";
}

}  // namespace
