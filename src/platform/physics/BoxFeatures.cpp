#include "platform/physics/BoxFeatures.h"

// Bullet's box emits its inline plane helpers here, which GCC misreads as reading an unset vector.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <btBulletCollisionCommon.h>
#pragma GCC diagnostic pop

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <LinearMath/btConvexHullComputer.h>

#include <array>
#include <cfloat>
#include <cmath>

#include "platform/physics/PolyhedronMeasures.h"

namespace engine::bullet {

namespace {

bool AlmostZero(const btVector3& v) {
    return !(btFabs(v.x()) > 1e-6 || btFabs(v.y()) > 1e-6 || btFabs(v.z()) > 1e-6);
}

// The hull's vertices and faces, each face with the plane through its first two edges, as Bullet
// lays them out from its hull computer.
void HullFaces(const btBoxShape& box, btConvexPolyhedron& p) {
    btAlignedObjectArray<btVector3> corners;
    for (int i = 0; i < box.getNumVertices(); i++) box.getVertex(i, corners.expand());
    btConvexHullComputer conv;
    conv.compute(&corners[0].getX(), sizeof(btVector3), corners.size(), 0.f, 0.f);
    p.m_vertices.resize(conv.vertices.size());
    for (int i = 0; i < conv.vertices.size(); i++) p.m_vertices[i] = conv.vertices[i];
    for (int j = 0; j < conv.faces.size(); j++) {
        btVector3 edges[3];
        int numEdges = 0;
        btFace face;
        const btConvexHullComputer::Edge* edge = &conv.edges[conv.faces[j]];
        const int v0 = edge->getSourceVertex();
        int previous = v0;
        face.m_indices.push_back(v0);
        int v1 = edge->getTargetVertex();
        while (v1 != v0) {
            btVector3 newEdge = conv.vertices[v1] - conv.vertices[previous];
            newEdge.normalize();
            if (numEdges < 2) edges[numEdges++] = newEdge;
            face.m_indices.push_back(v1);
            edge = edge->getNextEdgeOfFace();
            previous = v1;
            v1 = edge->getTargetVertex();
        }
        btVector3 normal = edges[0].cross(edges[1]);
        normal.normalize();
        btScalar planeEq = 1e30f;
        for (int v = 0; v < face.m_indices.size(); v++) {
            const btScalar eq = p.m_vertices[face.m_indices[v]].dot(normal);
            if (planeEq > eq) planeEq = eq;
        }
        face.m_plane[0] = normal.getX();
        face.m_plane[1] = normal.getY();
        face.m_plane[2] = normal.getZ();
        face.m_plane[3] = -planeEq;
        p.m_faces.push_back(face);
    }
}

// Edge directions, one per parallel set, in Bullet's order.
void UniqueEdges(btConvexPolyhedron& p) {
    for (int i = 0; i < p.m_faces.size(); i++) {
        const int count = p.m_faces[i].m_indices.size();
        for (int j = 0; j < count; j++) {
            int a = p.m_faces[i].m_indices[j], b = p.m_faces[i].m_indices[(j + 1) % count];
            // Bullet keys the edge by its vertex pair, larger index first.
            const short s0 = static_cast<short>(a), s1 = static_cast<short>(b);
            const short from = s1 > s0 ? s1 : s0, to = s1 > s0 ? s0 : s1;
            btVector3 edge = p.m_vertices[to] - p.m_vertices[from];
            edge.normalize();
            bool found = false;
            for (int k = 0; k < p.m_uniqueEdges.size() && !found; k++)
                found = AlmostZero(p.m_uniqueEdges[k] - edge) || AlmostZero(p.m_uniqueEdges[k] + edge);
            if (!found) p.m_uniqueEdges.push_back(edge);
        }
    }
}

// Every face normal along an axis, exactly: then each containment test of a corner against a face
// depends on one coordinate of the inner box alone and moves one way as the box grows, which is
// what lets the growth be searched by halving.
bool AxisAligned(const btConvexPolyhedron& p) {
    for (int i = 0; i < p.m_faces.size(); i++) {
        int nonZero = 0;
        for (int a = 0; a < 3; a++) {
            const btScalar c = p.m_faces[i].m_plane[a];
            if (c == 1.0f || c == -1.0f)
                ++nonZero;
            else if (c != 0.0f)
                return false;
        }
        if (nonZero != 1) return false;
    }
    return true;
}

// Centre, radius, bounds and the inner box, as Bullet's initialize2() finds them. Bullet grows the
// inner box step by step until a step leaves the hull; the steps are the same sums here, but the
// last one inside is found by halving the range of steps.
void InnerBox(btConvexPolyhedron& p) {
    MeasurePolyhedron(p);

    const btScalar r = p.m_radius / sqrtf(3.0f);
    const int largest = p.mE.maxAxis();
    const btScalar step = (p.mE[largest] * 0.5f - r) / 1024.0f;
    p.m_extents[0] = p.m_extents[1] = p.m_extents[2] = r;
    p.m_extents[largest] = p.mE[largest] * 0.5f;
    bool found = false;
    for (int j = 0; j < 1024; j++) {
        if (p.testContainment()) {
            found = true;
            break;
        }
        p.m_extents[largest] -= step;
    }
    if (!found) {
        p.m_extents[0] = p.m_extents[1] = p.m_extents[2] = r;
        return;
    }
    // Refine: the two other extents grow together by `grow` while the box stays inside.
    const btScalar grow = (p.m_radius - r) / 1024.0f;
    const int e0 = (1 << largest) & 3;
    const int e1 = (1 << e0) & 3;
    std::array<btScalar, 1025> size0, size1;  // after k steps
    size0[0] = p.m_extents[e0];
    size1[0] = p.m_extents[e1];
    for (int k = 1; k <= 1024; k++) {
        size0[k] = size0[k - 1] + grow;
        size1[k] = size1[k - 1] + grow;
    }
    auto insideAfter = [&](int k) {
        p.m_extents[e0] = size0[k];
        p.m_extents[e1] = size1[k];
        return p.testContainment();
    };
    int inside = 0, outside = 1025;  // after `inside` steps the box is in; after `outside` it is not
    if (AxisAligned(p)) {
        while (outside - inside > 1) {
            const int mid = (inside + outside) / 2;
            (insideAfter(mid) ? inside : outside) = mid;
        }
    } else {
        while (inside < 1024 && insideAfter(inside + 1)) ++inside;
    }
    p.m_extents[e0] = size0[inside];
    p.m_extents[e1] = size1[inside];
}

}  // namespace

std::unique_ptr<btConvexPolyhedron> BoxFeatures(const btBoxShape& box) {
    auto p = std::make_unique<btConvexPolyhedron>();
    HullFaces(box, *p);
    UniqueEdges(*p);
    InnerBox(*p);
    return p;
}

}  // namespace engine::bullet
