/*
 * Checks that a road of joined 80 m pieces grows ahead of the traveller, sheds what lies behind,
 * and answers position queries while its list of segments changes. Piece makes the control points
 * and Make hands four such designs to a generator. The road is then built, by Build or by running
 * a frame, before segments are entered, taken out or destroyed. Enter drives both growth and
 * removal, while a race switch shared by all generators leaves removal to the caller. After a
 * destroy, the tests run a frame before they check that the objects are gone.
 */
#include "platform/roads/LevelGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/roads/Segment.h"
#include "support/EngineFixture.h"

namespace {

using engine::LevelGenerator;
using engine::RoadSample;
using engine::Segment;
using engine::SplinePath;
using engine::Vec3;
constexpr float kPi = 3.14159265358979f;

// An 80 m piece turning by `turnDeg` (positive to the right), climbing `rise`, banked `bankDeg`
// halfway: the path a turtle leaves, with its heading as the tangent at every point.
std::vector<SplinePath::ControlPoint> Piece(float turnDeg, float rise, float bankDeg) {
    std::vector<SplinePath::ControlPoint> pts;
    const int steps = 20;
    Vec3 p(0);
    float yaw = 0;
    for (int i = 0; i <= steps; ++i) {
        float s = float(i) / steps;
        // Smoothstep from 0 to 1 with zero slope at both ends, so a climbing piece starts and ends
        // level and can join any other piece.
        float smooth = s * s * (3 - 2 * s);
        // Derivative of the height, rise * smooth, per metre of the 80 m run. With a rise of 6 the
        // slope halfway is 6 * 6 * 0.25 / 80 = 0.1125, and it is 0 at both ends.
        float slope = rise * 6 * s * (1 - s) / 80.0f;
        Vec3 dir = glm::normalize(Vec3(std::sin(yaw), slope, std::cos(yaw)));
        // The sine makes the bank vanish at both ends, so up is vertical at every joint whatever
        // designs meet there.
        float bank = bankDeg * std::sin(kPi * s) * kPi / 180;
        Vec3 flatRight(std::cos(yaw), 0, -std::sin(yaw));
        // A positive bank leans up to the left, against flatRight. The left turn with bank 8 and
        // the right turn with bank -8 therefore both lean into their curve.
        Vec3 up = glm::normalize(Vec3(0, 1, 0) * std::cos(bank) - flatRight * std::sin(bank));
        pts.push_back({Vec3(p.x, rise * smooth, p.z), up, dir});
        // Advance along the heading of the middle of the step.
        float nextYaw = turnDeg * kPi / 180 * float(i + 1) / steps;
        // The heading halfway through the step follows the chord of the arc. For a 40 degree turn
        // each step adds 2 degrees, so the first 4 m run at 1 degree; using the heading at either
        // end would skew the points against their tangents.
        float midYaw = 0.5f * (yaw + nextYaw);
        p += Vec3(std::sin(midYaw), 0, std::cos(midYaw)) * (80.0f / steps);
        yaw = nextYaw;
    }
    return pts;
}

class LevelGeneratorTest : public testing_support::EngineTest {
  protected:
    // The switch is static and outlives a single generator. It is cleared before and after each
    // test so that a test that turns it on cannot change removal in the next one.
    void SetUp() override {
        EngineTest::SetUp();
        LevelGenerator::SetRaceSwitch(false);
    }
    void TearDown() override {
        LevelGenerator::SetRaceSwitch(false);
        EngineTest::TearDown();
    }
    // The fields are set after AddComponent but before anything is built, since building waits for
    // Build or the first frame. Callers can still change the designs or set a chooser in between.
    // The game object holds the component, so a test that wants the road gone destroys that
    // object.
    LevelGenerator* Make(int ahead, int behind, std::uint32_t seed = 7) {
        auto* g = engine::GameObject::Create("Road")->AddComponent<LevelGenerator>();
        g->segmentsAhead = ahead;
        g->segmentsBehind = behind;
        g->seed = seed;
        g->designs = {{"Straight", Piece(0, 0, 0), {}},
                      {"Left", Piece(-40, 0, 8), {}},
                      {"Right", Piece(40, 3, -8), {}},
                      {"Hill", Piece(0, 6, 0), {}}};
        return g;
    }
    static std::vector<int> Indices(const LevelGenerator& g) {
        std::vector<int> out;
        for (Segment* s : g.segments()) out.push_back(s->absoluteIndex);
        return out;
    }
};

TEST_F(LevelGeneratorTest, StartBuildsTheFirstSegmentAndTheOnesAheadThenReportsReady) {
    LevelGenerator* g = Make(3, 2);
    EXPECT_FALSE(g->ready());
    Frames(1);
    ASSERT_TRUE(g->ready());
    // Three ahead of the first segment gives four in all, oldest at the front.
    EXPECT_EQ(Indices(*g), (std::vector<int>{0, 1, 2, 3}));
    // The first segment starts at the origin heading +z.
    RoadSample start = g->segments().front()->path()->Evaluate(0.0f);
    EXPECT_LT(glm::length(start.position), 1e-4f);
    EXPECT_LT(glm::distance(start.forward, Vec3(0, 0, 1)), 1e-4f);
    // Links run oldest to newest and the newest has none yet.
    for (size_t i = 0; i + 1 < g->segments().size(); ++i)
        EXPECT_EQ(g->segments()[i]->next.get(), g->segments()[i + 1]);
    EXPECT_FALSE(g->segments().back()->next);
}

TEST_F(LevelGeneratorTest, EnteringBuildsExactlyTheConfiguredNumberAhead) {
    struct Case {
        int ahead;
        int enterListIndex;
        int expectedNewest;
    };
    // The newest index is the entered one plus the number ahead: entering 1 with 3 ahead gives 4,
    // entering 3 gives 6. With 0 ahead the road stays at its first segment. List positions equal
    // absolute indices here because 100 may stay behind, so nothing leaves the front.
    const Case cases[] = {{3, 0, 3}, {3, 1, 4}, {3, 3, 6}, {5, 2, 7}, {1, 1, 2}, {0, 0, 0}};
    for (const Case& c : cases) {
        LevelGenerator* g = Make(c.ahead, 100);
        g->Build();
        g->Enter(g->segments()[c.enterListIndex]);
        EXPECT_EQ(g->segments().back()->absoluteIndex, c.expectedNewest) << "ahead " << c.ahead;
        // Entering the same segment again builds nothing more.
        g->Enter(g->segments()[c.enterListIndex]);
        EXPECT_EQ(g->segments().back()->absoluteIndex, c.expectedNewest) << "ahead " << c.ahead;
        engine::Destroy(&g->gameObject());
        Frames(1);
    }
}

TEST_F(LevelGeneratorTest, WithoutTheRaceSwitchOnlyTheConfiguredNumberStayBehind) {
    LevelGenerator* g = Make(2, 1);
    g->Build();
    std::set<int> seen;
    std::vector<Segment*> removed;
    for (int step = 0; step < 12; ++step) {
        // The race moves on to the segment after the one entered last.
        Segment* entered = g->lastEntered()->next.get();
        ASSERT_NE(entered, nullptr);
        g->Enter(entered);
        EXPECT_EQ(g->segments().front()->next.get(), entered) << "one behind at step " << step;
        // One behind, the entered one and two ahead. The first step enters 1 and holds 0 to 3; the
        // second enters 2, builds 4 and drops 0.
        EXPECT_EQ(int(g->segments().size()), 1 + 1 + 2) << "step " << step;
        for (int i : Indices(*g)) seen.insert(i);
        Frames(1);
    }
    // Indices grow by one per segment and never repeat.
    std::vector<int> now = Indices(*g);
    for (size_t i = 1; i < now.size(); ++i) EXPECT_EQ(now[i], now[i - 1] + 1);
    // Indices start at 0, so a count equal to the newest index plus one means none was skipped.
    // Twelve steps enter up to 12 and build up to 14, which makes 15 seen.
    EXPECT_EQ(int(seen.size()), now.back() + 1);
    // Removed segments are really gone.
    EXPECT_EQ(engine::GameObject::Find("Segment0"), nullptr);
}

TEST_F(LevelGeneratorTest, TheRaceSwitchStopsSelfRemovalAndLeavesItToTheRace) {
    LevelGenerator::SetRaceSwitch(true);
    LevelGenerator* g = Make(3, 1);
    g->Build();
    for (int i = 0; i < 6; ++i) g->Enter(g->segments().back());
    Frames(1);
    EXPECT_EQ(g->segments().front()->absoluteIndex, 0);
    // Four from the build, then six entries of the newest segment, each adding three, make 22 with
    // indices 0 to 21. Nothing is removed although only one is configured to stay behind.
    EXPECT_EQ(int(g->segments().size()), 4 + 6 * 3);
    // The race takes the oldest out and destroys it itself.
    Segment* oldest = g->TakeOldest();
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(oldest->absoluteIndex, 0);
    EXPECT_EQ(g->segments().front()->absoluteIndex, 1);
    engine::Ref<Segment> held(oldest);
    EXPECT_TRUE(held);  // taking out does not destroy
    g->DestroySegment(oldest);
    Frames(1);
    EXPECT_FALSE(held);
    // New segments keep counting from where they were.
    g->Enter(g->segments().back());
    // The count of segments ever built sets the next index, not the list's length. The list holds
    // 21 after the take, yet entering 21 adds 22, 23 and 24.
    EXPECT_EQ(g->segments().back()->absoluteIndex, 4 + 6 * 3 + 3 - 1);
}

TEST_F(LevelGeneratorTest, DestroyingRemovesTheSegmentAndEverythingOnIt) {
    LevelGenerator* g = Make(3, 2);
    // Contents hang below the segment's object.
    for (auto& d : g->designs)
        d.build = [](Segment& s) { engine::GameObject::Create("Barrier", &s.transform()); };
    g->Build();
    Segment* second = g->segments()[1];
    engine::Ref<engine::GameObject> barrier(&second->transform().GetChild(0)->gameObject());
    g->DestroySegment(second);
    // The list drops the segment at once, before any frame has run. The neighbours are not linked
    // to each other, so segment 0 does not get segment 2 as its next.
    EXPECT_EQ(Indices(*g), (std::vector<int>{0, 2, 3}));
    Frames(1);
    EXPECT_FALSE(barrier);
    EXPECT_FALSE(g->segments().front()->next);  // the link reads empty once its target is gone
    // Destroyed from outside, a segment also leaves the list.
    engine::Destroy(&g->segments().back()->gameObject());
    Frames(1);
    EXPECT_EQ(Indices(*g), (std::vector<int>{0, 2}));
    EXPECT_EQ(g->TakeOldest()->absoluteIndex, 0);
    EXPECT_EQ(g->TakeOldest()->absoluteIndex, 2);
    // An emptied road returns null or false from its queries, so callers must check the result.
    EXPECT_EQ(g->TakeOldest(), nullptr);
    RoadSample s;
    EXPECT_FALSE(g->Project(Vec3(0), s));
    EXPECT_EQ(g->SegmentAt(0.5f), nullptr);
}

TEST_F(LevelGeneratorTest, SegmentsJoinWithoutSeams) {
    LevelGenerator* g = Make(25, 100, 3);
    g->Build();
    ASSERT_EQ(g->segments().size(), 26u);
    std::set<std::string> designsUsed;
    for (size_t i = 0; i + 1 < g->segments().size(); ++i) {
        RoadSample end = g->segments()[i]->path()->Evaluate(1.0f);
        RoadSample start = g->segments()[i + 1]->path()->Evaluate(0.0f);
        EXPECT_LT(glm::distance(end.position, start.position), 1e-3f) << i;
        // A dot product of 0.99999 allows about a quarter of a degree between the two directions,
        // so a kink in heading or bank at a joint fails even where the positions meet.
        EXPECT_GT(glm::dot(end.forward, start.forward), 0.99999f) << i;
        EXPECT_GT(glm::dot(end.up, start.up), 0.99999f) << i;
        designsUsed.insert(g->segments()[i]->design);
    }
    EXPECT_GE(designsUsed.size(), 3u);
}

TEST_F(LevelGeneratorTest, WholeRoadFractionsNameTheSegmentAndThePlaceOnIt) {
    LevelGenerator* g = Make(4, 100);
    g->Build();
    const int n = int(g->segments().size());
    ASSERT_EQ(n, 5);
    struct Case {
        int listIndex;
        float local;
    };
    const Case cases[] = {{0, 0.1f}, {0, 0.9f}, {2, 0.5f}, {3, 0.02f}, {4, 0.75f}};
    for (const Case& c : cases) {
        Segment* seg = g->segments()[c.listIndex];
        RoadSample on = seg->path()->Evaluate(c.local);
        RoadSample s;
        ASSERT_TRUE(g->Project(on.position + on.right * 4.0f + on.up * 1.5f, s, false));
        // Each segment has an equal share of the whole road. Halfway along the third of five is (2
        // + 0.5) / 5 = 0.5.
        float expected = (c.listIndex + c.local) / n;
        EXPECT_NEAR(s.percent, expected, 1e-3f) << c.listIndex;
        EXPECT_LT(glm::distance(s.position, on.position), 0.05f) << c.listIndex;
        EXPECT_EQ(g->SegmentAt(s.percent), seg) << c.listIndex;
        RoadSample back;
        ASSERT_TRUE(g->Evaluate(expected, back));
        EXPECT_LT(glm::distance(back.position, on.position), 1e-2f) << c.listIndex;
        // Cached and uncached agree.
        RoadSample cached;
        ASSERT_TRUE(g->Project(on.position + on.right * 4.0f, cached, true));
        EXPECT_NEAR(cached.percent, s.percent, 1e-3f);
    }
    // The ends of the road.
    EXPECT_EQ(g->SegmentAt(1.0f), g->segments().back());
    EXPECT_EQ(g->SegmentAt(0.0f), g->segments().front());
    // After the oldest is gone, the same point has a larger share of a shorter list.
    Segment* third = g->segments()[2];
    RoadSample mid = third->path()->Evaluate(0.5f);
    g->TakeOldest();
    RoadSample s;
    ASSERT_TRUE(g->Project(mid.position, s));
    // The third segment is now second of four: (1 + 0.5) / 4 = 0.375, where it was 0.5 before.
    // Fractions kept from before a removal no longer name the same place.
    EXPECT_NEAR(s.percent, 1.5f / 4.0f, 1e-3f);
}

TEST_F(LevelGeneratorTest, AHintedProjectionGivesTheWholeSearchsAnswerWhileSegmentsComeAndGo) {
    for (bool cached : {false, true}) {
        LevelGenerator* g = Make(2, 1);
        g->Build();
        // One hint serves all twelve steps, so it carries over from segments that have since been
        // removed.
        LevelGenerator::Hint hint;
        // A truck 3 m right of the road drives over a dozen segments: each entered one builds
        // another ahead and the oldest goes, so the hint meets more paths than it keeps. Now and
        // then the look goes far off beside the segment ahead, outside every segment's bounds.
        for (int step = 0; step < 12; ++step) {
            Segment* here = g->lastEntered();
            ASSERT_NE(here, nullptr);
            ASSERT_NE(here->next.get(), nullptr);
            int look = 0;
            for (float f = 0.0f; f < 1.0f; f += 0.01f, ++look) {
                const bool far = look % 9 == 4;
                RoadSample on = (far ? here->next->path() : here->path())->Evaluate(f);
                const Vec3 p = on.position + on.right * (far ? -150.0f : 3.0f) + on.up * 0.4f;
                RoadSample hinted, whole;
                ASSERT_TRUE(g->Project(p, hinted, cached, 4, &hint));
                ASSERT_TRUE(g->Project(p, whole, cached, 4));
                // Compared without tolerance: a hint may change how the answer is found, but not a
                // single bit of it.
                ASSERT_EQ(hinted.percent, whole.percent) << "step " << step << " at " << f;
                for (int i = 0; i < 3; ++i) ASSERT_EQ(hinted.position[i], whole.position[i]);
                for (int i = 0; i < 4; ++i) ASSERT_EQ(hinted.rotation[i], whole.rotation[i]);
            }
            g->Enter(here->next.get());
            Frames(1);
        }
        engine::Destroy(&g->gameObject());
        Frames(1);
    }
}

TEST_F(LevelGeneratorTest, TheChooserCanEndTheRoadAndTheSeedRepeatsTheRoad) {
    auto road = [&](std::uint32_t seed) {
        LevelGenerator* g = Make(6, 100, seed);
        // A negative choice ends the road. Indices 0 to 4 get a design and 5 is refused, so five
        // segments stand although six ahead were asked for, and entering the last one adds
        // nothing.
        g->chooseDesign = [](int index, const RoadSample&, std::mt19937& rng) {
            if (index >= 5) return -1;
            return int(rng() % 4);
        };
        g->Build();
        std::string names;
        for (Segment* s : g->segments()) names += s->design + ",";
        g->Enter(g->segments().back());
        EXPECT_EQ(g->segments().size(), 5u);
        EXPECT_TRUE(g->finished());
        EXPECT_FALSE(g->segments().back()->next);
        engine::Destroy(&g->gameObject());
        Frames(1);
        return names;
    };
    std::string a = road(11), b = road(11);
    EXPECT_EQ(a, b);
    bool anyDiffers = false;
    // Another seed may happen to give the same names, so up to eight are tried, stopping at the
    // first that differs.
    for (std::uint32_t seed = 12; seed < 20 && !anyDiffers; ++seed) anyDiffers = road(seed) != a;
    EXPECT_TRUE(anyDiffers);
}

TEST_F(LevelGeneratorTest, EnteringASegmentOffTheRoadIsIgnoredWithALogLine) {
    LevelGenerator* g = Make(2, 1);
    // Both roads hold indices 0 to 2, so the foreign segment has the same index as this road's own
    // last one. Matching by index alone would accept it and make the list grow.
    LevelGenerator* other = Make(2, 1);
    g->Build();
    other->Build();
    engine::Log::Clear();
    size_t before = g->segments().size();
    g->Enter(other->segments().back());
    EXPECT_EQ(g->segments().size(), before);
    EXPECT_TRUE(engine::Log::Contains("not on the current road"));
}

}  // namespace
