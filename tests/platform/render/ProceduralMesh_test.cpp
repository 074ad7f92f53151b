#include "platform/render/ProceduralMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>
#include <tuple>

#include "platform/log/Log.h"

namespace {

using engine::Mesh;
using engine::MeshPtr;
using engine::PathFrame;
using engine::ProceduralMesh;
using engine::RibbonProfile;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Vertices are duplicated per face, so edges are matched by position.
using Key = std::tuple<long, long, long>;
Key Quantise(const Vec3& p) {
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

struct EdgeCount {
    int forward = 0;  // a→b as stored
    int backward = 0;
};

// Directed edge use per undirected edge: a closed, consistently wound surface uses every edge
// exactly once in each direction.
std::map<std::pair<Key, Key>, EdgeCount> Edges(const Mesh& m) {
    std::map<std::pair<Key, Key>, EdgeCount> edges;
    for (std::size_t i = 0; i < m.indices.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            Key a = Quantise(m.vertices[m.indices[i + e]].position);
            Key b = Quantise(m.vertices[m.indices[i + (e + 1) % 3]].position);
            if (a == b) continue;
            if (a < b)
                ++edges[{a, b}].forward;
            else
                ++edges[{b, a}].backward;
        }
    return edges;
}

// Volume by the divergence theorem: positive when the fronts face out.
double SignedVolume(const Mesh& m) {
    double v = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
             c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

struct ClosedShape {
    std::string name;
    std::function<MeshPtr()> make;
    double volume;     // expected
    double tolerance;  // relative
    Vec3 size;         // bounds
};

class ClosedShapes : public ::testing::TestWithParam<ClosedShape> {};

TEST_P(ClosedShapes, AreWatertightOutwardAndTheRightSize) {
    const ClosedShape& s = GetParam();
    MeshPtr m = s.make();
    ASSERT_GT(m->triangleCount(), 0u);
    for (const auto& [edge, count] : Edges(*m)) {
        // Staggered tread blocks meet at edges shared by four faces: still balanced.
        ASSERT_GE(count.forward, 1) << "open edge";
        ASSERT_EQ(count.forward, count.backward) << "open edge or faces wound against their neighbours";
    }
    EXPECT_NEAR(SignedVolume(*m), s.volume, s.volume * s.tolerance);
    // Shading normals agree with the winding.
    for (std::size_t i = 0; i < m->indices.size(); i += 3) {
        const auto& a = m->vertices[m->indices[i]];
        Vec3 geo = glm::cross(m->vertices[m->indices[i + 1]].position - a.position,
                              m->vertices[m->indices[i + 2]].position - a.position);
        ASSERT_GT(glm::dot(geo, a.normal), 0.0f) << "triangle " << i / 3;
    }
    Vec3 size = m->bounds().size();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], s.size[k], 1e-3f) << "axis " << k;
}

constexpr double kPi = 3.14159265358979;
// Inner box, slabs on its faces, quarter cylinders on its edges, eighth spheres at its corners.
double RoundedBoxVolume(double a, double b, double c, double r) {
    double x = a - 2 * r, y = b - 2 * r, z = c - 2 * r;
    return x * y * z + 2 * r * (x * y + y * z + x * z) + kPi * r * r * (x + y + z) +
           4.0 / 3.0 * kPi * r * r * r;
}
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosedShapes,
    ::testing::Values(
        ClosedShape{"Box",
                    [] {
                        return ProceduralMesh::Box({2, 3, 4});
                    },
                    24.0,
                    1e-4,
                    {2, 3, 4}},
        ClosedShape{"RoundedBox",
                    [] {
                        return ProceduralMesh::RoundedBox({2, 3, 4}, 0.5f, 4);
                    },
                    RoundedBoxVolume(2, 3, 4, 0.5),
                    0.01,
                    {2, 3, 4}},
        ClosedShape{"RoundedCube",
                    [] {
                        return ProceduralMesh::RoundedBox({1, 1, 1}, 0.5f, 6);
                    },
                    4.0 / 3.0 * kPi * 0.125,
                    0.03,
                    {1, 1, 1}},
        ClosedShape{
            "Cylinder", [] { return ProceduralMesh::Cylinder(1.0f, 2.0f, 64); }, 2 * kPi, 0.01, {2, 2, 2}},
        ClosedShape{
            "Sphere", [] { return ProceduralMesh::Sphere(1.0f, 24, 48); }, 4.0 / 3.0 * kPi, 0.02, {2, 2, 2}},
        ClosedShape{"Wedge",
                    [] {
                        return ProceduralMesh::Wedge({2, 1, 4});
                    },
                    4.0,
                    1e-4,
                    {2, 1, 4}},
        // Half the tread surface is a groove: volume between the two radii.
        ClosedShape{"Tyre",
                    [] { return ProceduralMesh::Tyre(1.0f, 0.8f, 12, 0.1f, Vec4(1), Vec4(0.5f)); },
                    0.8 * kPi*(1.0 + 0.81) / 2.0,
                    0.02,
                    {0.8f, 2.0f, 2.0f}},
        // A sixteen-sided prism: eight times sin(2 pi / 16) across the face.
        ClosedShape{"PlainTyre",
                    [] { return ProceduralMesh::PlainTyre(1.0f, 0.8f, 16, Vec4(1), Vec4(0.5f)); },
                    0.8 * 8.0 * std::sin(kPi / 8.0),
                    1e-4,
                    {0.8f, 2.0f, 2.0f}}),
    [](const auto& info) { return info.param.name; });

