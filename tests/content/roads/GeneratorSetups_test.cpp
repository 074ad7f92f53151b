/*
 * Lays generated roads from a scene name and a seed and checks what a race relies on: segments
 * that join without seams, a straight start for the grid, the finish, pickups and lamps each scene
 * asks for, and colliders that are ready before anything is drawn. The tests share a helper that
 * enters one segment after another, which is how the generator is made to extend the road. Roads
 * built in one test occupy the same place, so each is destroyed and a frame is run before the next
 * is laid. A second fixture covers the removal of a segment and the scene names that are refused.
 */
#include "content/roads/GeneratorSetups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "content/roads/SegmentDesigns.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/roads/LevelGenerator.h"
#include "platform/roads/Segment.h"
#include "support/EngineFixture.h"

namespace {

using engine::LevelGenerator;
using engine::RoadSample;
using engine::Segment;
using engine::Vec3;

// What one scene is expected to hold; the flags are compared with the objects found on the built
// road and are not passed to the generator.
struct SceneCase {
    const char* scene;
    bool finish;
    bool fuel;
    bool nitro;
    bool lamps;
};

// gtest finds this by its signature and prints the scene name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.scene;
}

// A scene here has either a finish or fuel, not both: the levels end, while the endless roads run
// on and place cans. The finish test takes its branch from that.
const SceneCase kScenes[] = {
    {"Level1", true, false, false, false},        {"Level3", true, false, false, true},
    {"Level4", true, false, false, false},        {"EndlessOffroad", false, true, true, false},
    {"EndlessTraffic", false, true, false, true},
};

class GeneratorSetupsTest : public testing_support::EngineTest,
                            public ::testing::WithParamInterface<SceneCase> {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        LevelGenerator::SetRaceSwitch(true);  // as in a race: the test removes nothing
    }
    void TearDown() override {
        // The switch is static and outlives the generator, so it must be put back or later tests
        // would start with it on.
        LevelGenerator::SetRaceSwitch(false);
        EngineTest::TearDown();
    }
    // Builds the road and enters segments until `count` exist (or the road ends).
    LevelGenerator* Road(std::uint32_t seed, int count) {
        LevelGenerator* g = content::BuildGeneratorRoad(GetParam().scene, seed);
        if (!g) return nullptr;
        Frames(1);
        // A road with a finish may end before `count` is reached, so a caller that needs an exact
        // number checks the size itself.
        while (int(g->segments().size()) < count && !g->finished()) {
            // Enters the newest segment, but none so late that the road would outgrow `count`. If
            // kSegmentsAhead were 5, a count of 40 would stop the entries at segment 34, whose
            // fifth successor is 39, the last one wanted.
            int enter = std::min(int(g->segments().size()) - 1, count - 1 - content::kSegmentsAhead);
            g->Enter(g->segments()[enter]);
        }
        return g;
    }
    static int Count(const char* tag) { return int(engine::GameObject::FindGameObjectsWithTag(tag).size()); }
};

// Degrees away from +z, positive towards +x: a forward of (1, 0, 1) gives 45.
float Heading(const Vec3& forward) {
    return std::atan2(forward.x, forward.z) * engine::math::kRad2Deg;
}

TEST_P(GeneratorSetupsTest, FortySegmentsInARowJoinWithoutSeamsOrOverlaps) {
    for (std::uint32_t seed : {1u, 2u, 77u}) {
        LevelGenerator* g = Road(seed, 40);
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->ready());
        ASSERT_EQ(g->segments().size(), 40u) << GetParam().scene << " seed " << seed;
        std::vector<Vec3> centre;
        std::vector<int> owner;
        for (int i = 0; i < 40; ++i) {
            const engine::SplinePath* path = g->segments()[i]->path();
            // The index in the list and the index along the road agree only while no segment has
            // been removed from the front, which the race switch set in SetUp ensures.
            EXPECT_EQ(g->segments()[i]->absoluteIndex, i);
            EXPECT_NEAR(path->length(), content::kSegmentLength, 1.0f);
            if (i + 1 < 40) {
                RoadSample end = path->Evaluate(1.0f);
                RoadSample start = g->segments()[i + 1]->path()->Evaluate(0.0f);
                EXPECT_LT(glm::distance(end.position, start.position), 1e-2f) << i;
                EXPECT_NEAR(end.position.y, start.position.y, 1e-3f) << i;
                EXPECT_GT(glm::dot(end.forward, start.forward), 0.9999f) << i;
                // Comparing the up vectors as well catches a step in the banking, which position
                // and forward would not show.
                EXPECT_GT(glm::dot(end.up, start.up), 0.9999f) << i;
            }
            // The end of the segment is left out, since it is the start of the next one and would
            // be counted twice.
            for (int k = 0; k < 20; ++k) {
                RoadSample s = path->Evaluate(k / 20.0f);
                // Staying within 60 degrees of +z means that each metre on the level gains at
                // least half a metre forward, so the road cannot curl back on itself.
                EXPECT_LT(std::fabs(Heading(s.forward)), 60.0f) << i;
                EXPECT_GT(s.position.y, -6.0f) << i;
                EXPECT_LT(s.position.y, 20.0f) << i;
                centre.push_back(s.position);
                owner.push_back(i);
            }
        }
        // Segments two or more apart never come near each other.
        float closest = 1e9f;
        for (size_t a = 0; a < centre.size(); ++a)
            for (size_t b = a + 1; b < centre.size(); ++b)
                if (owner[b] - owner[a] >= 2)
                    closest = std::min(closest, glm::distance(centre[a], centre[b]));
        // With segments of 80 m sampled every 4 m, the nearest points compared are 84 m apart
        // along the road: from 76 m in one segment to the start of the second after it. The limit
        // of 60 leaves room for bends. Neighbouring segments are skipped because they touch.
        EXPECT_GT(closest, 60.0f) << GetParam().scene;
        engine::Destroy(&g->gameObject());
        // Lets the removal take effect before the next seed lays its road over the same ground.
        Frames(1);
    }
}

