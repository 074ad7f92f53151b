/*
 * Answers short rays against a triangle mesh from a grid of columns over x and z, in place of a
 * walk through the mesh's tree. The first query builds the grid from the tree's leaves, under a
 * lock, and later ones read it without locking. Raycast works out which cells the ray's box
 * reaches, gathers their leaves, tests each against the ray and passes the survivors to the
 * callback. It returns false when the grid cannot serve the ray, and the caller must then walk the
 * tree.
 */
#include "platform/physics/MeshRayGrid.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::bullet {

namespace {

// Cells at least this wide (metres), at most this many along an axis.
constexpr float kCellSize = 3.0f;
constexpr int kMostCellsPerAxis = 64;
// A ray whose box reaches more cells than this walks the tree instead.
constexpr int kMostCellsPerRay = 12;

// The smallest cell, in quantized units (a power of two), at least kCellSize wide over `extent`.
int ShiftFor(float extent) {
    // Starts with one cell over the whole range and halves it while both limits hold. An extent of
    // 100 ends at shift 11: 32 cells, each 3.125 wide, since halving again would give 1.5625. An
    // extent of 1000 stops at shift 10, because 64 cells is the limit.
    int shift = 16;
    while (shift > 0 && (65536 >> (shift - 1)) <= kMostCellsPerAxis &&
           extent * static_cast<float>(1 << (shift - 1)) / 65536.0f >= kCellSize)
        --shift;
    return shift;
}

}  // namespace

// Returns early, with usable_ left unset, when the mesh or tree has a form it cannot read; Ready
// then turns down all rays.
void MeshRayGrid::Build() {
    const unsigned char* vertexBase = nullptr;
    const unsigned char* indexBase = nullptr;
    int vertexCount = 0, faceCount = 0, vertexStride = 0, indexStride = 0;
    PHY_ScalarType vertexType = PHY_FLOAT, indexType = PHY_INTEGER;
    // Bullet's walk reads the triangles through the same call, part by part; these meshes have one.
    if (mesh_.getNumSubParts() != 1 || !tree_.isQuantized()) return;
    mesh_.getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, vertexType, vertexStride, &indexBase,
                                           indexStride, faceCount, indexType, 0);
    mesh_.unLockReadOnlyVertexBase(0);
    // The corners are read below through float and 32-bit integer pointers, so no other format
    // will do.
    if (vertexType != PHY_FLOAT || indexType != PHY_INTEGER) return;
    const btVector3& scaling = mesh_.getScaling();
    for (int k = 0; k < 3; ++k) scaling_[k] = scaling[k];

    // Unquantizing both ends of the 16-bit range gives the size of the whole tree, whatever its
    // leaves cover.
    const unsigned short lowest[3] = {0, 0, 0}, highest[3] = {65535, 65535, 65535};
    const btVector3 extent = tree_.unQuantize(highest) - tree_.unQuantize(lowest);
    shiftX_ = ShiftFor(extent.x());
    shiftZ_ = ShiftFor(extent.z());
    cellsX_ = 65536 >> shiftX_;
    cellsZ_ = 65536 >> shiftZ_;

    const auto& nodes = tree_.getQuantizedNodeArray();
    for (int i = 0; i < nodes.size(); ++i) {
        const btQuantizedBvhNode& n = nodes[i];
        if (!n.isLeafNode()) continue;
        Leaf leaf{};
        const btVector3 lo = tree_.unQuantize(n.m_quantizedAabbMin),
                        hi = tree_.unQuantize(n.m_quantizedAabbMax);
        for (int k = 0; k < 3; ++k) {
            leaf.quantizedMin[k] = n.m_quantizedAabbMin[k];
            leaf.quantizedMax[k] = n.m_quantizedAabbMax[k];
            leaf.min[k] = lo[k];
            leaf.max[k] = hi[k];
        }
        leaf.part = n.getPartId();
        leaf.triangle = n.getTriangleIndex();
        const auto* corners = reinterpret_cast<const unsigned int*>(indexBase + leaf.triangle * indexStride);
        for (int j = 0; j < 3; ++j) {
            const auto* p =
                reinterpret_cast<const float*>(vertexBase + static_cast<int>(corners[j]) * vertexStride);
            for (int k = 0; k < 3; ++k) leaf.corners[3 * j + k] = p[k] * scaling_[k];
        }
        leaves_.push_back(leaf);
    }
    // One entry more than there are cells, so that cell c can always be read as the span from
    // cellStart_[c] to cellStart_[c + 1], the last cell included.
    cellStart_.assign(static_cast<std::size_t>(cellsX_ * cellsZ_) + 1, 0);
    auto eachCell = [&](const Leaf& leaf, auto&& f) {
        for (int z = leaf.quantizedMin[2] >> shiftZ_; z <= leaf.quantizedMax[2] >> shiftZ_; ++z)
            for (int x = leaf.quantizedMin[0] >> shiftX_; x <= leaf.quantizedMax[0] >> shiftX_; ++x)
                f(static_cast<std::size_t>(z * cellsX_ + x));
    };
    // Counts go one place up so that the running sum turns them into starts. Cells holding 2, 0
    // and 3 leaves give 0, 2, 0, 3 and then 0, 2, 2, 5; the middle cell is empty because its start
    // equals the next.
    for (const Leaf& leaf : leaves_) eachCell(leaf, [&](std::size_t c) { ++cellStart_[c + 1]; });
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    inCell_.resize(cellStart_.back());
    // A copy of the starts that moves forward as cells fill, leaving cellStart_ intact. Leaves are
    // placed by rising index, so each cell's list is already sorted.
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::uint32_t i = 0; i < leaves_.size(); ++i)
        eachCell(leaves_[i], [&](std::size_t c) { inCell_[fill[c]++] = i; });
    usable_ = true;
}

