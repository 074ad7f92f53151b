/*
 * Builds meshes in code from a few dimensions. The solid shapes and the plane hand quads and
 * triangles to a MeshBuilder that fills a fresh Mesh, each with a vector pointing out of the
 * surface, while Ribbon and Simplified write vertices and indices themselves and work out their
 * own normals. Both wheels take their points from WheelPoint and give the hub half the radius, so
 * one can replace the other at the same size. Counts too small to enclose a volume are raised
 * rather than refused, and each mesh leaves through Finish.
 */
#include "platform/render/ProceduralMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/log/Log.h"
#include "platform/render/MeshBuilder.h"

namespace engine {
namespace {

// Comes last in each builder, once the vertices and indices are in, so that the change mark covers
// the whole shape.
MeshPtr Finish(MeshPtr m) {
    m->MarkChanged();
    return m;
}

// Point `i` of `steps` round a wheel turning about x, `r` from its axle, `x` across it.
Vec3 WheelPoint(int i, int steps, float r, float x) {
    // Step 0 points straight up (+y) and the angle grows towards +z: with 4 steps and r = 2, i = 1
    // gives (x, 0, 2). i = steps lands on step 0 again up to rounding, so callers pass i + 1
    // without wrapping it.
    float a = 2 * math::kPi * i / steps;
    return Vec3(x, std::cos(a) * r, std::sin(a) * r);
}

}  // namespace

MeshPtr ProceduralMesh::Box(const Vec3& size, const Vec4& color) {
    auto m = std::make_shared<Mesh>();
    MeshBuilder b(*m);
    Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.0f, 1.0f}) {
            Vec3 n(0.0f);
            n[axis] = s;
            // The other two axes in cyclic order: for axis 1 (y), u is 2 (z) and v is 0 (x). The
            // corners run the same way round for both signs of s, so seen from outside one face of
            // the pair is wound opposite to the other, and n is what says which way each one
            // faces.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            auto corner = [&](float cu, float cv) {
                Vec3 p(0.0f);
                p[axis] = s * h[axis];
                p[u] = cu * h[u];
                p[v] = cv * h[v];
                return p;
            };
            b.Quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n, color);
        }
    }
    return Finish(m);
}

MeshPtr ProceduralMesh::RoundedBox(const Vec3& size, float radius, int segments, const Vec4& color) {
    Vec3 h = size * 0.5f;
    // The radius can't pass half the shortest side, or the inner box below would get a negative
    // size. At exactly half, the inner box is flat along that axis and the two roundings meet.
    radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    segments = std::max(segments, 1);
    if (radius <= 0.0f) return Box(size, color);
    Vec3 inner = h - Vec3(radius);
    // Grid coordinates along each axis, spaced so the rounded edge gets even angle steps.
    auto coords = [&](int axis) {
        std::vector<float> c;
        // The outermost line is at inner + radius, because tan(45°) is 1. With 2 segments the
        // offsets are tan(22.5°) = 0.41 and 1 times the radius. Each face covers 45° of an edge's
        // quarter turn and its neighbour the other 45°.
        for (int k = segments; k >= 1; --k)
            c.push_back(-inner[axis] - radius * std::tan(k * (math::kPi / 4) / segments));
        c.push_back(-inner[axis]);
        // When the radius uses up the whole half-size, both inner lines fall on 0; the second is
        // left out so that no strip of zero width appears.
        if (inner[axis] > 1e-6f) c.push_back(inner[axis]);
        for (int k = 1; k <= segments; ++k)
            c.push_back(inner[axis] + radius * std::tan(k * (math::kPi / 4) / segments));
        return c;
    };
    auto roundPoint = [&](Vec3 p) {
        // The nearest point of the inner box; the offset from it is then set to length `radius`.
        // In the flat middle of a face the offset already has that length, so the point stays
        // where it is, while near edges and corners it is pulled in onto the rounding.
        Vec3 in = glm::clamp(p, -inner, inner);
        Vec3 d = p - in;
        float len = glm::length(d);
        return len > 1e-7f ? in + d / len * radius : p;
    };
    auto m = std::make_shared<Mesh>();
    MeshBuilder b(*m);
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        std::vector<float> cu = coords(u), cv = coords(v);
        for (float s : {-1.0f, 1.0f}) {
            auto point = [&](std::size_t i, std::size_t j) {
                Vec3 p(0.0f);
                p[axis] = s * (inner[axis] + radius);
                p[u] = cu[i];
                p[v] = cv[j];
                return roundPoint(p);
            };
            for (std::size_t i = 0; i + 1 < cu.size(); ++i)
                for (std::size_t j = 0; j + 1 < cv.size(); ++j) {
                    Vec3 a = point(i, j), bb = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
                    // The box is convex and centred on the origin, so the middle of a quad, taken
                    // as a vector, points outwards.
                    b.Quad(a, bb, c, d, (a + c) * 0.5f, color);
                }
        }
    }
    return Finish(m);
}