TEST_P(GeneratorSetupsTest, TheRoadStartsAtTheOriginStraightAlongZForTheGrid) {
    LevelGenerator* g = Road(5, 6);
    ASSERT_NE(g, nullptr);
    RoadSample start = g->segments().front()->path()->Evaluate(0.0f);
    EXPECT_LT(glm::length(start.position), 1e-4f);
    EXPECT_GT(glm::dot(start.forward, Vec3(0, 0, 1)), 0.99999f);
    for (const Vec3& slot : {Vec3(0, 2, 25), Vec3(4, 2, 25), Vec3(-4, 2, 25), Vec3(-6.5f, 2, 25.5f),
                             Vec3(6.5f, 2, 25.5f), Vec3(0, 0, 45)}) {
        RoadSample s;
        ASSERT_TRUE(g->Project(slot, s));
        EXPECT_EQ(g->SegmentAt(s.percent), g->segments().front());
        // The projection must fall on x = 0 for slots on both sides, so the centre line is
        // straight and level at least as far as z = 45.
        EXPECT_NEAR(s.position.x, 0.0f, 1e-3f);
        EXPECT_NEAR(s.position.z, slot.z, 1e-3f);
        EXPECT_NEAR(s.position.y, 0.0f, 1e-3f);
        engine::RaycastHit hit;
        // The ray starts one metre above the slot because the last slot lies at height 0, on the
        // road itself, where a ray could start in the surface and miss it.
        ASSERT_TRUE(engine::Physics::Raycast(slot + Vec3(0, 1, 0), Vec3(0, -1, 0), 10.0f, hit));
        EXPECT_EQ(hit.gameObject()->name, "Surface");
    }
}

TEST_P(GeneratorSetupsTest, FinishFuelNitroAndLampsWhereTheSceneWantsThem) {
    const SceneCase& c = GetParam();
    LevelGenerator* g = Road(9, 40);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Count("Lap"), c.finish ? 1 : 0);
    EXPECT_EQ(Count("PreFinish"), c.finish ? 1 : 0);
    if (c.finish) {
        // The road ends after the run-out: entering the last segment builds nothing more.
        g->Enter(g->segments().back());
        // Checked only after the last segment has been entered, as the loop in Road stops on
        // reaching the count and need not have entered it.
        EXPECT_TRUE(g->finished());
        EXPECT_EQ(g->segments().size(), 40u);
        // Distance along the road: 80 m per segment up to the segment holding the trigger.
        auto along = [&](const char* tag) {
            engine::GameObject* t = engine::GameObject::FindWithTag(tag);
            RoadSample s;
            g->Project(t->transform().position(), s);
            // The percent runs over the whole road with an equal share for each segment. On 40
            // segments of 80 m, 0.78125 gives 2500 m, which is 20 m into the segment with index
            // 31. Real lengths may differ from 80 by up to a metre, hence the tolerance of 5.
            return s.percent * float(g->segments().size()) * content::kSegmentLength;
        };
        EXPECT_NEAR(along("Lap"), 2500.0f, 5.0f);
        EXPECT_NEAR(along("Lap") - along("PreFinish"), 100.0f, 5.0f);
        EXPECT_FALSE(g->segments().back()->next);
    } else {
        EXPECT_FALSE(g->finished());
    }
    // Fuel on every segment after the first two: never more than one segment between cans.
    EXPECT_EQ(Count("GasCan"), c.fuel ? 38 : 0);
    // Only presence is compared, since how many there are depends on the designs drawn for this
    // seed.
    EXPECT_EQ(Count("Nos") > 0, c.nitro);
    EXPECT_EQ(Count("StreetLamb") > 0, c.lamps);
    for (engine::GameObject* lamp : engine::GameObject::FindGameObjectsWithTag("StreetLamb")) {
        auto* body = lamp->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        // A kinematic body is not moved by gravity or contacts, so the lamp stays upright where it
        // was placed.
        EXPECT_TRUE(body->isKinematic());
    }
    // Pickups stand on a lane.
    for (const char* tag : {"GasCan", "Nos", "Block"}) {
        for (engine::GameObject* p : engine::GameObject::FindGameObjectsWithTag(tag)) {
            RoadSample s;
            ASSERT_TRUE(g->Project(p->transform().position(), s));
            float lateral = glm::dot(p->transform().position() - s.position, s.right);
            // Rounds to the nearest multiple of 7: an offset of 6.98 belongs to lane 7 and passes,
            // while 3.5 is half a lane from any and fails. The limit below then leaves only -7, 0
            // and 7.
            float lane = std::round(lateral / 7.0f) * 7.0f;
            EXPECT_NEAR(lateral, lane, 0.05f) << tag;
            EXPECT_LE(std::fabs(lane), 7.0f) << tag;
        }
    }
}

