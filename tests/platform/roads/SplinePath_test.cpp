#include "platform/roads/SplinePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::RoadSample;
using engine::SplinePath;
using engine::Vec3;
constexpr float kPi = 3.14159265358979f;

// Circle in the ground plane, clockwise seen from above (so travelling from +z toward +x),
// starting at (0, 0, r) heading +x.
std::vector<SplinePath::ControlPoint> Circle(float r, int n) {
    std::vector<SplinePath::ControlPoint> pts;
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        pts.push_back({Vec3(r * std::sin(a), 0, r * std::cos(a))});
    }
    return pts;
}

// Fraction of the circle above at the angle (radians, measured from +z toward +x).
float CircleFraction(float angle) {
    float f = angle / (2 * kPi);
    return f - std::floor(f);
}

float SeamDistance(float a, float b) {
    float d = std::fabs(a - b);
    return std::min(d, 1.0f - d);
}

// Up +z along x = 0, a tight half circle (radius 15) and back down along x = 30.
std::vector<SplinePath::ControlPoint> Hairpin() {
    std::vector<SplinePath::ControlPoint> pts;
    for (int z = 0; z <= 100; z += 10) pts.push_back({Vec3(0, 0, float(z))});
    for (int i = 1; i < 8; ++i) {
        float a = kPi * i / 8;
        pts.push_back({Vec3(15 - 15 * std::cos(a), 0, 100 + 15 * std::sin(a))});
    }
    for (int z = 100; z >= 0; z -= 10) pts.push_back({Vec3(30, 0, float(z))});
    return pts;
}

class SplinePathTest : public testing_support::EngineTest {
  protected:
    SplinePath* Make(std::vector<SplinePath::ControlPoint> pts, bool closed) {
        auto* path = engine::GameObject::Create("Path")->AddComponent<SplinePath>();
        path->SetPoints(std::move(pts), closed);
        return path;
    }
};

class SplinePathModes : public SplinePathTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SplinePathModes, PointsOnBesideAndFarFromACircleFindTheRightPlace) {
    const bool cached = GetParam();
    const float r = 100.0f;
    SplinePath* path = Make(Circle(r, 24), true);
    EXPECT_NEAR(path->length(), 2 * kPi * r, 0.01f * r);
    struct Case {
        const char* what;
        float angleDeg;
        float distance;  // from the centre
        float height;
    };
    const Case cases[] = {
        {"on the path", 37, 100, 0},
        {"inside", 123, 90, 0},
        {"outside", 250, 112, 0},
        {"above", 300, 100, 6},
        {"far outside", 80, 900, 0},
        {"just before the seam", 359.6f, 100, 0},
        {"just after the seam", 0.4f, 100, 0},
        {"exactly at the start", 0, 105, 0},
    };
    for (const Case& c : cases) {
        float a = c.angleDeg * kPi / 180.0f;
        Vec3 p(c.distance * std::sin(a), c.height, c.distance * std::cos(a));
        RoadSample s;
        ASSERT_TRUE(path->Project(p, s, 0.0f, 1.0f, cached, 4)) << c.what;
        Vec3 expected(r * std::sin(a), 0, r * std::cos(a));
        EXPECT_LT(glm::distance(s.position, expected), 0.3f) << c.what;
        EXPECT_LT(SeamDistance(s.percent, CircleFraction(a)), 0.002f) << c.what;
        EXPECT_GE(s.percent, 0.0f) << c.what;
        EXPECT_LT(s.percent, 1.0f) << c.what;
        // Heading: clockwise, so forward is the tangent turned toward +x from +z.
        Vec3 tangent(std::cos(a), 0, -std::sin(a));
        EXPECT_GT(glm::dot(s.forward, tangent), 0.999f) << c.what;
    }
}

TEST_P(SplinePathModes, FractionsRiseSteadilyAlongAWindingPath) {
    const bool cached = GetParam();
    std::vector<SplinePath::ControlPoint> pts;
    for (int i = 0; i <= 20; ++i) pts.push_back({Vec3(15 * std::sin(i * 0.6f), 0.5f * i, 12.0f * i)});
    SplinePath* path = Make(pts, false);
    float previous = -1.0f;
    for (int k = 0; k <= 200; ++k) {
        float f = k / 200.0f;
        RoadSample on = path->Evaluate(f);
        // A little to the side of the road, as a truck would be.
        RoadSample s;
        ASSERT_TRUE(path->Project(on.position + on.right * 3.0f, s, 0.0f, 1.0f, cached, 4));
        EXPECT_NEAR(s.percent, f, 0.002f) << "at " << f;
        EXPECT_GT(s.percent, previous - 1e-5f) << "at " << f;
        previous = s.percent;
    }
}