MeshPtr ProceduralMesh::Cylinder(float radius, float height, int segments, const Vec4& color) {
    // With two segments the side quads would pass through the axis, and their middle would give no
    // outward direction.
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>();
    MeshBuilder b(*m);
    float hy = height * 0.5f;
    auto ring = [&](int i, float y) {
        float a = 2 * math::kPi * i / segments;
        return Vec3(std::sin(a) * radius, y, std::cos(a) * radius);
    };
    for (int i = 0; i < segments; ++i) {
        Vec3 a = ring(i, -hy), bb = ring(i + 1, -hy), c = ring(i + 1, hy), d = ring(i, hy);
        Vec3 mid = (a + c) * 0.5f;
        b.Quad(a, bb, c, d, Vec3(mid.x, 0, mid.z), color);
        // The caps are fans of triangles round a centre point, one for each side face.
        b.Triangle(Vec3(0, hy, 0), d, c, Vec3(0, 1, 0), color);
        b.Triangle(Vec3(0, -hy, 0), a, bb, Vec3(0, -1, 0), color);
    }
    return Finish(m);
}

MeshPtr ProceduralMesh::Tyre(float radius, float width, int blocks, float treadDepth, const Vec4& color,
                             const Vec4& hubColor) {
    blocks = std::max(blocks, 3);
    // Grooves stop at half the radius, which is the hub's edge, so the side wall's inner ring
    // never turns inside out.
    treadDepth = std::clamp(treadDepth, 0.0f, radius * 0.5f);
    // The count is even, so blocks and grooves still alternate where the wheel closes. With 3
    // blocks there are 6 steps: half 0 is raised at 0, 2 and 4, half 1 at 1, 3 and 5.
    const int steps = blocks * 2;  // a block and a groove each
    const float hubRadius = radius * 0.5f;
    const float hx = width * 0.5f;
    auto m = std::make_shared<Mesh>();
    MeshBuilder b(*m);
    auto at = [&](int i, float r, float x) { return WheelPoint(i, steps, r, x); };
    // Two halves across the width with blocks staggered by one step, like a paddle tread.
    auto outer = [&](int i, int half) { return ((i + half) % 2 == 0) ? radius : radius - treadDepth; };
    const float xs[3] = {-hx, 0.0f, hx};
    for (int i = 0; i < steps; ++i) {
        int next = (i + 1) % steps;
        for (int half = 0; half < 2; ++half) {
            float r = outer(i, half);
            float x0 = xs[half], x1 = xs[half + 1];
            Vec3 a = at(i, r, x0), bb = at(i, r, x1), c = at(i + 1, r, x1), d = at(i + 1, r, x0);
            Vec3 mid = (a + c) * 0.5f;
            b.Quad(a, bb, c, d, Vec3(0, mid.y, mid.z), color);
            // The wall where this step meets the next one in the same half.
            float rn = outer(next, half);
            // With no tread depth both radii are equal and no wall is needed.
            if (rn != r) {
                Vec3 p0 = at(i + 1, r, x0), p1 = at(i + 1, r, x1), p2 = at(i + 1, rn, x1),
                     p3 = at(i + 1, rn, x0);
                // The direction of growing angle, from the chord of this step. A drop to the next
                // step leaves a wall facing forwards; a rise leaves the next block's wall facing
                // back towards this step.
                Vec3 tangent = at(i + 1, 1.0f, 0) - at(i, 1.0f, 0);
                b.Quad(p0, p1, p2, p3, rn < r ? tangent : -tangent, color);
            }
        }
        // The step between the halves in the middle of the tread.
        float ra = outer(i, 0), rb = outer(i, 1);
        // One half is raised where the other is grooved, so this wall spans the tread depth. It
        // belongs to the higher half and faces the lower one: +x when half 0, on the -x side, is
        // higher.
        Vec3 w0 = at(i, ra, 0), w1 = at(i + 1, ra, 0), w2 = at(i + 1, rb, 0), w3 = at(i, rb, 0);
        b.Quad(w0, w1, w2, w3, Vec3(ra > rb ? 1.0f : -1.0f, 0, 0), color);
        // Side walls: rubber outside the hub, the hub in its own colour.
        for (float side : {-1.0f, 1.0f}) {
            float x = side * hx;
            // Each side wall follows the half of the tread it borders: half 0 at -hx, half 1 at
            // +hx.
            float r = outer(i, side < 0 ? 0 : 1);
            Vec3 out(side, 0, 0);
            // Split at the groove radius so the wall meets the tread walls corner to corner.
            float groove = radius - treadDepth;
            b.Quad(at(i, hubRadius, x), at(i, groove, x), at(i + 1, groove, x), at(i + 1, hubRadius, x), out,
                   color);
            if (r > groove)
                b.Quad(at(i, groove, x), at(i, r, x), at(i + 1, r, x), at(i + 1, groove, x), out, color);
            b.Triangle(Vec3(x, 0, 0), at(i, hubRadius, x), at(i + 1, hubRadius, x), out, hubColor);
        }
    }
    return Finish(m);
}