bool MeshRayGrid::Ready() const {
    // The acquire load pairs with the release store below: a thread that sees true also sees
    // everything Build wrote.
    if (!built_.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(building_);
        // Checked again because another thread may have built the grid while this one waited for
        // the lock; the mutex already gives the ordering, so relaxed is enough.
        if (!built_.load(std::memory_order_relaxed)) {
            const_cast<MeshRayGrid*>(this)->Build();
            // Set even when Build gave up, so an unsuitable mesh is not tried again on every ray.
            built_.store(true, std::memory_order_release);
        }
    }
    if (!usable_) return false;
    // The corners were read at the scaling of the build; a mesh scaled since walks its tree.
    return std::memcmp(mesh_.getScaling().m_floats, scaling_, sizeof scaling_) == 0;
}

bool MeshRayGrid::ReachOf(const btVector3& from, const btVector3& to, Reach& reach) const {
    // The ray's box as btQuantizedBvh::walkStacklessQuantizedTreeAgainstRay quantizes it (no box cast).
    const btVector3 noExtent(0, 0, 0);
    btVector3 boxMin = from, boxMax = from;
    boxMin.setMin(to);
    boxMax.setMax(to);
    boxMin += noExtent;
    boxMax += noExtent;
    // The last argument picks the rounding: down for the lower corner and up for the upper, so the
    // quantized box does not lose any of the ray.
    tree_.quantizeWithClamp(reach.queryMin, boxMin, 0);
    tree_.quantizeWithClamp(reach.queryMax, boxMax, 1);
    reach.x0 = reach.queryMin[0] >> shiftX_;
    reach.x1 = reach.queryMax[0] >> shiftX_;
    reach.z0 = reach.queryMin[2] >> shiftZ_;
    reach.z1 = reach.queryMax[2] >> shiftZ_;
    // Height plays no part in the count. Columns 2 to 4 and rows 5 to 8 make 3 * 4 = 12 cells,
    // which is accepted; one more column makes 16, and the ray is refused.
    return (reach.x1 - reach.x0 + 1) * (reach.z1 - reach.z0 + 1) <= kMostCellsPerRay;
}