TEST_P(GeneratorSetupsTest, NoOutOfTrackVolumeReachesOntoTheRoad) {
    LevelGenerator* g = Road(21, 40);
    ASSERT_NE(g, nullptr);
    std::vector<engine::BoxCollider*> volumes;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("OutOfPist"))
        if (auto* box = go->GetComponent<engine::BoxCollider>()) volumes.push_back(box);
    // More than four volumes per segment on average must exist, or the zero counted below would
    // prove nothing.
    ASSERT_GT(volumes.size(), 40u * 4);
    int inside = 0;
    for (Segment* seg : g->segments()) {
        for (float f = 0.0f; f <= 1.0f; f += 0.05f) {
            RoadSample s = seg->path()->Evaluate(f);
            for (float lateral : {-11.0f, -5.5f, 0.0f, 5.5f, 11.0f}) {
                // Two heights, so that both a low volume and one that hangs above the road are
                // noticed.
                for (float height : {0.3f, 2.0f}) {
                    Vec3 p = s.position + s.right * lateral + s.up * height;
                    for (engine::BoxCollider* box : volumes) {
                        Vec3 local = box->transform().InverseTransformPoint(p) - box->center;
                        if (glm::all(glm::lessThan(glm::abs(local), box->size * 0.5f))) ++inside;
                    }
                }
            }
        }
    }
    EXPECT_EQ(inside, 0);
}

TEST_P(GeneratorSetupsTest, TheSameSeedLaysTheSameRoad) {
    // Returns the designs in order as one string. The road is destroyed before the return, so two
    // calls do not have their roads standing at once; the names are copied by then.
    auto layout = [&](std::uint32_t seed) {
        LevelGenerator* g = Road(seed, 30);
        std::string names;
        for (Segment* s : g->segments()) names += s->design + " ";
        engine::Destroy(&g->gameObject());
        Frames(1);
        return names;
    };
    EXPECT_EQ(layout(42), layout(42));
    // Guards against a generator that ignores its seed, which would pass the line above.
    EXPECT_NE(layout(42), layout(43));
}