// A road profile (left to right) along a half circle, frames turning with the path.
std::vector<PathFrame> HalfCircle(float radius, int samples) {
    std::vector<PathFrame> path;
    for (int i = 0; i <= samples; ++i) {
        float a = engine::math::kPi * i / samples;
        Vec3 pos(radius - radius * std::cos(a), 0, radius * std::sin(a));
        Vec3 fwd(std::sin(a), 0, std::cos(a));
        path.push_back({pos, glm::cross(Vec3(0, 1, 0), fwd), Vec3(0, 1, 0)});
    }
    return path;
}

TEST(Ribbon, FollowsACurveWithoutGapsAndFacesUp) {
    RibbonProfile road;
    road.points = {{-4, 0}, {-3, 0}, {3, 0}, {4, 0}};
    auto path = HalfCircle(20.0f, 40);
    MeshPtr m = ProceduralMesh::Ribbon(road, path);
    ASSERT_EQ(m->triangleCount(), 3u * 40u * 2u);
    // Inside edges are shared by two triangles running opposite ways; only the rim is single.
    int rim = 0;
    for (const auto& [edge, c] : Edges(*m)) {
        ASSERT_LE(c.forward, 1);
        ASSERT_LE(c.backward, 1);
        if (c.forward + c.backward == 1) ++rim;
    }
    EXPECT_EQ(rim, 2 * 40 + 2 * 3);  // both long sides and both ends
    for (std::size_t i = 0; i < m->indices.size(); i += 3) {
        Vec3 a = m->vertices[m->indices[i]].position;
        Vec3 geo = glm::cross(m->vertices[m->indices[i + 1]].position - a,
                              m->vertices[m->indices[i + 2]].position - a);
        ASSERT_GT(geo.y, 0.0f) << "triangle " << i / 3 << " faces down";
        ASSERT_GT(m->vertices[m->indices[i]].normal.y, 0.99f);
    }
    // The path's far end lies 40 m across: the road spans it plus its half width.
    EXPECT_NEAR(m->bounds().max.x, 44.0f, 1e-3f);
    EXPECT_NEAR(m->bounds().min.x, -4.0f, 1e-3f);
}

TEST(Ribbon, ClosedOutlineFacesOutwardAndColoursBySegment) {
    // A kerb outline listed clockwise as seen along the path.
    RibbonProfile kerb;
    kerb.points = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    kerb.closed = true;
    kerb.colors = {Vec4(1, 0, 0, 1), Vec4(0, 1, 0, 1)};
    std::vector<PathFrame> path = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 10}, {1, 0, 0}, {0, 1, 0}}};
    MeshPtr m = ProceduralMesh::Ribbon(kerb, path, Vec4(0, 0, 1, 1));
    ASSERT_EQ(m->triangleCount(), 8u);
    Vec3 centre(0.5f, 0.5f, 5.0f);
    int red = 0, green = 0, blue = 0;
    for (std::size_t i = 0; i < m->indices.size(); i += 3) {
        const auto& a = m->vertices[m->indices[i]];
        Vec3 geo = glm::cross(m->vertices[m->indices[i + 1]].position - a.position,
                              m->vertices[m->indices[i + 2]].position - a.position);
        EXPECT_GT(glm::dot(geo, a.position - centre), 0.0f) << "triangle " << i / 3 << " faces in";
        red += a.color == Vec4(1, 0, 0, 1);
        green += a.color == Vec4(0, 1, 0, 1);
        blue += a.color == Vec4(0, 0, 1, 1);
    }
    EXPECT_EQ(red, 2);
    EXPECT_EQ(green, 2);
    EXPECT_EQ(blue, 4);  // the segments without a colour of their own
}

