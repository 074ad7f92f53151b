// Scenery beside the roads: merged into one mesh a stretch, kept off every part of a lap, the same
// each time for the same seed, and a look of its own for each circuit.
#include "content/roads/Scenery.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/roads/Circuits.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/roads/SplinePath.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;

class SceneryTest : public testing_support::EngineTest {
  protected:
    // Walks the tree depth first, so an object's own renderer is added before those of its
    // children. An object with the right name but no MeshRenderer is passed over. The list is
    // appended to and not cleared, so callers hand in an empty one.
    static void Collect(engine::Transform& t, const std::string& name,
                        std::vector<engine::MeshRenderer*>& out) {
        if (t.gameObject().name == name)
            if (auto* r = t.gameObject().GetComponent<engine::MeshRenderer>()) out.push_back(r);
        for (engine::Transform* child : t.children()) Collect(*child, name, out);
    }
};

TEST_F(SceneryTest, ACircuitsSceneryIsMergedAndStaysOffEveryPartOfTheLap) {
    for (int n = 1; n <= content::kCircuitCount; ++n) {
        SCOPED_TRACE(n);
        engine::SplinePath* path = content::BuildCircuit(n);
        ASSERT_NE(path, nullptr);
        std::vector<engine::MeshRenderer*> pieces;
        Collect(path->transform(), "Scenery", pieces);
        std::size_t stretches = 0;
        // rfind with a start of 0 can only match at the very beginning, which makes this a "starts
        // with" test; each match adds 1. Only direct children of the path are counted, while
        // Collect above searches the whole depth.
        for (engine::Transform* child : path->transform().children())
            stretches += child->gameObject().name.rfind("Stretch", 0) == 0;
        EXPECT_EQ(pieces.size(), stretches);  // one draw a stretch, whatever stands on it
        std::size_t vertices = 0;
        for (engine::MeshRenderer* r : pieces) {
            EXPECT_FALSE(r->castShadows);
            // Vertex positions go into the projection as they stand, with no transform applied, so
            // the check relies on the merged mesh being built in the same space as the path's
            // samples.
            for (const auto& v : r->mesh->Built().vertices) {
                engine::RoadSample near;
                ASSERT_TRUE(path->ProjectLocal(v.position, near, 0, 1, true, 4));
                Vec3 d = v.position - near.position;
                // Height must not count as clearance. A vertex 5 to the side and 20 up would
                // measure about 20.6 and pass; flattened it measures 5 and fails.
                d.y = 0;
                ASSERT_GT(glm::length(d), 12.5f)
                    << "scenery on the road at " << v.position.x << "," << v.position.z;
            }
            vertices += r->mesh->Built().vertices.size();
        }
        // Without this floor, circuits with empty meshes would pass, since the vertex loop would
        // have nothing to check.
        EXPECT_GT(vertices, 1000u);
        // Each circuit goes before the next is built, with a frame run in between, so they don't
        // pile up across the loop.
        engine::Destroy(&path->gameObject());
        Frames(1);
    }
}

TEST_F(SceneryTest, TheSameSeedGrowsTheSameStretch) {
    engine::GameObject* a = engine::GameObject::Create("A");
    auto* path = a->AddComponent<engine::SplinePath>();
    path->SetPoints({{Vec3(0, 0, 0)}, {Vec3(0, 0, 200)}}, false);
    const content::SceneryLook& look = content::LookForScene("Level1");
    std::vector<std::size_t> sizes;
    // The first two runs share a seed and the third differs. Only vertex counts are compared, so a
    // replacement for seed 6 must be one that yields a different count from seed 5.
    for (std::uint32_t seed : {5u, 5u, 6u}) {
        // Earlier holders stay alive under A, so each run gets its own and is searched from there;
        // searching from A would find the pieces of earlier runs too.
        engine::GameObject* holder = engine::GameObject::Create("Holder", &a->transform());
        content::AddRoadsideScenery(holder->transform(), *path, 0, 200, content::RoadStyle{}, look, seed,
                                    false);
        std::vector<engine::MeshRenderer*> pieces;
        Collect(holder->transform(), "Scenery", pieces);
        ASSERT_EQ(pieces.size(), 1u);
        sizes.push_back(pieces[0]->mesh->Built().vertices.size());
    }
    EXPECT_EQ(sizes[0], sizes[1]);
    EXPECT_NE(sizes[0], sizes[2]);
}

// Trees, rocks and bushes take the colours of the stretch's own look, whichever look was grown
// before it.
TEST_F(SceneryTest, EachLookGrowsInItsOwnColours) {
    engine::GameObject* a = engine::GameObject::Create("A");
    auto* path = a->AddComponent<engine::SplinePath>();
    path->SetPoints({{Vec3(0, 0, 0)}, {Vec3(0, 0, 400)}}, false);
    // Grows one stretch with a fixed seed and returns the distinct vertex colours found in it, so
    // that only the look differs between calls. Alpha is left out.
    auto colours = [&](const content::SceneryLook& look) {
        engine::GameObject* holder = engine::GameObject::Create("Holder", &a->transform());
        content::AddRoadsideScenery(holder->transform(), *path, 0, 400, content::RoadStyle{}, look, 3, false);
        std::vector<engine::MeshRenderer*> pieces;
        Collect(holder->transform(), "Scenery", pieces);
        // Colours are stored as float vectors because those have an ordering, which a set needs
        // and the engine's vector type doesn't offer.
        std::set<std::vector<float>> seen;
        for (engine::MeshRenderer* r : pieces)
            for (const auto& v : r->mesh->Built().vertices) seen.insert({v.color.x, v.color.y, v.color.z});
        return seen;
    };
    // The match is exact, with no tolerance, so a look's colour has to reach at least one vertex
    // unchanged.
    auto has = [](const std::set<std::vector<float>>& seen, const engine::Vec4& c) {
        return seen.count({c.x, c.y, c.z}) > 0;
    };
    const content::SceneryLook& meadow = content::LookForScene("Level1");
    const content::SceneryLook& forest = content::LookForScene("Level2_2");
    // If the looks shared a rock or leaf colour, the checks below that one look's colours are
    // absent from the other could not hold.
    ASSERT_NE(meadow.rock, forest.rock);
    ASSERT_NE(meadow.leaves, forest.leaves);
    // The growing order is meadow, forest, meadow, forest. The second round is what grows the
    // meadow after the forest, so a colour carried over in either direction shows up.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const auto inMeadow = colours(meadow);
        const auto inForest = colours(forest);
        EXPECT_TRUE(has(inMeadow, meadow.rock) && has(inMeadow, meadow.leaves));
        EXPECT_FALSE(has(inMeadow, forest.rock) || has(inMeadow, forest.leaves));
        EXPECT_TRUE(has(inForest, forest.rock) && has(inForest, forest.leaves));
        EXPECT_FALSE(has(inForest, meadow.rock) || has(inForest, meadow.leaves));
    }
}

TEST_F(SceneryTest, EachCircuitAndEachKindOfRoadHasALookOfItsOwn) {
    // A set keeps one copy of each name, so two scenes sharing a look would leave five entries
    // instead of six.
    std::set<std::string> names;
    for (const char* scene : {"Level2_1", "Level2_2", "Level2_3", "Level2_4", "Level1", "Level3"})
        names.insert(content::LookForScene(scene).name);
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(content::LookForScene("EndlessOffroad").name, content::LookForScene("Level1").name);
    EXPECT_EQ(content::LookForScene("EndlessTraffic").name, content::LookForScene("Level3").name);
}

}  // namespace