MeshPtr ProceduralMesh::PlainTyre(float radius, float width, int sides, const Vec4& color,
                                  const Vec4& hubColor) {
    sides = std::max(sides, 3);
    const float hubRadius = radius * 0.5f;
    const float hx = width * 0.5f;
    auto m = std::make_shared<Mesh>();
    MeshBuilder b(*m);
    auto at = [&](int i, float r, float x) { return WheelPoint(i, sides, r, x); };
    for (int i = 0; i < sides; ++i) {
        // The middle of the chord between two rim points, seen from the axle, is the outward
        // direction of this tread face. At least three sides keep it away from zero.
        Vec3 mid = (at(i, radius, 0) + at(i + 1, radius, 0)) * 0.5f;
        b.Quad(at(i, radius, -hx), at(i, radius, hx), at(i + 1, radius, hx), at(i + 1, radius, -hx), mid,
               color);
        for (float side : {-1.0f, 1.0f}) {
            float x = side * hx;
            Vec3 out(side, 0, 0);
            b.Quad(at(i, hubRadius, x), at(i, radius, x), at(i + 1, radius, x), at(i + 1, hubRadius, x), out,
                   color);
            b.Triangle(Vec3(x, 0, 0), at(i, hubRadius, x), at(i + 1, hubRadius, x), out, hubColor);
        }
    }
    return Finish(m);
}

MeshPtr ProceduralMesh::Sphere(float radius, int rings, int segments, const Vec4& color) {
    // A single ring would run from pole to pole with nothing between; two give a top and a bottom
    // fan that meet at the equator.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>();
    MeshBuilder b(*m);
    auto at = [&](int ring, int seg) {
        // Ring 0 is the top pole (+y) and ring `rings` the bottom one.
        float polar = math::kPi * ring / rings;
        float az = 2 * math::kPi * seg / segments;
        return Vec3(std::sin(polar) * std::sin(az), std::cos(polar), std::sin(polar) * std::cos(az)) * radius;
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 a = at(r, s), bb = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            Vec3 mid = (a + bb + c + d) * 0.25f;
            // In the first row a and bb are both the top pole, and in the last row c and d are
            // both the bottom pole. A quad there would have an edge of no length, so one triangle
            // is used.
            if (r == 0)
                b.Triangle(a, c, d, mid, color);
            else if (r == rings - 1)
                b.Triangle(a, bb, c, mid, color);
            else
                b.Quad(a, bb, c, d, mid, color);
        }
    return Finish(m);
}

