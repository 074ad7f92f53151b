// Box features come out as Bullet's own initializePolyhedralFeatures() makes them, to the bit.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <btBulletCollisionCommon.h>
#pragma GCC diagnostic pop
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <vector>

#include "platform/physics/BoxFeatures.h"

namespace {

// Compares bit patterns, not values: 0.0 and -0.0 count as different, while two NaNs with the same
// bits count as equal. Only x, y and z are read; the fourth float of a btVector3 is left out.
bool Same(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

// What differs between two sets of features, or an empty string.
std::string Difference(const btConvexPolyhedron& mine, const btConvexPolyhedron& bullets) {
    std::ostringstream out;
    // A differing count returns at once because the loop below indexes both arrays by the first
    // one's size. The later count checks do the same, and drop whatever was already written to the
    // stream.
    if (mine.m_vertices.size() != bullets.m_vertices.size()) return "vertex count";
    for (int i = 0; i < mine.m_vertices.size(); ++i)
        if (!Same(mine.m_vertices[i], bullets.m_vertices[i])) out << "vertex " << i << "; ";
    if (mine.m_faces.size() != bullets.m_faces.size()) return "face count";
    for (int i = 0; i < mine.m_faces.size(); ++i) {
        const btFace &a = mine.m_faces[i], &b = bullets.m_faces[i];
        // Equal sizes are settled first, so the index loop below never reads past the shorter
        // list.
        bool same = a.m_indices.size() == b.m_indices.size() &&
                    std::memcmp(a.m_plane, b.m_plane, sizeof(a.m_plane)) == 0;
        // Order matters: a face listed 0, 1, 2 differs from the same face listed 1, 2, 0.
        for (int k = 0; same && k < a.m_indices.size(); ++k) same = a.m_indices[k] == b.m_indices[k];
        if (!same) out << "face " << i << "; ";
    }
    if (mine.m_uniqueEdges.size() != bullets.m_uniqueEdges.size()) return "edge count";
    for (int i = 0; i < mine.m_uniqueEdges.size(); ++i)
        if (!Same(mine.m_uniqueEdges[i], bullets.m_uniqueEdges[i])) out << "edge " << i << "; ";
    if (!Same(mine.m_localCenter, bullets.m_localCenter)) out << "centre; ";
    if (!Same(mine.m_extents, bullets.m_extents)) out << "inner box; ";
    if (std::memcmp(&mine.m_radius, &bullets.m_radius, sizeof(btScalar)) != 0) out << "radius; ";
    if (!Same(mine.mC, bullets.mC) || !Same(mine.mE, bullets.mE)) out << "bounds; ";
    return out.str();
}

}  // namespace

TEST(BoxFeatures, AreTheOnesBulletBuilds) {
    // The level's own sizes (road volumes, lamps, cans, finish lines, walls), cubes, two equal
    // sides, slabs and needles, and boxes of random sizes.
    std::vector<btVector3> halves = {
        {25.0f, 15.0f, 10.3125f}, {66.5f, 5.0f, 10.3125f},  {1.5f, 1.5f, 1.5f},   {0.175f, 4.0f, 0.175f},
        {12.5f, 20.0f, 0.75f},    {13.0f, 1.5f, 0.5f},      {0.4f, 4.5f, 0.4f},   {1.0f, 1.0f, 1.0f},
        {3.0f, 3.0f, 0.001f},     {0.001f, 0.001f, 0.001f}, {74.0f, 74.0f, 0.5f}, {2.0f, 7.0f, 2.0f},
        {10.0f, 1.0f, 10.0f},     {0.5f, 0.5f, 60.0f},
    };
    // The fixed seed repeats the same boxes on each run, so a failure can be reproduced.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> size(0.01f, 80.0f);
    for (int i = 0; i < 150; ++i) halves.push_back({size(rng), size(rng), size(rng)});
    for (const btVector3& half : halves) {
        // The shape owns the polyhedron it builds, so it has to stay alive until the comparison is
        // done.
        btBoxShape reference(half);
        reference.initializePolyhedralFeatures();
        // The box passed here is a temporary, gone after this line, so the result must not depend
        // on it.
        const auto mine = engine::bullet::BoxFeatures(btBoxShape(half));
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(Difference(*mine, *reference.getConvexPolyhedron()), "")
            << "box " << half.x() << " x " << half.y() << " x " << half.z();
    }
}
