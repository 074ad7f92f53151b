// Stretches of road built from the same path and style share their meshes; any other path or
// style gets meshes of its own.
#include "content/roads/RoadBuilder.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/roads/SplinePath.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;

class RoadBuilderTest : public testing_support::EngineTest {
  protected:
    // A stretch along a gentle bend, its object standing at `at`.
    engine::GameObject* Stretch(const Vec3& at, const content::RoadStyle& style, float bend = 10.0f) {
        auto* go = engine::GameObject::Create("Stretch");
        go->transform().SetPosition(at);
        auto* path = go->AddComponent<engine::SplinePath>();
        path->SetPoints({{Vec3(0, 0, 0)}, {Vec3(bend, 0, 40)}, {Vec3(0, 0, 80)}}, false);
        content::BuildRoadStretch(go->transform(), *path, 0.0f, path->length(), style);
        return go;
    }
    static engine::MeshRenderer* Part(engine::GameObject* stretch, const std::string& name) {
        for (engine::Transform* child : stretch->transform().children())
            if (child->gameObject().name == name)
                return child->gameObject().GetComponent<engine::MeshRenderer>();
        return nullptr;
    }
    static bool Wears(const engine::Mesh& mesh, const engine::Vec4& colour) {
        for (const auto& v : mesh.Built().vertices)
            if (v.color == colour) return true;
        return false;
    }
};

TEST_F(RoadBuilderTest, StretchesOfOnePathAndStyleShareTheirMeshes) {
    content::RoadStyle dirt, asphalt;
    asphalt.asphalt = asphalt.laneDashes = true;
    engine::GameObject* a = Stretch({0, 0, 0}, dirt);
    engine::GameObject* b = Stretch({200, 0, 0}, dirt);
    engine::GameObject* paved = Stretch({400, 0, 0}, asphalt);
    engine::GameObject* bent = Stretch({600, 0, 0}, dirt, 12.0f);
    for (const char* name : {"Surface", "Barriers"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(Part(a, name), nullptr);
        EXPECT_EQ(Part(a, name)->mesh, Part(b, name)->mesh);
        EXPECT_NE(Part(a, name)->mesh, Part(bent, name)->mesh);
    }
    EXPECT_NE(Part(a, "Surface")->mesh, Part(paved, "Surface")->mesh);
    EXPECT_TRUE(Wears(*Part(a, "Surface")->mesh, content::palette::Dirt()));
    EXPECT_FALSE(Wears(*Part(a, "Surface")->mesh, content::palette::Asphalt()));
    EXPECT_TRUE(Wears(*Part(paved, "Surface")->mesh, content::palette::Asphalt()));
    EXPECT_TRUE(Wears(*Part(paved, "Surface")->mesh, content::palette::Dash()));

    // Each keeps its own colliders, and the survivor its meshes when the other is gone.
    const auto shared = Part(b, "Surface")->mesh;
    const std::size_t vertices = shared->Built().vertices.size();
    engine::Destroy(a);
    Frames(1);
    EXPECT_EQ(Part(b, "Surface")->mesh->Built().vertices.size(), vertices);
    for (engine::Transform* child : b->transform().children()) {
        if (child->gameObject().name == "Surface" || child->gameObject().name == "Barriers") {
            EXPECT_FALSE(child->gameObject().GetComponent<engine::MeshCollider>()->mesh().indices.empty());
        }
    }
}

// Where the road runs straight the drawn surface needs only the stretch's ends and each barrier
// stripe one quad; where it bends every frame stays. The colliders keep every frame either way.
TEST_F(RoadBuilderTest, StraightRoadIsDrawnWithFewerFramesAndCollidesOnAll) {
    struct Case {
        const char* what;
        float bend;
        bool straight;
    };
    const Case cases[] = {{"straight", 0.0f, true}, {"bent", 10.0f, false}};
    content::RoadStyle dirt;
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* stretch = Stretch({x += 200, 0, 0}, dirt, c.bend);
        const auto* ground = Part(stretch, "Surface")->gameObject().GetComponent<engine::MeshCollider>();
        // Six collision points across the road per frame.
        const std::size_t steps = ground->mesh().vertices.size() / 6 - 1;
        ASSERT_GT(steps, 30u);
        // Eleven strips across (road, ruts, grass), two triangles each per step drawn; three faces
        // of two triangles per side of the barriers.
        const std::size_t surface = Part(stretch, "Surface")->mesh->triangleCount();
        const std::size_t barriers = Part(stretch, "Barriers")->mesh->triangleCount();
        if (c.straight) {
            EXPECT_EQ(surface, 22u);
            EXPECT_EQ(barriers, 12u * ((steps + 1) / 2));
        } else {
            EXPECT_EQ(surface, 22u * steps);
            EXPECT_EQ(barriers, 12u * steps);
        }
        EXPECT_EQ(ground->mesh().indices.size() / 3, 10u * steps);
    }
}

}  // namespace