MeshPtr ProceduralMesh::Wedge(const Vec3& size, const Vec4& color) {
    auto m = std::make_shared<Mesh>();
    MeshBuilder b(*m);
    // x and z are centred but y starts at 0, so the ramp stands on the ground plane. There is no
    // front wall, as the height at -z is zero.
    float hx = size.x * 0.5f, hz = size.z * 0.5f, h = size.y;
    Vec3 bl(-hx, 0, -hz), br(hx, 0, -hz), fl(-hx, 0, hz), fr(hx, 0, hz), tl(-hx, h, hz), tr(hx, h, hz);
    b.Quad(bl, br, fr, fl, Vec3(0, -1, 0), color);            // bottom
    b.Quad(fl, fr, tr, tl, Vec3(0, 0, 1), color);             // back wall
    // Square to the slope, which runs along (0, size.y, size.z): for a height of 3 and a length of
    // 4 the vector is (0, 4, -3), and 3 * 4 - 4 * 3 = 0. It is not of unit length.
    b.Quad(bl, br, tr, tl, Vec3(0, size.z, -size.y), color);  // slope
    b.Triangle(bl, fl, tl, Vec3(-1, 0, 0), color);
    b.Triangle(br, fr, tr, Vec3(1, 0, 0), color);
    return Finish(m);
}

MeshPtr ProceduralMesh::Plane(const Vec2& size, const Vec4& color) {
    auto m = std::make_shared<Mesh>();
    MeshBuilder b(*m);
    float hx = size.x * 0.5f, hz = size.y * 0.5f;
    b.Quad(Vec3(-hx, 0, -hz), Vec3(hx, 0, -hz), Vec3(hx, 0, hz), Vec3(-hx, 0, hz), Vec3(0, 1, 0), color);
    return Finish(m);
}

MeshPtr ProceduralMesh::Ribbon(const RibbonProfile& profile, const std::vector<PathFrame>& path,
                               const Vec4& color) {
    auto m = std::make_shared<Mesh>();
    const auto& pts = profile.points;
    // Too little input gives a warning and an empty mesh, not a null pointer.
    if (pts.size() < 2 || path.size() < 2) {
        Log::Warning("Ribbon needs at least two profile points and two path frames");
        return Finish(m);
    }
    std::size_t segs = profile.closed ? pts.size() : pts.size() - 1;
    // Texture u: distance across the profile, 0..1.
    std::vector<float> across(pts.size() + 1, 0.0f);
    // The closing segment of a closed profile counts too, so u reaches 1 at the joint instead of
    // jumping back: a unit square gives u = 0, 0.25, 0.5, 0.75, 1.
    for (std::size_t j = 0; j < segs; ++j)
        across[j + 1] = across[j] + glm::length(pts[(j + 1) % pts.size()] - pts[j]);
    // If all the profile points coincide, dividing by 1 keeps u at 0.
    float total = across[segs] > 0 ? across[segs] : 1.0f;
    // Texture v: distance along the path.
    std::vector<float> along(path.size(), 0.0f);
    for (std::size_t i = 1; i < path.size(); ++i)
        along[i] = along[i - 1] + glm::length(path[i].position - path[i - 1].position);

    for (std::size_t j = 0; j < segs; ++j) {
        Vec2 p0 = pts[j], p1 = pts[(j + 1) % pts.size()];
        Vec2 d = p1 - p0;
        // The segment turned a quarter to the left: (1, 0) gives (0, 1), so a road listed left to
        // right faces up. Coinciding points have no direction and take up as well.
        Vec2 n2 = glm::length(d) > 1e-7f ? Vec2(-d.y, d.x) / glm::length(d) : Vec2(0, 1);
        Vec4 c = j < profile.colors.size() ? profile.colors[j] : color;
        // Read before this segment adds its vertices: frame i then has its p0 side at base + 2i
        // and its p1 side at base + 2i + 1, which the index loop below relies on.
        auto base = static_cast<std::uint32_t>(m->vertices.size());
        // Two vertices per frame for this segment, shared along the path: smooth along, flat across.
        for (std::size_t i = 0; i < path.size(); ++i) {
            const PathFrame& f = path[i];
            Vec3 right = math::SafeNormalize(f.right), up = math::SafeNormalize(f.up);
            Vec3 n = math::SafeNormalize(right * n2.x + up * n2.y);
            float v = along[i] * profile.vPerMetre;
            m->vertices.push_back({f.position + right * p0.x + up * p0.y, n, c, {across[j] / total, v}});
            m->vertices.push_back({f.position + right * p1.x + up * p1.y, n, c, {across[j + 1] / total, v}});
        }
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            std::uint32_t a = base + 2 * static_cast<std::uint32_t>(i), b = a + 1, cc = a + 3, dd = a + 2;
            const Vec3& pa = m->vertices[a].position;
            const Vec3& pb = m->vertices[b].position;
            const Vec3& pc = m->vertices[cc].position;
            const Vec3& pd = m->vertices[dd].position;
            // The cross product of the diagonals gives the side that the order a, b, cc, dd faces.
            // Where it disagrees with the stored normals the triangles are wound the other way, so
            // winding and lighting agree whichever way the path runs. The position references stay
            // valid because this loop adds only indices.
            Vec3 geo = glm::cross(pc - pa, pd - pb);
            Vec3 want = m->vertices[a].normal + m->vertices[dd].normal;
            if (glm::dot(geo, want) >= 0)
                m->indices.insert(m->indices.end(), {a, b, cc, a, cc, dd});
            else
                m->indices.insert(m->indices.end(), {a, cc, b, a, dd, cc});
        }
    }
    return Finish(m);
}