TEST_P(SplinePathModes, AHairpinKeepsEachSideOnItsOwnBranch) {
    const bool cached = GetParam();
    SplinePath* path = Make(Hairpin(), false);
    RoadSample apex;
    path->Project(Vec3(15, 0, 130), apex, 0.0f, 1.0f, cached, 4);
    for (float z = 5; z <= 112; z += 3.5f) {
        RoadSample up, down;
        // 13 m from the own branch, 17 m from the other.
        ASSERT_TRUE(path->Project(Vec3(13, 0, z), up, 0.0f, 1.0f, cached, 4));
        ASSERT_TRUE(path->Project(Vec3(17, 0, z), down, 0.0f, 1.0f, cached, 4));
        if (z <= 90) {  // the straights proper, short of the bend
            EXPECT_NEAR(up.position.x, 0.0f, 0.05f) << "z " << z;
            EXPECT_NEAR(down.position.x, 30.0f, 0.05f) << "z " << z;
        }
        EXPECT_LT(up.percent, apex.percent) << "z " << z;
        EXPECT_GT(down.percent, apex.percent) << "z " << z;
    }
}

void ExpectSameBits(const RoadSample& a, const RoadSample& b, const std::string& where) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.position[i], b.position[i]) << where;
        EXPECT_EQ(a.forward[i], b.forward[i]) << where;
        EXPECT_EQ(a.right[i], b.right[i]) << where;
        EXPECT_EQ(a.up[i], b.up[i]) << where;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.rotation[i], b.rotation[i]) << where;
    EXPECT_EQ(a.percent, b.percent) << where;
}

TEST_P(SplinePathModes, AHintedSearchGivesTheWholeSearchsAnswerBitForBit) {
    const bool cached = GetParam();
    SplinePath* hairpin = Make(Hairpin(), false);
    SplinePath* ring = Make(Circle(100, 24), true);
    struct Look {
        Vec3 at;
        float from = 0.0f, to = 1.0f;
    };
    struct Journey {
        const char* what;
        SplinePath* path;
        std::vector<Look> looks;
    };
    std::vector<Journey> journeys;
    {
        // Up the hairpin and back down, 2 m beside the road: the answer moves from run to run and
        // the other branch comes within reach in the bend.
        Journey j{"round the hairpin", hairpin, {}};
        for (float f = 0.0f; f <= 1.0f; f += 0.002f) {
            RoadSample on = hairpin->Evaluate(f);
            j.looks.push_back({on.position + on.right * 2.0f + on.up * 0.5f});
        }
        journeys.push_back(j);
    }
    {
        // Jumping between the branches: the last answer is on the wrong one every time.
        Journey j{"between the branches", hairpin, {}};
        for (float z = 5; z <= 118; z += 4.5f) {
            j.looks.push_back({Vec3(13, 0, z)});
            j.looks.push_back({Vec3(17, 0, z)});
        }
        journeys.push_back(j);
    }
    {
        // Laps over the seam, then the centre (every sample about as far) and a point far off.
        Journey j{"laps of the ring", ring, {}};
        for (float a = 0; a < 4 * kPi; a += 0.01f)
            j.looks.push_back({Vec3(104 * std::sin(a), 1, 104 * std::cos(a))});
        j.looks.push_back({Vec3(0)});
        j.looks.push_back({Vec3(0, 0, 1)});
        j.looks.push_back({Vec3(3000, 0, -200)});
        j.looks.push_back({Vec3(0, 0, 104)});
        journeys.push_back(j);
    }
    {
        // A changing range: the hint made for one range must not decide another.
        Journey j{"ranges on the ring", ring, {}};
        for (float a = 0; a < 2 * kPi; a += 0.05f) {
            Vec3 p(98 * std::sin(a), 0, 98 * std::cos(a));
            j.looks.push_back({p, 0.9f, 0.1f});
            j.looks.push_back({p, 0.2f, 0.6f});
            j.looks.push_back({p});
        }
        journeys.push_back(j);
    }
    for (const Journey& j : journeys) {
        SplinePath::Hint hint;
        for (std::size_t i = 0; i < j.looks.size(); ++i) {
            const Look& l = j.looks[i];
            RoadSample hinted, whole;
            ASSERT_TRUE(j.path->Project(l.at, hinted, l.from, l.to, cached, 4, &hint));
            ASSERT_TRUE(j.path->Project(l.at, whole, l.from, l.to, cached, 4));
            ExpectSameBits(hinted, whole, std::string(j.what) + " look " + std::to_string(i));
        }
    }
    // The points set again: a straight made into a hairpin whose other branch passes nearer.
    // The hint's run (now 5 m off) must not settle it with the old path's bound.
    std::vector<SplinePath::ControlPoint> straight;
    for (int z = 0; z <= 200; z += 10) straight.push_back({Vec3(0, 0, float(z))});
    SplinePath* road = Make(straight, false);
    SplinePath::Hint hint;
    const Vec3 p(3, 0, 40);
    RoadSample s;
    ASSERT_TRUE(road->Project(p, s, 0.0f, 1.0f, cached, 4, &hint));
    std::vector<SplinePath::ControlPoint> bent;
    for (int z = 0; z <= 200; z += 10) bent.push_back({Vec3(8, 0, float(z))});
    bent.push_back({Vec3(5, 0, 203)});
    for (int z = 200; z >= 0; z -= 10) bent.push_back({Vec3(2, 0, float(z))});
    road->SetPoints(bent, false);
    RoadSample hinted, whole;
    ASSERT_TRUE(road->Project(p, hinted, 0.0f, 1.0f, cached, 4, &hint));
    ASSERT_TRUE(road->Project(p, whole, 0.0f, 1.0f, cached, 4));
    EXPECT_NEAR(whole.position.x, 2.0f, 0.05f);
    ExpectSameBits(hinted, whole, "after the points were set again");
}

