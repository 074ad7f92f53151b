// Meshes whose content is made on first need: whatever first reads the mesh gets the same mesh an
// eager build gives, the build runs once, and nothing runs it before that.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Renderable.h"
#include "support/EngineFixture.h"

namespace {

using engine::Mesh;
using engine::MeshPtr;
using engine::Vec3;
using engine::Vec4;

// Two boxes far apart, merged and cut into pieces as a road stretch's scenery is.
void TwoBoxes(Mesh& m) {
    m.Append(*engine::ProceduralMesh::Box(Vec3(1, 2, 3), Vec4(1, 0, 0, 1)));
    m.Append(*engine::ProceduralMesh::Box(Vec3(2, 1, 1), Vec4(0, 1, 0, 1)),
             glm::translate(engine::Mat4(1.0f), Vec3(40, 0, 5)));
    m.CullInPieces(8);
}

class BuildLaterTest : public testing_support::EngineTest {
  protected:
    MeshPtr Later() {
        auto mesh = std::make_shared<Mesh>();
        mesh->BuildLater([this](Mesh& m) {
            ++builds;
            TwoBoxes(m);
        });
        return mesh;
    }
    // Compared once both are cut into their pieces (which puts the triangles in order).
    static void ExpectSame(Mesh& a, Mesh& b) {
        ASSERT_EQ(a.pieces().size(), b.pieces().size());
        ASSERT_EQ(a.vertices.size(), b.vertices.size());
        for (std::size_t i = 0; i < a.vertices.size(); ++i) {
            EXPECT_EQ(a.vertices[i].position, b.vertices[i].position) << i;
            EXPECT_EQ(a.vertices[i].normal, b.vertices[i].normal) << i;
            EXPECT_EQ(a.vertices[i].color, b.vertices[i].color) << i;
        }
        EXPECT_EQ(a.indices, b.indices);
        EXPECT_EQ(a.bounds().min, b.bounds().min);
        EXPECT_EQ(a.bounds().max, b.bounds().max);
        EXPECT_EQ(a.trianglesPerPiece(), b.trianglesPerPiece());
    }
    int builds = 0;
};

TEST_F(BuildLaterTest, TheFirstReadBuildsTheSameMeshOnce) {
    Mesh eager;
    TwoBoxes(eager);
    struct Case {
        const char* what;
        std::function<void(MeshPtr&)> read;
    };
    const Case cases[] = {
        {"bounds", [](MeshPtr& m) { (void)m->bounds(); }},
        {"triangle count", [](MeshPtr& m) { (void)m->triangleCount(); }},
        {"pieces", [](MeshPtr& m) { (void)m->pieces(); }},
        {"Built", [](MeshPtr& m) { (void)m->Built(); }},
        {"copied into another mesh",
         [](MeshPtr& m) {
             Mesh other;
             other.Append(*m);
         }},
        {"a renderer's world bounds",
         [](MeshPtr& m) {
             auto* go = engine::GameObject::Create("Holder");
             (void)go->AddComponent<engine::MeshRenderer>(m, engine::Material::Create(Vec4(1)))
                 ->worldBounds();
         }},
        {"a renderer collecting it to draw",
         [](MeshPtr& m) {
             auto* go = engine::GameObject::Create("Holder");
             std::vector<engine::DrawItem> items;
             go->AddComponent<engine::MeshRenderer>(m, engine::Material::Create(Vec4(1)))
                 ->Collect(items, engine::ViewInfo{});
             ASSERT_EQ(items.size(), 1u);
             EXPECT_EQ(items[0].worldBounds.max.x, 41.0f);  // measured on the built mesh
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        builds = 0;
        MeshPtr mesh = Later();
        EXPECT_TRUE(mesh->waitsToBeBuilt());
        EXPECT_TRUE(mesh->vertices.empty());
        c.read(mesh);
        c.read(mesh);
        EXPECT_EQ(builds, 1);
        EXPECT_FALSE(mesh->waitsToBeBuilt());
        ExpectSame(*mesh, eager);
    }
}

// Edits made to a mesh still waiting land on top of its content, as they would on an eager one.
TEST_F(BuildLaterTest, EditsComeAfterTheContent) {
    Mesh eager;
    TwoBoxes(eager);
    // Another mesh taking a waiting one's triangles gets them made, in place of its own.
    Mesh taker;
    taker.Append(*engine::ProceduralMesh::Box(Vec3(5)));
    MeshPtr given = Later();
    taker.Take(*given);
    taker.CullInPieces(8);  // pieces are the taker's own choice
    ExpectSame(taker, eager);
    EXPECT_EQ(given->triangleCount(), 0u);
    builds = 0;

    const auto extra = engine::ProceduralMesh::Box(Vec3(1), Vec4(0, 0, 1, 1));
    eager.Append(*extra);
    MeshPtr appended = Later();
    appended->Append(*extra);
    EXPECT_EQ(builds, 1);
    ExpectSame(*appended, eager);

    eager.SetColor(Vec4(0.5f));
    MeshPtr coloured = Later();
    coloured->Append(*extra);
    coloured->SetColor(Vec4(0.5f));
    ExpectSame(*coloured, eager);

    // A newer build replaces one still waiting; the old one never runs.
    MeshPtr replaced = Later();
    replaced->BuildLater([](Mesh& m) { m.Append(*engine::ProceduralMesh::Box(Vec3(1))); });
    EXPECT_EQ(replaced->Built().triangleCount(), 12u);
    EXPECT_EQ(builds, 2);
}

// A stand-in made later is still drawn where the view is small, and made only then.
TEST_F(BuildLaterTest, AStandInMadeLaterIsDrawnInSmallViews) {
    auto* go = engine::GameObject::Create("Holder");
    auto* r = go->AddComponent<engine::MeshRenderer>(engine::ProceduralMesh::Box(Vec3(2)),
                                                     engine::Material::Create(Vec4(1)));
    r->lowDetailMesh = Later();
    r->lowDetailBelowPixelsPerMetre = 10.0f;
    engine::ViewInfo near, map;
    near.pixelsPerMetre = 600.0f;
    map.pixelsPerMetre = 2.0f;
    map.orthographic = true;
    std::vector<engine::DrawItem> items;
    r->Collect(items, near);
    EXPECT_EQ(builds, 0);
    r->Collect(items, map);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].mesh, r->mesh.get());
    EXPECT_EQ(items[1].mesh, r->lowDetailMesh.get());
    EXPECT_EQ(builds, 1);
}

}  // namespace