MeshPtr ProceduralMesh::Simplified(const Mesh& source, float cell) {
    auto m = std::make_shared<Mesh>();
    // Written as !(cell > 0) so that a NaN cell also ends here, with a plain copy of the source.
    if (source.vertices.empty() || !(cell > 0.0f)) {
        m->vertices = source.vertices;
        m->indices = source.indices;
        return Finish(m);
    }
    // Each vertex's cube, and the mean position of the vertices in each cube.
    const Vec3 origin = source.bounds().min;
    std::map<std::array<int, 3>, std::uint32_t> cubeOf;
    std::vector<Vec3> sum;
    std::vector<int> count;
    std::vector<std::uint32_t> cube(source.vertices.size());
    for (std::size_t i = 0; i < source.vertices.size(); ++i) {
        const Vec3 p = source.vertices[i].position;
        // Copies of one corner that differ in their last bits (each face has its own) must land in
        // the same cube even on a cube's edge: they are matched to a tenth of a millimetre first.
        const Vec3 c = glm::floor(glm::round((p - origin) * 1e4f) / (cell * 1e4f));
        // The value offered is the next free slot in `sum`, and it is stored only when the cube is
        // new. The two lists then grow together, so a slot always indexes both.
        auto [it, added] =
            cubeOf.try_emplace({static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.z)},
                               static_cast<std::uint32_t>(sum.size()));
        if (added) {
            sum.push_back(Vec3(0.0f));
            count.push_back(0);
        }
        cube[i] = it->second;
        sum[it->second] += p;
        ++count[it->second];
    }
    for (std::size_t t = 0; t + 2 < source.indices.size(); t += 3) {
        std::array<std::uint32_t, 3> idx{source.indices[t], source.indices[t + 1], source.indices[t + 2]};
        if (idx[0] >= cube.size() || idx[1] >= cube.size() || idx[2] >= cube.size()) continue;
        std::array<std::uint32_t, 3> key{cube[idx[0]], cube[idx[1]], cube[idx[2]]};
        // Two corners in one cube would move to the same point and leave a line: cubes 4, 4, 7 are
        // dropped, 4, 5, 7 stay.
        if (key[0] == key[1] || key[1] == key[2] || key[0] == key[2]) continue;
        Vec3 p[3];
        for (int k = 0; k < 3; ++k) p[k] = sum[cube[idx[k]]] / static_cast<float>(count[cube[idx[k]]]);
        const Vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
        const float len = glm::length(n);
        // Each triangle gets three vertices of its own, so its normal is not shared with its
        // neighbours and the result is flat-shaded. The corners keep the source's order, which
        // also sets the side the new normal points to.
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        for (int k = 0; k < 3; ++k) {
            Vertex v = source.vertices[idx[k]];
            v.position = p[k];
            if (len > 1e-12f) v.normal = n / len;  // a face squeezed flat keeps its old normal
            m->vertices.push_back(v);
        }
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2});
    }
    return Finish(m);
}

}  // namespace engine