INSTANTIATE_TEST_SUITE_P(CachedAndUncached, SplinePathModes, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Cached" : "Uncached"; });

TEST_F(SplinePathTest, FractionsAreProportionalToDistanceEvenWithUnevenPoints) {
    SplinePath* path = Make({{Vec3(0, 0, 0)}, {Vec3(0, 0, 10)}, {Vec3(0, 0, 100)}}, false);
    EXPECT_NEAR(path->length(), 100.0f, 1e-3f);
    for (float f : {0.0f, 0.05f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f})
        EXPECT_NEAR(path->EvaluatePosition(f).z, 100.0f * f, 1e-3f) << f;
    // Outside 0..1 an open path holds its ends; a closed one wraps.
    EXPECT_NEAR(path->EvaluatePosition(-0.5f).z, 0.0f, 1e-4f);
    EXPECT_NEAR(path->EvaluatePosition(1.5f).z, 100.0f, 1e-4f);
    SplinePath* ring = Make(Circle(50, 12), true);
    EXPECT_LT(glm::distance(ring->EvaluatePosition(1.25f), ring->EvaluatePosition(0.25f)), 1e-3f);
    EXPECT_LT(glm::distance(ring->EvaluatePosition(-0.25f), ring->EvaluatePosition(0.75f)), 1e-3f);
}

TEST_F(SplinePathTest, ARangeKeepsTheResultInsideItAlsoAcrossTheSeam) {
    SplinePath* path = Make(Circle(100, 24), true);
    struct Case {
        float from, to;
        float angleDeg;  // of the point projected
        float expect;    // fraction of the answer
    };
    const Case cases[] = {
        {0.25f, 0.5f, 0, 0.25f},   // point before the range: its near end
        {0.25f, 0.5f, 200, 0.5f},  // point after it: the far end
        {0.25f, 0.5f, 120, 1 / 3.0f},
        {0.9f, 0.1f, 10, 10 / 360.0f},    // a range across the seam holds the start
        {0.9f, 0.1f, 350, 350 / 360.0f},  // and the end of the lap
        {0.9f, 0.1f, 180, 0.1f},          // opposite: nearer end, by distance it is a tie
    };
    for (const Case& c : cases) {
        float a = c.angleDeg * kPi / 180.0f;
        RoadSample s;
        ASSERT_TRUE(path->Project(Vec3(110 * std::sin(a), 0, 110 * std::cos(a)), s, c.from, c.to, true, 4));
        bool inside = c.from <= c.to ? (s.percent >= c.from - 1e-4f && s.percent <= c.to + 1e-4f)
                                     : (s.percent >= c.from - 1e-4f || s.percent <= c.to + 1e-4f);
        EXPECT_TRUE(inside) << c.from << ".." << c.to << " gave " << s.percent;
        if (c.angleDeg != 180) {
            EXPECT_LT(SeamDistance(s.percent, c.expect), 0.003f) << c.angleDeg;
        }
    }
}

TEST_F(SplinePathTest, FramesAreUprightOrthonormalAndFollowTheBanking) {
    // Straight along +z; the up direction leans 20° toward +x halfway.
    Vec3 lean = glm::normalize(Vec3(std::sin(20 * kPi / 180), std::cos(20 * kPi / 180), 0));
    SplinePath* path = Make({{Vec3(0, 0, 0)}, {Vec3(0, 0, 50), lean}, {Vec3(0, 0, 100)}}, false);
    for (float f : {0.0f, 0.3f, 0.5f, 0.8f}) {
        RoadSample s = path->Evaluate(f);
        EXPECT_NEAR(glm::dot(s.forward, Vec3(0, 0, 1)), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(s.up, s.right), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(glm::cross(s.forward, s.right) - s.up), 0.0f, 1e-4f);
        EXPECT_LT(glm::distance(s.rotation * Vec3(0, 0, 1), s.forward), 1e-4f);
        EXPECT_LT(glm::distance(s.rotation * Vec3(0, 1, 0), s.up), 1e-4f);
        EXPECT_LT(glm::distance(s.rotation * Vec3(1, 0, 0), s.right), 1e-4f);
    }
    EXPECT_LT(glm::distance(path->Evaluate(0.0f).right, Vec3(1, 0, 0)), 1e-4f);
    EXPECT_LT(glm::distance(path->Evaluate(0.5f).up, lean), 1e-4f);
}

TEST_F(SplinePathTest, AMovedPathProjectsInWorldSpace) {
    SplinePath* path = Make({{Vec3(0, 0, 0)}, {Vec3(0, 0, 100)}}, false);
    path->transform().SetPosition(Vec3(50, 3, 0));
    path->transform().SetRotation(engine::math::Euler(0, 90, 0));  // now runs along +x
    RoadSample s;
    ASSERT_TRUE(path->Project(Vec3(80, 0, 7), s, 0.0f, 1.0f, true, 4));
    EXPECT_LT(glm::distance(s.position, Vec3(80, 3, 0)), 1e-3f);
    EXPECT_NEAR(s.percent, 0.3f, 1e-4f);
    EXPECT_LT(glm::distance(s.forward, Vec3(1, 0, 0)), 1e-4f);
    EXPECT_LT(glm::distance(s.right, Vec3(0, 0, -1)), 1e-4f);
    // Moved again (through a parent this time), the path answers from its new place.
    auto* holder = engine::GameObject::Create("Holder");
    path->transform().SetParent(&holder->transform());
    holder->transform().SetPosition(Vec3(0, 0, 10));
    ASSERT_TRUE(path->Project(Vec3(80, 0, 7), s, 0.0f, 1.0f, false, 4));
    EXPECT_LT(glm::distance(s.position, Vec3(80, 3, 10)), 1e-3f);
    EXPECT_LT(glm::distance(path->EvaluatePosition(0.5f), Vec3(100, 3, 10)), 1e-3f);
}

TEST_F(SplinePathTest, TooFewPointsLeaveAnEmptyPathThatProjectsNothing) {
    engine::Log::Clear();
    SplinePath* path = Make({{Vec3(1, 2, 3)}, {Vec3(1, 2, 3)}}, false);
    EXPECT_TRUE(path->empty());
    EXPECT_TRUE(engine::Log::Contains("fewer than two distinct points"));
    RoadSample s;
    s.percent = 0.7f;
    EXPECT_FALSE(path->Project(Vec3(0), s));
    EXPECT_FLOAT_EQ(s.percent, 0.7f);
    EXPECT_EQ(path->Evaluate(0.5f).percent, 0.0f);
}

}  // namespace
