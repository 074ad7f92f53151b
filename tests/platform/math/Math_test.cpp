/*
 * Pins down the conventions of the math helpers and the response curve: which way each axis and
 * angle turns, the order in which Euler turns are applied, and how blends and curves behave at and
 * beyond their ends. The axis tests check Euler, AngleAxis, SignedAngle and LookRotation against
 * the same forward, right and up vectors, so a changed sign in one of them shows up as a
 * disagreement. Angles are in degrees throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/Math.h"
#include "platform/math/ResponseCurve.h"

using namespace engine;
namespace m = engine::math;

// Forward is +z, right is +x and up is +y, so a yaw of 90 takes (0, 0, 1) to (1, 0, 0).
TEST(AxisConvention, PositiveYawTurnsForwardTowardRight) {
    Vec3 turned = m::Euler(0, 90, 0) * m::kForward;
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
    // glm's ordinary cross product: cross(forward, right) is up and cross(up, forward) is right.
    EXPECT_NEAR(glm::cross(m::kForward, m::kRight).y, 1.0f, 1e-6f);
    EXPECT_NEAR(glm::cross(m::kUp, m::kForward).x, 1.0f, 1e-6f);
}

TEST(AxisConvention, SignedAngleToAPointAheadRightIsPositive) {
    EXPECT_NEAR(m::SignedAngle(m::kForward, Vec3(1, 0, 1), m::kUp), 45.0f, 1e-3f);
    EXPECT_NEAR(m::SignedAngle(m::kForward, Vec3(-1, 0, 1), m::kUp), -45.0f, 1e-3f);
}

TEST(AxisConvention, EulerAppliesZThenXThenYAndReadsBackIn0To360) {
    for (Vec3 in : {Vec3(10, 20, 30), Vec3(350, 270, 5), Vec3(0, 359, 0), Vec3(45, 0, 180)}) {
        Quat q = m::Euler(in);
        Vec3 out = m::EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            EXPECT_LT(out[i], 360.0f);
        }
        // Different angle triples can describe the same turn, so the read-back is compared as a
        // rotation and not number by number.
        EXPECT_LT(m::Angle(q, m::Euler(out)), 0.05f) << in.x << " " << in.y << " " << in.z;
    }
    // The order: roll first, then pitch, then yaw.
    Quat manual = m::AngleAxis(20, m::kUp) * m::AngleAxis(10, m::kRight) * m::AngleAxis(30, m::kForward);
    EXPECT_LT(m::Angle(manual, m::Euler(10, 20, 30)), 1e-3f);
}

// Euler takes short cuts for turns about one axis; every part of its answer, the sign of a zero
// included, is still that of the three turns composed with AngleAxis.
TEST(AxisConvention, EulerIsTheThreeAxisTurnsToTheBit) {
    const float z = 0.0f;
    // All 14 values are tried in each of the three places, 2744 combinations, with signed zeros, a
    // denormal, infinity and NaN among them.
    const float angles[] = {z,
                            -z,
                            1e-30f,
                            -1e-30f,
                            1e-45f,
                            0.5f,
                            -3.0f,
                            90.0f,
                            180.0f,
                            -180.0f,
                            359.9f,
                            720.0f,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (float x : angles)
        for (float y : angles)
            for (float r : angles) {
                const Quat fast = m::Euler(x, y, r);
                const Quat slow =
                    m::AngleAxis(y, m::kUp) * m::AngleAxis(x, m::kRight) * m::AngleAxis(r, m::kForward);
                for (int i = 0; i < 4; ++i) {
                    // A NaN never equals itself and 0 equals -0, so plain equality would reject
                    // the first and miss a lost sign in the second.
                    const bool same = std::isnan(fast[i]) ? std::isnan(slow[i])
                                                          : fast[i] == slow[i] && std::signbit(fast[i]) ==
                                                                                      std::signbit(slow[i]);
                    EXPECT_TRUE(same) << x << " " << y << " " << r << " part " << i;
                }
            }
}

TEST(AxisConvention, LookRotationPointsForwardAlongTheDirection) {
    // The last direction is parallel to up, which leaves no sideways axis to derive from the two,
    // yet forward must still land on it.
    for (Vec3 dir : {Vec3(1, 0, 0), Vec3(0, 0, -1), Vec3(1, 1, 1), Vec3(0, 1, 0)}) {
        Vec3 fwd = m::LookRotation(dir) * m::kForward;
        EXPECT_LT(glm::length(fwd - glm::normalize(dir)), 1e-4f);
    }
    Vec3 up = m::LookRotation(Vec3(1, 0, 0)) * m::kUp;
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
}

// A step never passes the target: from 9 towards 10 by 3 gives 10. Angle differences take the
// short way round, so 350 to 10 is 20, and a half turn counts as positive. SmoothStep holds its
// end beyond 1, and at 0.25 it gives 3/16 - 2/64 = 0.15625.
TEST(ScalarHelpers, MoveTowardsAndAngles) {
    struct Case {
        float current, target, step, expected;
    };
    for (Case c : {Case{0, 10, 3, 3}, Case{9, 10, 3, 10}, Case{10, 0, 4, 6}, Case{5, 5, 1, 5}})
        EXPECT_FLOAT_EQ(m::MoveTowards(c.current, c.target, c.step), c.expected);
    EXPECT_FLOAT_EQ(m::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(m::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(m::DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(m::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(m::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(m::SmoothStep(0, 10, 2.0f), 10);
    EXPECT_NEAR(m::SmoothStep(0, 1, 0.25f), 0.15625f, 1e-6f);
}

// A straight average of the two vectors would be (1, 0, 1), only about 1.41 long; turning from one
// to the other keeps the length at 2.
TEST(SphericalBlend, HalfwayBetweenRightAngleDirectionsKeepsLength) {
    Vec3 mid = m::Slerp(Vec3(2, 0, 0), Vec3(0, 0, 2), 0.5f);
    EXPECT_NEAR(glm::length(mid), 2.0f, 1e-4f);
    EXPECT_NEAR(mid.x, mid.z, 1e-4f);
    Quat q = m::Slerp(Quat(1, 0, 0, 0), m::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(m::EulerAngles(q).y, 45.0f, 1e-3f);
}

// The truck's torque curve: (0, 1), (107, 0.78), (185, 0.2), (190, 0) with flat slopes.
TEST(ResponseCurveTest, TorqueCurveInsideSpansAtKeysAndOutside) {
    ResponseCurve curve = ResponseCurve::Flat({{0, 1}, {107, 0.78f}, {185, 0.2f}, {190, 0}});
    struct Case {
        float t, expected;
    };
    // Between flat keys the Hermite blend is the smooth step of the two values.
    auto smooth = [](float a, float b, float s) { return a + (b - a) * (3 * s * s - 2 * s * s * s); };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Readings that are not numbers hold the end keys instead of reading past them.
    for (Case c : {Case{nan, 1}, Case{-inf, 1}, Case{inf, 0}, Case{-5, 1}, Case{0, 1}, Case{107, 0.78f},
                   Case{185, 0.2f}, Case{190, 0}, Case{250, 0}, Case{53.5f, smooth(1, 0.78f, 0.5f)},
                   Case{146, smooth(0.78f, 0.2f, 0.5f)}, Case{187.5f, 0.1f},
                   Case{120, smooth(0.78f, 0.2f, 13.0f / 78.0f)}})
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << "t = " << c.t;
}

// The line rises 0.5 per unit, which over a span of 200 is 100 in the blend's own 0 to 1 range.
// Leaving out that factor would bend the line between its keys.
TEST(ResponseCurveTest, SlopesAreScaledByTheSpan) {
    // A straight line written as slopes must stay straight whatever the span.
    ResponseCurve line = ResponseCurve::Linear(0, 0, 200, 100);
    for (float t : {0.f, 13.f, 100.f, 177.f, 200.f}) EXPECT_NEAR(line.Evaluate(t), t / 2, 1e-3f);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(ResponseCurve().Evaluate(3), 0);
}