// Nothing draws in a race without a window, so the road, barrier and scenery meshes of the
// segments are left to be made on first need, while the colliders the trucks drive on are there.
TEST_P(GeneratorSetupsTest, SegmentsCollideAtOnceAndAreDrawnOnlyWhenFirstNeeded) {
    LevelGenerator* g = Road(3, 8);
    ASSERT_NE(g, nullptr);
    // Several frames go by first, so that a mesh built during ordinary updates would be noticed
    // below.
    Frames(5);
    std::vector<engine::MeshRenderer*> drawn;
    // A std::function, because the lambda has to call itself for the children. A failed ASSERT
    // inside leaves only the current call, so the walk goes on with the other branches.
    std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
        const std::string& name = t.gameObject().name;
        if (name == "Surface" || name == "Barriers" || name == "Scenery") {
            auto* r = t.gameObject().GetComponent<engine::MeshRenderer>();
            ASSERT_NE(r, nullptr) << name;
            drawn.push_back(r);
            // Has to be read during the walk, before the loop at the end asks for built meshes.
            EXPECT_TRUE(r->mesh->waitsToBeBuilt()) << name;
            if (name != "Scenery") {
                auto* collider = t.gameObject().GetComponent<engine::MeshCollider>();
                ASSERT_NE(collider, nullptr) << name;
                // The collider has triangles while the mesh to be drawn is still waiting, so
                // driving does not depend on drawing.
                EXPECT_FALSE(collider->mesh().indices.empty()) << name;
            }
        }
        for (engine::Transform* child : t.children()) walk(*child);
    };
    std::vector<Vec3> middles;
    for (Segment* segment : g->segments()) {
        walk(segment->transform());
        middles.push_back(segment->path()->Evaluate(0.5f).position);
    }
    // Three named parts on each of eight segments give at least 24.
    ASSERT_GE(drawn.size(), 3u * 8u);
    // Scenery is each segment's own (road meshes are shared between segments of one design, so
    // making them here would make them for the next scene's test too).
    for (engine::MeshRenderer* r : drawn) {
        if (r->gameObject().name != "Scenery") continue;
        EXPECT_GT(r->mesh->Built().triangleCount(), 0u);
        // Made where it was placed: beside a stretch of the road.
        float nearest = 1e9f;
        for (const Vec3& m : middles)
            nearest = std::min(nearest, glm::distance(r->worldBounds().center(), m));
        // The limit is 60 m from the middle of a segment. The ends of a straight one are 40 m from
        // it, which leaves some room for scenery standing to the side.
        EXPECT_LT(nearest, 0.75f * content::kSegmentLength);
    }
}

// The last argument names each case after its scene, so a failure or a filter shows "Level3"
// instead of an index. gtest accepts such names only if they are unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(EveryGeneratorScene, GeneratorSetupsTest, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.scene); });

class GeneratedRoadPhysicsTest : public testing_support::EngineTest {
  protected:
    void TearDown() override {
        LevelGenerator::SetRaceSwitch(false);
        EngineTest::TearDown();
    }
};

TEST_F(GeneratedRoadPhysicsTest, DestroyingASegmentTakesItsCollidersAway) {
    LevelGenerator* g = content::BuildGeneratorRoad("Level4", 3);
    ASSERT_NE(g, nullptr);
    Frames(1);
    Segment* second = g->segments()[1];
    // Refs turn false once their collider is destroyed; plain pointers could not be tested after
    // that.
    std::vector<engine::Ref<engine::Collider>> colliders;
    for (engine::Collider* c : second->gameObject().GetComponentsInChildren<engine::Collider>())
        colliders.emplace_back(c);
    ASSERT_GE(colliders.size(), 3u);
    // Taken by value before the segment goes, because its path goes with it and the rays below are
    // still aimed from this point afterwards.
    RoadSample mid = second->path()->Evaluate(0.5f);
    const int interActive = engine::Physics::NameToLayer("InterActive");
    auto groundBelow = [&] {
        engine::RaycastHit hit;
        // Starts 3 m above the road and reaches 3 m below it, so only ground at about this height
        // is found.
        return engine::Physics::Raycast(mid.position + Vec3(0, 3, 0), Vec3(0, -1, 0), 6.0f, hit);
    };
    auto barrierBeside = [&] {
        engine::RaycastHit hit;
        return engine::Physics::Raycast(mid.position + mid.up, mid.right, 20.0f, hit, 1 << interActive);
    };
    // Both rays must hit first, or their misses after the removal would mean nothing.
    EXPECT_TRUE(groundBelow());
    EXPECT_TRUE(barrierBeside());
    g->DestroySegment(second);
    // The colliders and their shapes in the physics world are looked for only after two frames,
    // which gives the removal time to finish.
    Frames(2);
    for (auto& c : colliders) EXPECT_FALSE(c);
    EXPECT_FALSE(groundBelow());
    EXPECT_FALSE(barrierBeside());
}

TEST_F(GeneratedRoadPhysicsTest, ScenesWithoutAGeneratedRoadAreRefused) {
    engine::Log::Clear();
    EXPECT_EQ(content::BuildGeneratorRoad("Level2_1", 1), nullptr);
    EXPECT_EQ(content::BuildGeneratorRoad("MainMenu", 1), nullptr);
    EXPECT_TRUE(engine::Log::Contains("No generated road for scene \"MainMenu\""));
    // A generator made by hand shows that a refused name also leaves an existing one untouched:
    // the call returns false and no designs are added.
    LevelGenerator* g = engine::GameObject::Create("G")->AddComponent<LevelGenerator>();
    EXPECT_FALSE(content::MakeGeneratorSetup("Nowhere", *g, 1));
    EXPECT_TRUE(g->designs.empty());
}

}  // namespace
