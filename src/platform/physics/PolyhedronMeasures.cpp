/*
 * Walks the hull's faces twice and its vertices once, writing the results back into the same
 * polyhedron. Vertices, face indices and face planes must be filled in beforehand, and the centre
 * must be final before the radius is measured from it.
 */
#include "platform/physics/PolyhedronMeasures.h"

#include <cfloat>

namespace engine::bullet {

void MeasurePolyhedron(btConvexPolyhedron& p) {
    p.m_localCenter.setValue(0, 0, 0);
    btScalar totalArea = 0.0f;
    for (int i = 0; i < p.m_faces.size(); i++) {
        const int count = p.m_faces[i].m_indices.size();
        const btVector3& p0 = p.m_vertices[p.m_faces[i].m_indices[0]];
        // Fans the face out from its first corner: five corners give triangles 0-1-2, 0-2-3 and
        // 0-3-4. Faces with fewer than three corners add nothing.
        for (int j = 1; j <= count - 2; j++) {
            const btVector3& p1 = p.m_vertices[p.m_faces[i].m_indices[j]];
            const btVector3& p2 = p.m_vertices[p.m_faces[i].m_indices[(j + 1) % count]];
            const btScalar area = ((p0 - p1).cross(p0 - p2)).length() * 0.5f;
            const btVector3 centre = (p0 + p1 + p2) / 3.0f;
            p.m_localCenter += area * centre;
            totalArea += area;
        }
    }
    // Needs at least one face with non-zero area.
    p.m_localCenter /= totalArea;

    p.m_radius = FLT_MAX;
    for (int i = 0; i < p.m_faces.size(); i++) {
        const btVector3 normal(p.m_faces[i].m_plane[0], p.m_faces[i].m_plane[1], p.m_faces[i].m_plane[2]);
        // Plane equation at the centre; this is a true distance only for unit normals.
        const btScalar dist = btFabs(p.m_localCenter.dot(normal) + p.m_faces[i].m_plane[3]);
        if (dist < p.m_radius) p.m_radius = dist;
    }
    btScalar lo[3] = {FLT_MAX, FLT_MAX, FLT_MAX}, hi[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (int i = 0; i < p.m_vertices.size(); i++) {
        for (int a = 0; a < 3; a++) {
            if (p.m_vertices[i][a] < lo[a]) lo[a] = p.m_vertices[i][a];
            if (p.m_vertices[i][a] > hi[a]) hi[a] = p.m_vertices[i][a];
        }
    }
    // Neither is halved: bounds of -1 and 3 give a sum of 2 and a span of 4.
    p.mC.setValue(hi[0] + lo[0], hi[1] + lo[1], hi[2] + lo[2]);
    p.mE.setValue(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]);
}

}  // namespace engine::bullet
