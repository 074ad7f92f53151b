/*
 * Answers box queries against a triangle mesh from a cached list of tree leaves, and hands over to
 * Bullet's own walk when the cache cannot serve. Both public entry points ask Ready first. It
 * accepts the current window, or has Fetch walk the tree and refill the leaves, and one failed
 * Fetch turns caching off for this object for good. Replay then filters the leaves with the same
 * quantized box test the tree walk uses, so it must run only after Ready has returned true. The
 * generation counter ties each leaf's placed corners to one fetch and one pose.
 */
#include "platform/physics/TriangleWindow.h"

#include <LinearMath/btAabbUtil2.h>

#include <cstring>

namespace engine::bullet {

namespace {

// The tree's node count and walk order, which Bullet keeps to itself.
struct TreeInternals : btQuantizedBvh {
    // The member pointer is named through the derived struct, which may reach protected members,
    // but its type belongs to btQuantizedBvh. It therefore applies to a plain tree without casting
    // the tree to TreeInternals.
    static int NodeCount(const btQuantizedBvh& tree) { return tree.*(&TreeInternals::m_curNodeIndex); }
    static btTraversalMode Traversal(const btQuantizedBvh& tree) {
        return tree.*(&TreeInternals::m_traversalMode);
    }
};

// Bounds that touch count as inside, which matters because a node often shares a face with its
// parent.
bool Inside(const unsigned short* min, const unsigned short* max, const unsigned short* outerMin,
            const unsigned short* outerMax) {
    for (int k = 0; k < 3; ++k)
        if (min[k] < outerMin[k] || max[k] > outerMax[k]) return false;
    return true;
}

// A triangle's corners as Bullet's mesh shape reads them for its callbacks.
void ReadCorners(const btStridingMeshInterface& meshInterface, int part, int index, btVector3 (&corners)[3]) {
    const unsigned char* vertexBase;
    const unsigned char* indexBase;
    int vertexCount, stride, indexStride, faceCount;
    PHY_ScalarType type, indexType;
    meshInterface.getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, type, stride, &indexBase,
                                                   indexStride, faceCount, indexType, part);
    // The row is found by byte offset, so triangle 5 with a 12-byte stride starts at byte 60. The
    // pointer type is provisional: the loop reinterprets the row by the real index type.
    const auto* face = reinterpret_cast<const unsigned int*>(indexBase + index * indexStride);
    const btVector3& scale = meshInterface.getScaling();
    for (int j = 2; j >= 0; j--) {
        const int vertex = indexType == PHY_SHORT     ? reinterpret_cast<const unsigned short*>(face)[j]
                           : indexType == PHY_INTEGER ? static_cast<int>(face[j])
                                                      : reinterpret_cast<const unsigned char*>(face)[j];
        if (type == PHY_FLOAT) {
            const auto* p = reinterpret_cast<const float*>(vertexBase + vertex * stride);
            corners[j] = btVector3(p[0] * scale.getX(), p[1] * scale.getY(), p[2] * scale.getZ());
        } else {
            // Doubles are narrowed to btScalar before scaling; multiplying first could round
            // differently from the corners Bullet reports.
            const auto* p = reinterpret_cast<const double*>(vertexBase + vertex * stride);
            corners[j] = btVector3(btScalar(p[0]) * scale.getX(), btScalar(p[1]) * scale.getY(),
                                   btScalar(p[2]) * scale.getZ());
        }
    }
    // Pairs with the lock above, so nothing may return between the two.
    meshInterface.unLockReadOnlyVertexBase(part);
}

}  // namespace

bool TriangleWindow::Covers(const btBvhTriangleMeshShape& mesh, const btVector3& aabbMin,
                            const btVector3& aabbMax) const {
    // Mesh and tree are matched by address, so a mesh that has been given another tree is fetched
    // again. Before the first fetch `mesh_` is null and matches no mesh. The limits are inclusive:
    // a box fetched at x 0 to 1 has a window from -2.5 to 3.5 and is still covered when it reaches
    // exactly 3.5.
    return &mesh == mesh_ && const_cast<btBvhTriangleMeshShape&>(mesh).getOptimizedBvh() == tree_ &&
           aabbMin.x() >= windowMin_.x() && aabbMin.y() >= windowMin_.y() && aabbMin.z() >= windowMin_.z() &&
           aabbMax.x() <= windowMax_.x() && aabbMax.y() <= windowMax_.y() && aabbMax.z() <= windowMax_.z();
}

