/*
 * Builds each numbered circuit and measures it as a driver would meet it: the lap must close
 * smoothly at the origin, keep clear of itself, carry its grid between the pre-finish trigger and
 * the line, and be fenced by barriers with the out-of-track volumes beyond them. The parameterised
 * tests take a circuit number and build their own road from it. They then sample the spline along
 * its length and compare the samples with tagged objects and physics rays. A separate test covers
 * numbers that have no circuit.
 */
#include "content/roads/Circuits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/roads/RoadShape.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/roads/SplinePath.h"
#include "support/EngineFixture.h"

namespace {

using engine::RoadSample;
using engine::Vec3;

class CircuitsTest : public testing_support::EngineTest, public ::testing::WithParamInterface<int> {};

// Height is left out on purpose: a stretch crossing ten metres above another still counts as
// distance zero, so bridges fail the overlap test too.
float HorizontalDistance(const Vec3& a, const Vec3& b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

TEST_P(CircuitsTest, TheLapClosesWithoutAGapAndPassesTheOriginHeadingForward) {
    const content::CircuitLayout* layout = content::FindCircuit(GetParam());
    ASSERT_NE(layout, nullptr);
    // The trace is made from the half layout alone, before any scene object exists. A half that is
    // run twice closes on itself when it turns through 180 degrees in all, because the second run
    // then leads back to where the first began.
    auto traced = content::TraceRoad(content::Twice(layout->half));
    // The traced lap comes back onto its own start, same height, same heading.
    EXPECT_LT(glm::distance(traced.back().position, traced.front().position), 0.05f);
    EXPECT_GT(glm::dot(glm::normalize(traced.back().tangent), glm::normalize(traced.front().tangent)),
              0.99999f);

    engine::SplinePath* path = content::BuildCircuit(GetParam());
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->closed());
    EXPECT_GE(path->length(), 1000.0f);
    EXPECT_LE(path->length(), 1600.0f);
    RoadSample start = path->Evaluate(0.0f);
    EXPECT_LT(glm::length(start.position), 1e-3f);
    EXPECT_GT(glm::dot(start.forward, Vec3(0, 0, 1)), 0.9999f);
    // Across the seam the road runs on smoothly.
    RoadSample before = path->Evaluate(0.9999f);
    // On laps of 1000 to 1600 m this sample lies 0.1 to 0.16 m before the seam, so half a metre
    // leaves room for that step but not for a gap.
    EXPECT_LT(glm::distance(before.position, start.position), 0.5f);
    EXPECT_GT(glm::dot(before.forward, start.forward), 0.9999f);
    EXPECT_GT(glm::dot(before.up, start.up), 0.9999f);
}

TEST_P(CircuitsTest, NoPartOfTheLapRunsOverAnother) {
    engine::SplinePath* path = content::BuildCircuit(GetParam());
    ASSERT_NE(path, nullptr);
    const float len = path->length();
    // One point about every 4 m: a lap of 1200 m gives 300 points.
    const int n = static_cast<int>(len / 4.0f);
    std::vector<Vec3> pts;
    for (int i = 0; i < n; ++i) pts.push_back(path->EvaluatePosition(float(i) / n));
    float closest = 1e9f;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            // The lap is a ring, so the shorter way round counts. With 300 points at 4 m, points 5
            // and 295 are 290 steps apart one way and 10 the other, which makes 40 m and not 1160.
            float along = std::min(j - i, n - (j - i)) * len / n;
            // Points less than 100 m apart along the road are close by nature and say nothing
            // about an overlap.
            if (along < 100.0f) continue;
            closest = std::min(closest, HorizontalDistance(pts[i], pts[j]));
        }
    }
    // Two road widths and the volumes beside them fit between any two parts of the lap.
    EXPECT_GT(closest, 50.0f);
}