// True means the ray was fully handled, even if no triangle was passed on; false means the
// callback was not called at all.
bool MeshRayGrid::Raycast(btTriangleCallback& callback, const btVector3& from, const btVector3& to) const {
    Reach reach;
    if (!Ready() || !ReachOf(from, to, reach)) return false;
    const unsigned short* queryMin = reach.queryMin;
    const unsigned short* queryMax = reach.queryMax;
    const bool oneCell = reach.x0 == reach.x1 && reach.z0 == reach.z1;
    const std::size_t cell = static_cast<std::size_t>(reach.z0 * cellsX_ + reach.x0);
    if (oneCell && cellStart_[cell] == cellStart_[cell + 1]) return true;  // nothing there: half the rays

    // The ray as btQuantizedBvh::walkStacklessQuantizedTreeAgainstRay sets it up (no box cast).
    const btVector3 noExtent(0, 0, 0);
    btVector3 direction = to - from;
    direction.safeNormalize();
    // The ray's length, which bounds the box test below: from the origin to (0, -10, 0) the
    // direction is (0, -1, 0) and this is 10.
    const btScalar lambdaMax = direction.dot(to - from);
    btVector3 inverse;
    // An axis the ray does not move along gets a huge value in place of a division by zero.
    for (int k = 0; k < 3; ++k)
        inverse[k] = direction[k] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[k];
    const unsigned int sign[3] = {inverse[0] < 0.0, inverse[1] < 0.0, inverse[2] < 0.0};

    auto test = [&](std::uint32_t index) {
        const Leaf& leaf = leaves_[index];
        // Sharing a cell is not enough: the leaf may lie above or below the ray, or elsewhere in
        // the cell. This integer test drops such leaves before the costlier ray test.
        if (!testQuantizedAabbAgainstQuantizedAabb(queryMin, queryMax, leaf.quantizedMin, leaf.quantizedMax))
            return;
        btVector3 bounds[2] = {btVector3(leaf.min[0], leaf.min[1], leaf.min[2]),
                               btVector3(leaf.max[0], leaf.max[1], leaf.max[2])};
        bounds[0] -= noExtent;
        bounds[1] -= noExtent;
        btScalar param = 1.0;
        if (!btRayAabb2(from, inverse, sign, bounds, param, 0.0f, lambdaMax)) return;
        // The triangle as btBvhTriangleMeshShape's walk reads it.
        btVector3 points[3];
        for (int k = 0; k < 3; ++k)
            points[k] = btVector3(leaf.corners[3 * k], leaf.corners[3 * k + 1], leaf.corners[3 * k + 2]);
        callback.processTriangle(points, leaf.part, leaf.triangle);
    };

    // A leaf appears once in a given cell and the cell's list is sorted, so a single cell needs no
    // gathering or removal of duplicates.
    if (oneCell) {
        for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) test(inCell_[i]);
        return true;
    }
    // A leaf in several cells is tested once, in leaf order.
    thread_local std::vector<std::uint32_t> found;
    // The list is kept between rays on the same thread to reuse its memory, so the previous ray's
    // leaves must be cleared first.
    found.clear();
    for (int z = reach.z0; z <= reach.z1; ++z)
        for (int x = reach.x0; x <= reach.x1; ++x) {
            const std::size_t c = static_cast<std::size_t>(z * cellsX_ + x);
            found.insert(found.end(), inCell_.begin() + cellStart_[c], inCell_.begin() + cellStart_[c + 1]);
        }
    // Sorting puts repeats side by side for unique to remove: 4, 9, 4, 7 becomes 4, 7, 9. Without
    // this, a triangle spanning two cells would reach the callback twice.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (std::uint32_t index : found) test(index);
    return true;
}

}  // namespace engine::bullet