bool TriangleWindow::Fetch(const btBvhTriangleMeshShape& mesh, const btVector3& aabbMin,
                           const btVector3& aabbMax) {
    ++fetches_;
    mesh_ = &mesh;
    tree_ = const_cast<btBvhTriangleMeshShape&>(mesh).getOptimizedBvh();
    leaves_.clear();
    // The list repeats the stackless walk over quantized nodes, so a tree of another kind or
    // traversal mode could report different triangles or another order.
    if (!tree_ || !const_cast<btQuantizedBvh*>(tree_)->isQuantized() ||
        TreeInternals::Traversal(*tree_) != btQuantizedBvh::TRAVERSAL_STACKLESS)
        return false;
    const btVector3 pad(kPad, kPad, kPad);
    windowMin_ = aabbMin - pad;
    windowMax_ = aabbMax + pad;
    unsigned short queryMin[3], queryMax[3];
    // The last argument picks the rounding: minimums go down and maximums go up, both clamped to
    // the tree's bounds. Replay rounds its smaller box the same way, so the rounded query stays
    // within the rounded window and no leaf it needs is absent.
    tree_->quantizeWithClamp(queryMin, windowMin_, 0);
    tree_->quantizeWithClamp(queryMax, windowMax_, 1);

    // Bullet's stackless walk, remembering the open nodes above the current one. Each node kept or
    // opened must lie inside the one just above it, so a kept leaf lies inside every node above.
    const auto& nodes = const_cast<btQuantizedBvh*>(tree_)->getQuantizedNodeArray();
    // `end` is the index of the first node after this node's subtree.
    struct Open {
        int end;
        const btQuantizedBvhNode* node;
    };
    Open open[64];
    int depth = 0;
    // Comparing with the nearest open node is enough, because that node was itself checked against
    // the one above it when it was opened.
    auto insideParent = [&](const btQuantizedBvhNode& node) {
        if (depth == 0) return true;
        const btQuantizedBvhNode& parent = *open[depth - 1].node;
        return Inside(node.m_quantizedAabbMin, node.m_quantizedAabbMax, parent.m_quantizedAabbMin,
                      parent.m_quantizedAabbMax);
    };
    const int count = TreeInternals::NodeCount(*tree_);
    for (int i = 0; i < count;) {
        // Subtrees that ended at or before this index are popped first, so the top of the stack is
        // a true ancestor. An inner node at 4 with escape index 5 covers nodes 4 to 8 and is
        // popped when the walk reaches 9.
        const btQuantizedBvhNode& node = nodes[i];
        while (depth > 0 && open[depth - 1].end <= i) --depth;
        const bool overlap = testQuantizedAabbAgainstQuantizedAabb(
            queryMin, queryMax, node.m_quantizedAabbMin, node.m_quantizedAabbMax);
        if (node.isLeafNode()) {
            if (overlap) {
                if (!insideParent(node)) return false;
                Leaf& leaf = leaves_.emplace_back();
                for (int k = 0; k < 3; ++k) {
                    leaf.min[k] = node.m_quantizedAabbMin[k];
                    leaf.max[k] = node.m_quantizedAabbMax[k];
                }
                leaf.part = node.getPartId();
                leaf.index = node.getTriangleIndex();
                ReadCorners(*mesh.getMeshInterface(), leaf.part, leaf.index, leaf.corners);
            }
            ++i;
        } else if (overlap) {
            // A tree deeper than the fixed stack is refused instead of overrunning it. Leaves
            // gathered so far are left for Ready to discard.
            if (depth == 64 || !insideParent(node)) return false;
            open[depth++] = {i + node.getEscapeIndex(), &node};
            ++i;
        } else {
            // The escape index jumps over the whole subtree, since nothing below a node outside
            // the window is wanted.
            i += node.getEscapeIndex();
        }
    }
    return true;
}

