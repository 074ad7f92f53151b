/*
Adapted from Bullet's btPolyhedralContactClipping.cpp (altered: each hull's corners are
transformed once per search). Its notice:

Bullet Continuous Collision Detection and Physics Library
Copyright (c) 2011 Advanced Micro Devices, Inc.  http://bulletphysics.org

This software is provided 'as-is', without any express or implied warranty.
In no event will the authors be held liable for any damages arising from the use of this software.
Permission is granted to anyone to use this software for any purpose,
including commercial applications, and to alter it and redistribute it freely,
subject to the following restrictions:

1. The origin of this software must not be misrepresented; you must not claim that you wrote the
   original software. If you use this software in a product, an acknowledgment in the product
   documentation would be appreciated but is not required.
2. Altered source versions must be plainly marked as such, and must not be misrepresented as being
   the original software.
3. This notice may not be removed or altered from any source distribution.
*/
#include "platform/physics/SeparatingAxis.h"

#include <cfloat>
#include <cstring>

namespace engine::bullet {

namespace {

// Every step below keeps Bullet's operations and their order, so the floats are the same.

void Place(const btConvexPolyhedron& hull, const btTransform& trans, const btVector3* placed,
           SeparatingAxis::Corners& out) {
    const int n = hull.m_vertices.size();
    out.points.resize(n);
    out.x.resize(n);
    out.y.resize(n);
    out.z.resize(n);
    for (int i = 0; i < n; ++i) {
        const btVector3 p = placed ? placed[i] : trans * hull.m_vertices[i];
        out.points[i] = p;
        out.x[i] = p.x();
        out.y[i] = p.y();
        out.z[i] = p.z();
    }
}

// The corners reaching least and most along `dir` (the first of equals, as Bullet keeps them).
// Each corner's projection is Bullet's dot product, x, y and z terms summed in that order.
void Project(const SeparatingAxis::Corners& world, const btVector3& dir, btScalar& minProj, btScalar& maxProj,
             int& witnessMin, int& witnessMax) {
    minProj = FLT_MAX;
    maxProj = -FLT_MAX;
    witnessMin = witnessMax = -1;
    const btScalar dx = dir.x(), dy = dir.y(), dz = dir.z();
    const int n = world.x.size();
    for (int i = 0; i < n; ++i) {
        const btScalar dp = world.x[i] * dx + world.y[i] * dy + world.z[i] * dz;
        if (dp < minProj) {
            minProj = dp;
            witnessMin = i;
        }
        if (dp > maxProj) {
            maxProj = dp;
            witnessMax = i;
        }
    }
    if (minProj > maxProj) {
        btSwap(minProj, maxProj);
        btSwap(witnessMin, witnessMax);
    }
}

btVector3 Corner(const SeparatingAxis::Corners& world, int i) {
    return i < 0 ? btVector3(0, 0, 0) : world.points[i];
}

bool TestSepAxis(const SeparatingAxis::Corners& worldA, const SeparatingAxis::Corners& worldB,
                 const btVector3& axis, btScalar& depth, btVector3& witnessA, btVector3& witnessB) {
    btScalar min0, max0, min1, max1;
    int minA, maxA, minB, maxB;
    Project(worldA, axis, min0, max0, minA, maxA);
    Project(worldB, axis, min1, max1, minB, maxB);
    if (max0 < min1 || max1 < min0) return false;
    btScalar d0 = max0 - min1;
    btScalar d1 = max1 - min0;
    if (d0 < d1) {
        depth = d0;
        witnessA = Corner(worldA, maxA);
        witnessB = Corner(worldB, minB);
    } else {
        depth = d1;
        witnessA = Corner(worldA, minA);
        witnessB = Corner(worldB, maxB);
    }
    return true;
}

bool IsAlmostZero(const btVector3& v) {
    return !(btFabs(v.x()) > 1e-6 || btFabs(v.y()) > 1e-6 || btFabs(v.z()) > 1e-6);
}

void BoxSupport(const btScalar extents[3], const btScalar sv[3], btScalar p[3]) {
    p[0] = sv[0] < 0.0f ? -extents[0] : extents[0];
    p[1] = sv[1] < 0.0f ? -extents[1] : extents[1];
    p[2] = sv[2] < 0.0f ? -extents[2] : extents[2];
}

void InverseTransformPoint3x3(btVector3& out, const btVector3& in, const btTransform& tr) {
    const btMatrix3x3& rot = tr.getBasis();
    const btVector3& r0 = rot[0];
    const btVector3& r1 = rot[1];
    const btVector3& r2 = rot[2];
    const btScalar x = r0.x() * in.x() + r1.x() * in.y() + r2.x() * in.z();
    const btScalar y = r0.y() * in.x() + r1.y() * in.y() + r2.y() * in.z();
    const btScalar z = r0.z() * in.x() + r1.z() * in.y() + r2.z() * in.z();
    out.setValue(x, y, z);
}

// Whether the hulls' inner boxes leave the axis worth a full test.
bool TestInternalObjects(const btTransform& trans0, const btTransform& trans1, const btVector3& deltaC,
                         const btVector3& axis, const btConvexPolyhedron& convex0,
                         const btConvexPolyhedron& convex1, btScalar dmin) {
    const btScalar dp = deltaC.dot(axis);
    btVector3 localAxis0;
    InverseTransformPoint3x3(localAxis0, axis, trans0);
    btVector3 localAxis1;
    InverseTransformPoint3x3(localAxis1, axis, trans1);
    btScalar p0[3];
    BoxSupport(convex0.m_extents, localAxis0, p0);
    btScalar p1[3];
    BoxSupport(convex1.m_extents, localAxis1, p1);
    const btScalar radius0 = p0[0] * localAxis0.x() + p0[1] * localAxis0.y() + p0[2] * localAxis0.z();
    const btScalar radius1 = p1[0] * localAxis1.x() + p1[1] * localAxis1.y() + p1[2] * localAxis1.z();
    const btScalar minRadius = radius0 > convex0.m_radius ? radius0 : convex0.m_radius;
    const btScalar maxRadius = radius1 > convex1.m_radius ? radius1 : convex1.m_radius;
    const btScalar minMaxRadius = maxRadius + minRadius;
    const btScalar d0 = minMaxRadius + dp;
    const btScalar d1 = minMaxRadius - dp;
    const btScalar depth = d0 < d1 ? d0 : d1;
    return !(depth > dmin);
}

void SegmentsClosestPoints(btVector3& ptsVector, btVector3& offsetA, btVector3& offsetB, btScalar& tA,
                           btScalar& tB, const btVector3& translation, const btVector3& dirA, btScalar hlenA,
                           const btVector3& dirB, btScalar hlenB) {
    btScalar dirA_dot_dirB = btDot(dirA, dirB);
    btScalar dirA_dot_trans = btDot(dirA, translation);
    btScalar dirB_dot_trans = btDot(dirB, translation);
    btScalar denom = 1.0f - dirA_dot_dirB * dirA_dot_dirB;
    if (denom == 0.0f) {
        tA = 0.0f;
    } else {
        tA = (dirA_dot_trans - dirB_dot_trans * dirA_dot_dirB) / denom;
        if (tA < -hlenA)
            tA = -hlenA;
        else if (tA > hlenA)
            tA = hlenA;
    }
    tB = tA * dirA_dot_dirB - dirB_dot_trans;
    if (tB < -hlenB) {
        tB = -hlenB;
        tA = tB * dirA_dot_dirB + dirA_dot_trans;
        if (tA < -hlenA)
            tA = -hlenA;
        else if (tA > hlenA)
            tA = hlenA;
    } else if (tB > hlenB) {
        tB = hlenB;
        tA = tB * dirA_dot_dirB + dirA_dot_trans;
        if (tA < -hlenA)
            tA = -hlenA;
        else if (tA > hlenA)
            tA = hlenA;
    }
    offsetA = dirA * tA;
    offsetB = dirB * tB;
    ptsVector = translation - offsetA + offsetB;
}

}  // namespace

bool SeparatingAxis::TriedBefore(const btVector3& axis) {
    // Opposite faces (a box's, a triangle's two sides) give the same axis once it is turned
    // toward B. Trying an axis again changes nothing: it overlapped the first time (or the search
    // would have ended), by the same depth, which can only tie the least depth so far, and an
    // axis whose inner boxes ruled it out is ruled out again as that least depth only shrinks.
    if (faceAxes_.size() >= kComparedFaceAxes) return false;
    for (int i = 0; i < faceAxes_.size(); ++i)
        if (std::memcmp(faceAxes_[i].m_floats, axis.m_floats, 3 * sizeof(btScalar)) == 0) return true;
    faceAxes_.push_back(axis);
    return false;
}

bool SeparatingAxis::Find(const btConvexPolyhedron& hullA, const btConvexPolyhedron& hullB,
                          const btTransform& transA, const btTransform& transB, btVector3& sep,
                          btDiscreteCollisionDetectorInterface::Result& resultOut, const btVector3* placedB) {
    Place(hullA, transA, nullptr, worldA_);
    Place(hullB, transB, placedB, worldB_);
    const btVector3 c0 = transA * hullA.m_localCenter;
    const btVector3 c1 = transB * hullB.m_localCenter;
    const btVector3 deltaC2 = c0 - c1;
    btScalar dmin = FLT_MAX;
    faceAxes_.resize(0);

    // One axis: false when it separates the hulls; `least` tells whether it overlaps least so far.
    auto tryAxis = [&](const btVector3& axis, bool& least, btVector3& wA, btVector3& wB) {
        least = false;
        if (!TestInternalObjects(transA, transB, deltaC2, axis, hullA, hullB, dmin)) return true;
        btScalar d;
        if (!TestSepAxis(worldA_, worldB_, axis, d, wA, wB)) return false;
        if (d < dmin) {
            dmin = d;
            sep = axis;
            least = true;
        }
        return true;
    };
    // The face normals of one hull.
    auto faceAxes = [&](const btConvexPolyhedron& hull, const btTransform& trans) {
        for (int i = 0; i < hull.m_faces.size(); i++) {
            const btVector3 normal(hull.m_faces[i].m_plane[0], hull.m_faces[i].m_plane[1],
                                   hull.m_faces[i].m_plane[2]);
            btVector3 worldNormal = trans.getBasis() * normal;
            if (deltaC2.dot(worldNormal) < 0) worldNormal *= -1.f;
            if (TriedBefore(worldNormal)) continue;
            bool least;
            btVector3 wA, wB;
            if (!tryAxis(worldNormal, least, wA, wB)) return false;
        }
        return true;
    };
    if (!faceAxes(hullA, transA) || !faceAxes(hullB, transB)) return false;

    int edgeA = -1;
    int edgeB = -1;
    btVector3 worldEdgeA;
    btVector3 worldEdgeB;
    btVector3 witnessPointA(0, 0, 0), witnessPointB(0, 0, 0);
    for (int e0 = 0; e0 < hullA.m_uniqueEdges.size(); e0++) {
        const btVector3 edge0 = hullA.m_uniqueEdges[e0];
        const btVector3 worldEdge0 = transA.getBasis() * edge0;
        for (int e1 = 0; e1 < hullB.m_uniqueEdges.size(); e1++) {
            const btVector3 edge1 = hullB.m_uniqueEdges[e1];
            const btVector3 worldEdge1 = transB.getBasis() * edge1;
            btVector3 cross = worldEdge0.cross(worldEdge1);
            if (IsAlmostZero(cross)) continue;
            cross = cross.normalize();
            if (deltaC2.dot(cross) < 0) cross *= -1.f;
            bool least;
            btVector3 wA, wB;
            if (!tryAxis(cross, least, wA, wB)) return false;
            if (least) {
                edgeA = e0;
                edgeB = e1;
                worldEdgeA = worldEdge0;
                worldEdgeB = worldEdge1;
                witnessPointA = wA;
                witnessPointB = wB;
            }
        }
    }

    if (edgeA >= 0 && edgeB >= 0) {
        // An edge-edge contact.
        btVector3 ptsVector, offsetA, offsetB;
        btScalar tA, tB;
        btVector3 translation = witnessPointB - witnessPointA;
        btVector3 dirA = worldEdgeA;
        btVector3 dirB = worldEdgeB;
        btScalar hlenB = 1e30f;
        btScalar hlenA = 1e30f;
        SegmentsClosestPoints(ptsVector, offsetA, offsetB, tA, tB, translation, dirA, hlenA, dirB, hlenB);
        btScalar nlSqrt = ptsVector.length2();
        if (nlSqrt > SIMD_EPSILON) {
            btScalar nl = btSqrt(nlSqrt);
            ptsVector *= 1.f / nl;
            if (ptsVector.dot(deltaC2) < 0.f) ptsVector *= -1.f;
            btVector3 ptOnB = witnessPointB + offsetB;
            btScalar distance = nl;
            resultOut.addContactPoint(ptsVector, ptOnB, -distance);
        }
    }

    if ((deltaC2.dot(sep)) < 0.0f) sep = -sep;
    return true;
}

}  // namespace engine::bullet