TEST(Ribbon, TooLittleInputGivesAnEmptyMeshAndALogLine) {
    engine::Log::Clear();
    RibbonProfile one;
    one.points = {{0, 0}};
    std::vector<PathFrame> path = {{}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};
    EXPECT_EQ(ProceduralMesh::Ribbon(one, path)->triangleCount(), 0u);
    RibbonProfile two;
    two.points = {{0, 0}, {1, 0}};
    EXPECT_EQ(ProceduralMesh::Ribbon(two, {path[0]})->triangleCount(), 0u);
    EXPECT_TRUE(engine::Log::Contains("Ribbon needs at least two profile points"));
}

TEST(MeshAppend, KeepsFrontsOutUnderMirroringAndMoves) {
    auto box = ProceduralMesh::Box({1, 1, 1});
    Mesh merged;
    merged.Append(*box, glm::translate(engine::Mat4(1.0f), Vec3(5, 0, 0)));
    merged.Append(*box, glm::scale(engine::Mat4(1.0f), Vec3(-2, 1, 1)));  // mirrored in x
    EXPECT_NEAR(SignedVolume(merged), 1.0 + 2.0, 1e-4);
    EXPECT_NEAR(merged.bounds().max.x, 5.5f, 1e-5f);
    EXPECT_NEAR(merged.bounds().min.x, -1.0f, 1e-5f);
    for (const auto& v : merged.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

TEST(MeshAppend, BoundsCoverVerticesAddedBeforeAnAppend) {
    auto box = ProceduralMesh::Box({1, 1, 1});
    Mesh merged;
    merged.Append(*box);
    merged.vertices.push_back(engine::Vertex{Vec3(0, 9, 0)});  // edited without MarkChanged
    merged.Append(*box, glm::translate(engine::Mat4(1.0f), Vec3(0, 0, -4)));
    EXPECT_NEAR(merged.bounds().max.y, 9.0f, 1e-5f);
    EXPECT_NEAR(merged.bounds().min.z, -4.5f, 1e-5f);
    EXPECT_NEAR(merged.bounds().max.x, 0.5f, 1e-5f);
}

// A far copy keeps what is bigger than its cells exactly and collapses what is smaller.
TEST(Simplified, KeepsShapesBiggerThanItsCellsAsTheyAre) {
    MeshPtr box = ProceduralMesh::Box({2, 3, 4}, Vec4(0.2f, 0.4f, 0.6f, 1));
    MeshPtr copy = ProceduralMesh::Simplified(*box, 0.5f);
    EXPECT_EQ(copy->triangleCount(), box->triangleCount());
    EXPECT_NEAR(SignedVolume(*copy), 24.0, 1e-4);
    for (const auto& v : copy->vertices) EXPECT_EQ(v.color, Vec4(0.2f, 0.4f, 0.6f, 1));
    // No cell: an exact copy.
    EXPECT_EQ(ProceduralMesh::Simplified(*box, 0.0f)->triangleCount(), box->triangleCount());
}

TEST(Simplified, CollapsesDetailSmallerThanACellAndStaysClosedAndOutward) {
    MeshPtr sphere = ProceduralMesh::Sphere(1.0f, 24, 48, Vec4(1, 0, 0, 1));
    MeshPtr copy = ProceduralMesh::Simplified(*sphere, 0.5f);
    ASSERT_GT(copy->triangleCount(), 8u);
    EXPECT_LT(copy->triangleCount(), sphere->triangleCount() / 8);
    for (const auto& [edge, count] : Edges(*copy)) ASSERT_EQ(count.forward, count.backward) << "open edge";
    for (std::size_t i = 0; i < copy->indices.size(); i += 3) {
        const auto& a = copy->vertices[copy->indices[i]];
        Vec3 geo = glm::cross(copy->vertices[copy->indices[i + 1]].position - a.position,
                              copy->vertices[copy->indices[i + 2]].position - a.position);
        ASSERT_GT(glm::dot(geo, a.normal), 0.0f) << "triangle " << i / 3;
        ASSERT_EQ(a.color, Vec4(1, 0, 0, 1));
    }
    // Roughly the same ball: its volume within a quarter, its bounds within a cell.
    EXPECT_NEAR(SignedVolume(*copy), 4.0 / 3.0 * kPi, 4.0 / 3.0 * kPi * 0.25);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(copy->bounds().min[k], -1.0f, 0.5f);
        EXPECT_NEAR(copy->bounds().max[k], 1.0f, 0.5f);
    }
}

}  // namespace