bool TriangleWindow::Ready(const btConcaveShape& mesh, const btVector3& aabbMin, const btVector3& aabbMax) {
    // Another shape type is refused without setting `walkAlways_`, so a later triangle mesh can
    // still use the window.
    if (walkAlways_ || mesh.getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return false;
    const auto& triangles = static_cast<const btBvhTriangleMeshShape&>(mesh);
    if (Covers(triangles, aabbMin, aabbMax)) return true;
    // Raised before the fetch so that the first generation in use is 1. New leaves start with
    // `placedFor` at 0 and so are not mistaken for already placed ones.
    ++generation_;
    if (Fetch(triangles, aabbMin, aabbMax)) return true;
    walkAlways_ = true;
    leaves_.clear();
    return false;
}

template <class Visit>
void TriangleWindow::Replay(const btVector3& aabbMin, const btVector3& aabbMax, Visit visit) {
    unsigned short queryMin[3], queryMax[3];
    tree_->quantizeWithClamp(queryMin, aabbMin, 0);
    tree_->quantizeWithClamp(queryMax, aabbMax, 1);
    for (Leaf& leaf : leaves_)
        if (testQuantizedAabbAgainstQuantizedAabb(queryMin, queryMax, leaf.min, leaf.max)) visit(leaf);
}

void TriangleWindow::ProcessTriangles(const btConcaveShape& mesh, btTriangleCallback& callback,
                                      const btVector3& aabbMin, const btVector3& aabbMax) {
    if (!Ready(mesh, aabbMin, aabbMax)) {
        mesh.processAllTriangles(&callback, aabbMin, aabbMax);
        return;
    }
    Replay(aabbMin, aabbMax, [&](const Leaf& leaf) {
        // The callback receives a non-const pointer, so it gets a copy; writing through it must
        // not alter the corners kept for later queries.
        btVector3 corners[3] = {leaf.corners[0], leaf.corners[1], leaf.corners[2]};
        callback.processTriangle(corners, leaf.part, leaf.index);
    });
}

void TriangleWindow::ProcessPlacedTriangles(const btConcaveShape& mesh, const btTransform& pose,
                                            PlacedCallback& callback, const btVector3& aabbMin,
                                            const btVector3& aabbMax) {
    if (!Ready(mesh, aabbMin, aabbMax)) {
        // Each triangle placed as it comes.
        struct Placing final : btTriangleCallback {
            Placing(const btTransform& pose, PlacedCallback& callback) : pose(pose), callback(callback) {}
            void processTriangle(btVector3* t, int part, int index) override {
                const btVector3 corners[3] = {t[0], t[1], t[2]};
                const btVector3 placed[3] = {pose * t[0], pose * t[1], pose * t[2]};
                callback.ProcessPlaced(corners, placed, part, index);
            }
            const btTransform& pose;
            PlacedCallback& callback;
        } placing(pose, callback);
        mesh.processAllTriangles(&placing, aabbMin, aabbMax);
        return;
    }
    // Bits are compared, not values, so a difference that is numerically equal, such as 0 and -0,
    // merely costs a new placement.
    if (std::memcmp(&pose, &placedBy_, sizeof pose) != 0) {
        placedBy_ = pose;
        ++generation_;
    }
    Replay(aabbMin, aabbMax, [&](Leaf& leaf) {
        // Corners are placed on first use within a generation. Leaves in the window that the box
        // does not reach cost no transform, and repeated queries with the same pose reuse the
        // result.
        if (leaf.placedFor != generation_) {
            for (int i = 0; i < 3; ++i) leaf.placed[i] = pose * leaf.corners[i];
            leaf.placedFor = generation_;
        }
        callback.ProcessPlaced(leaf.corners, leaf.placed, leaf.part, leaf.index);
    });
}

}  // namespace engine::bullet
