#include "platform/physics/TriangleShape.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <list>
#include <mutex>
#include <string_view>

#include "platform/physics/MeshRayGrid.h"
#include "platform/physics/TriangleTree.h"

namespace engine::bullet {

namespace {

// The triangles of one geometry and the tree over them, built once. Every shape made from the
// same vertices, indices and scale points at these, so a road piece laid again costs no new tree.
struct SharedTriangles {
    std::size_t hash = 0;
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    Vec3 scale{1.0f};
    std::vector<btScalar> scaled;  // x, y, z of each vertex times the scale
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btOptimizedBvh> tree;
    std::unique_ptr<btBvhTriangleMeshShape> model;  // Bullet's own build, for coordinates it treats specially
    std::unique_ptr<MeshRayGrid> rays;              // rays against the tree, without walking it

    btOptimizedBvh* Tree() const { return model ? model->getOptimizedBvh() : tree.get(); }

    bool Holds(std::size_t h, const std::vector<Vec3>& v, const std::vector<std::uint32_t>& idx,
               const Vec3& s) const {
        // Compared bit for bit: equal-valued floats that differ in their bits (0 and -0) could
        // make a different tree.
        return hash == h && vertices.size() == v.size() && indices.size() == idx.size() &&
               std::memcmp(&scale, &s, sizeof(Vec3)) == 0 &&
               std::memcmp(vertices.data(), v.data(), v.size() * sizeof(Vec3)) == 0 &&
               std::memcmp(indices.data(), idx.data(), idx.size() * sizeof(std::uint32_t)) == 0;
    }
};

// A triangle-mesh shape over shared triangles and tree. It behaves exactly as a shape that built
// its own: the same triangles, the same tree, the same bounds.
class SharedMeshShape final : public btBvhTriangleMeshShape {
  public:
    explicit SharedMeshShape(std::shared_ptr<SharedTriangles> triangles)
        : btBvhTriangleMeshShape(triangles->mesh.get(), true, false), triangles_(std::move(triangles)) {
        setOptimizedBvh(triangles_->Tree());
        // Ray casts find the shared grid here (RayTest.cpp).
        setUserPointer(triangles_->rays.get());
    }

  private:
    std::shared_ptr<SharedTriangles> triangles_;  // outlives the base, which only points at it
};

std::size_t HashOf(const std::vector<Vec3>& v, const std::vector<std::uint32_t>& idx, const Vec3& scale) {
    auto bytes = [](const void* p, std::size_t n) {
        return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(p), n));
    };
    std::size_t h = bytes(v.data(), v.size() * sizeof(Vec3));
    h = h * 31 + bytes(idx.data(), idx.size() * sizeof(std::uint32_t));
    return h * 31 + bytes(&scale, sizeof(Vec3));
}

// The bounds Bullet's triangle-mesh shape finds for itself: per axis, the first vertex (triangle
// by triangle, corner by corner) that reaches farthest, plus the shape's margin (none). Bullet
// searches all triangles once per direction; this goes over them once. False for coordinates
// Bullet would treat specially (not finite, or beyond its "large" value), which it then finds.
bool BoundsOf(const std::vector<btScalar>& xyz, const std::vector<std::uint32_t>& idx, btVector3& lo,
              btVector3& hi) {
    const btScalar kMargin = 0.0f;
    btScalar low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    const std::size_t corners = idx.size() - idx.size() % 3;
    if (corners > 0) {
        const btScalar* first = &xyz[3 * static_cast<std::size_t>(idx[0])];
        for (int a = 0; a < 3; ++a) low[a] = high[a] = first[a];
    }
    // The first corner again changes nothing: no value is above or below itself.
    for (std::size_t i = 0; i < corners; ++i) {
        const btScalar* p = &xyz[3 * static_cast<std::size_t>(idx[i])];
        for (int a = 0; a < 3; ++a) {
            if (!(std::fabs(p[a]) < btScalar(BT_LARGE_FLOAT))) return false;
            if (p[a] > high[a]) high[a] = p[a];
            if (p[a] < low[a]) low[a] = p[a];
        }
    }
    lo.setValue(low[0] - kMargin, low[1] - kMargin, low[2] - kMargin);
    hi.setValue(high[0] + kMargin, high[1] + kMargin, high[2] + kMargin);
    return true;
}

std::shared_ptr<SharedTriangles> Build(std::size_t hash, const std::vector<Vec3>& v,
                                       const std::vector<std::uint32_t>& idx, const Vec3& scale) {
    auto t = std::make_shared<SharedTriangles>();
    t->hash = hash;
    t->vertices = v;
    t->indices = idx;
    t->scale = scale;
    t->scaled.reserve(3 * v.size());
    for (const Vec3& p : v) {
        const Vec3 q = p * scale;
        t->scaled.insert(t->scaled.end(), {q.x, q.y, q.z});
    }
    // Bullet reads the triangles straight from these arrays (indices as its 32-bit integers).
    t->mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(idx.size() / 3), reinterpret_cast<int*>(t->indices.data()),
        static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(v.size()), t->scaled.data(),
        static_cast<int>(3 * sizeof(btScalar)));
    btVector3 lo, hi;
    if (BoundsOf(t->scaled, t->indices, lo, hi)) {
        t->mesh->setPremadeAabb(lo, hi);
        t->tree =
            BuildTriangleTree(t->scaled.data(), t->indices.data(), static_cast<int>(idx.size() / 3), lo, hi);
    } else {
        t->model = std::make_unique<btBvhTriangleMeshShape>(t->mesh.get(), true);
        t->mesh->setPremadeAabb(t->model->getLocalAabbMin(), t->model->getLocalAabbMax());
    }
    t->rays = std::make_unique<MeshRayGrid>(*t->Tree(), *t->mesh);
    return t;
}

// The most recently used geometries. A shape keeps its own alive however long it lives; the
// list only decides what a new shape can reuse.
constexpr std::size_t kKeptGeometries = 64;

std::shared_ptr<SharedTriangles> Find(const std::vector<Vec3>& v, const std::vector<std::uint32_t>& idx,
                                      const Vec3& scale) {
    static std::mutex mutex;
    static std::list<std::shared_ptr<SharedTriangles>> recent;  // most recent first
    const std::size_t hash = HashOf(v, idx, scale);
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        if (!(*it)->Holds(hash, v, idx, scale)) continue;
        recent.splice(recent.begin(), recent, it);
        return recent.front();
    }
    recent.push_front(Build(hash, v, idx, scale));
    if (recent.size() > kKeptGeometries) recent.pop_back();
    return recent.front();
}

}  // namespace

std::unique_ptr<btCollisionShape> StaticTriangles(const std::vector<Vec3>& v,
                                                  const std::vector<std::uint32_t>& idx, const Vec3& scale) {
    if (idx.size() < 3) return nullptr;
    return std::make_unique<SharedMeshShape>(Find(v, idx, scale));
}

}  // namespace engine::bullet