TEST_P(CircuitsTest, TheGridStandsOnTheRoadBehindTheLine) {
    engine::SplinePath* path = content::BuildCircuit(GetParam());
    ASSERT_NE(path, nullptr);
    Frames(1);
    engine::GameObject* lap = engine::GameObject::FindWithTag("Lap");
    engine::GameObject* pre = engine::GameObject::FindWithTag("PreFinish");
    ASSERT_NE(lap, nullptr);
    ASSERT_NE(pre, nullptr);
    EXPECT_NEAR(lap->transform().position().z, 0.0f, 0.01f);
    EXPECT_NEAR(lap->transform().position().x, 0.0f, 0.01f);
    RoadSample preSample;
    ASSERT_TRUE(path->Project(pre->transform().position(), preSample));
    // The trigger stands before the line, so its place is counted back from the end of the lap. A
    // tolerance of 0.001 is 1 to 1.6 m on these laps.
    EXPECT_NEAR(preSample.percent, 1.0f - content::kCircuitPreFinishBefore / path->length(), 1e-3f);

    ASSERT_EQ(content::CircuitStartGrid().size(), 4u);
    for (const Vec3& slot : content::CircuitStartGrid()) {
        RoadSample s;
        ASSERT_TRUE(path->Project(slot, s));
        EXPECT_LT(slot.z, lap->transform().position().z);
        // The slots lie before the line and so project to the end of the lap, not to its start.
        // The trucks begin past the pre-finish trigger and meet the line first.
        EXPECT_GT(s.percent, preSample.percent) << "between the pre-finish trigger and the line";
        // The sideways offset equals the slot's x only while the road's right still points along
        // x, so this also shows that the road is straight under the grid.
        EXPECT_NEAR(glm::dot(slot - s.position, s.right), slot.x, 0.05f);
        EXPECT_LT(std::fabs(slot.x), 10.5f);
        // Solid road under the truck, just below it.
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(slot, Vec3(0, -1, 0), 10.0f, hit)) << slot.z;
        EXPECT_EQ(hit.gameObject()->name, "Surface");
        EXPECT_NEAR(hit.distance, 2.0f, 0.1f);
    }
}

TEST_P(CircuitsTest, BarriersStopTheRaysOfTheDriversAndTheVolumesLieBeyondThem) {
    engine::SplinePath* path = content::BuildCircuit(GetParam());
    ASSERT_NE(path, nullptr);
    Frames(1);
    const int interActive = engine::Physics::NameToLayer("InterActive");
    // The index becomes a bit in the ray's layer mask below, and shifting by a negative number is
    // undefined.
    ASSERT_GE(interActive, 0);
    for (float f : {0.13f, 0.37f, 0.61f, 0.88f}) {
        RoadSample s = path->Evaluate(f);
        Vec3 from = s.position + s.up * 0.8f;
        for (float side : {-1.0f, 1.0f}) {
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::Physics::Raycast(from, s.right * side, 30.0f, hit, 1 << interActive)) << f;
            EXPECT_NEAR(hit.distance, content::kCircuitBarrierOffset, 0.6f) << f;
            EXPECT_EQ(hit.tag(), "Untagged");
        }
    }
    // No "OutOfPist" volume reaches onto any part of the road, where trucks drive.
    std::vector<engine::BoxCollider*> volumes;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("OutOfPist"))
        if (auto* box = go->GetComponent<engine::BoxCollider>()) volumes.push_back(box);
    // Without this guard, a lap with no volumes would also give the zero expected at the end.
    ASSERT_GT(volumes.size(), 100u);
    int inside = 0;
    for (float d = 0; d < path->length(); d += 4.0f) {
        RoadSample s = path->Evaluate(d / path->length());
        for (float lateral : {-11.0f, -5.5f, 0.0f, 5.5f, 11.0f}) {
            Vec3 p = s.position + s.right * lateral + s.up * 1.0f;
            for (engine::BoxCollider* box : volumes) {
                // The point is taken into the box's own space, so turned boxes are measured along
                // their own axes. With a size of 4 on an axis, an offset of 1.9 is inside and 2 is
                // not; all three axes must be inside.
                Vec3 local = box->transform().InverseTransformPoint(p) - box->center;
                if (glm::all(glm::lessThan(glm::abs(local), box->size * 0.5f))) ++inside;
            }
        }
    }
    EXPECT_EQ(inside, 0);
}

// Range leaves out its end, so the added one brings in the last circuit.
INSTANTIATE_TEST_SUITE_P(EveryCircuit, CircuitsTest, ::testing::Range(1, content::kCircuitCount + 1));

TEST(CircuitsCatalogue, UnknownNumbersBuildNothing) {
    // This test has no fixture, so it makes its own engine, without a window, for as long as it
    // runs.
    engine::EngineConfig config;
    config.headless = true;
    engine::Engine engine(config);
    engine::Log::Clear();
    EXPECT_EQ(content::BuildCircuit(0), nullptr);
    EXPECT_EQ(content::BuildCircuit(5), nullptr);
    EXPECT_TRUE(engine::Log::Contains("No circuit number 5"));
    // Each circuit has its own character.
    for (int a = 1; a <= content::kCircuitCount; ++a)
        for (int b = a + 1; b <= content::kCircuitCount; ++b)
            EXPECT_NE(content::FindCircuit(a)->character, content::FindCircuit(b)->character);
}

}  // namespace
