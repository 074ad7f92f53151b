// Large meshes culled piece by piece: the same picture from fewer triangles.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "support/RenderFixture.h"

namespace {

using engine::Mesh;
using engine::MeshPtr;
using engine::ProceduralMesh;
using engine::Vec3;
using engine::Vec4;
using testing_support::RenderTest;

// A row of 200 one-metre boxes along z (12 triangles each), appended out of order as scenery is,
// in alternating colours.
MeshPtr Row() {
    auto row = std::make_shared<Mesh>();
    for (int i = 0; i < 200; ++i) {
        const int k = (i * 37) % 200;
        row->Append(*ProceduralMesh::Box({1, 1, 1}, k % 2 ? Vec4(1, 0, 0, 1) : Vec4(0, 0, 1, 1)),
                    glm::translate(engine::Mat4(1.0f), Vec3(0, 0, 2.0f * k)));
    }
    row->MarkChanged();
    return row;
}

TEST(CullPieces, CutsTheMeshIntoSlabsThatCoverEveryTriangleOnce) {
    MeshPtr row = Row();
    const std::size_t triangles = row->triangleCount();
    row->CullInPieces(100);
    ASSERT_EQ(row->triangleCount(), triangles);
    ASSERT_EQ(row->pieces().size(), (triangles + 99) / 100);
    std::uint32_t next = 0;
    float lastStart = -1e9f;
    for (const Mesh::Piece& p : row->pieces()) {
        EXPECT_EQ(p.firstIndex, next);
        next += p.indexCount;
        // In order along the row, and each a short slab of it rather than spread along its length.
        EXPECT_GE(p.bounds.min.z, lastStart);
        lastStart = p.bounds.min.z;
        EXPECT_LT(p.bounds.size().z, 25.0f);
        for (std::uint32_t k = p.firstIndex; k < p.firstIndex + p.indexCount; ++k) {
            const Vec3 v = row->vertices[row->indices[k]].position;
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(v, p.bounds.min)) &&
                        glm::all(glm::lessThanEqual(v, p.bounds.max)));
        }
    }
    EXPECT_EQ(next, row->indices.size());
    // An edit is cut again, with what it added; a small mesh is never cut.
    row->Append(*ProceduralMesh::Box({1, 1, 1}));
    ASSERT_FALSE(row->pieces().empty());
    EXPECT_EQ(row->pieces().back().firstIndex + row->pieces().back().indexCount, row->indices.size());
    MeshPtr box = ProceduralMesh::Box({1, 1, 1});
    box->CullInPieces(4);
    EXPECT_EQ(box->pieces().size(), 3u);
    box->CullInPieces(100);
    EXPECT_TRUE(box->pieces().empty());
}

class CullPiecesPixels : public RenderTest {};

// Seen from its end, down along it, and from the side across it (moved, so the pieces' bounds
// follow the object): the same pixels as the whole mesh, from fewer triangles where part of the row
// is out of view.
TEST_F(CullPiecesPixels, DrawTheSamePictureAsTheWholeMesh) {
    struct View {
        const char* what;
        Vec3 eye, target;
        bool fewer;
    };
    const View views[] = {
        {"from the middle, looking down the row", {0, 3, 200}, {0, 0, 400}, true},
        {"from far off the side, all of it", {-600, 50, 200}, {0, 0, 200}, false},
    };
    auto unlit = engine::Material::Create(Vec4(1));
    unlit->EnableKeyword("UNLIT");
    MeshPtr whole = Row(), cut = Row();
    cut->CullInPieces(60);
    auto* go = engine::GameObject::Create("Row");
    go->transform().SetPosition({40, 0, 0});
    auto* r = go->AddComponent<engine::MeshRenderer>(whole, unlit);
    engine::Camera* cam = AddCamera();
    cam->farClipPlane = 1000;
    for (const View& v : views) {
        cam->transform().SetPosition(v.eye + Vec3(40, 0, 0));
        cam->transform().LookAt(v.target + Vec3(40, 0, 0));
        r->mesh = whole;
        engine::Image expected = Shot();
        const long long wholeTriangles = renderer().trianglesDrawn();
        r->mesh = cut;
        engine::Image got = Shot();
        EXPECT_EQ(got.rgba, expected.rgba) << v.what;
        if (v.fewer)
            EXPECT_LE(renderer().trianglesDrawn(), wholeTriangles * 6 / 10) << v.what;
        else
            EXPECT_EQ(renderer().trianglesDrawn(), wholeTriangles) << v.what;
    }
}

}  // namespace
