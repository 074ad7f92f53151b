#include "platform/physics/TriangleTree.h"

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>

#include <array>
#include <utility>
#include <vector>

namespace engine::bullet {

namespace {

// Bullet's own tree, filled in by the same steps in the same order. Bullet works each leaf's box
// out of its 16-bit form again (and rounds it back) every time a level of the tree looks at it;
// here that is done once per leaf, and the levels read the results.
class TriangleTree final : public btOptimizedBvh {
  public:
    void Build(const btScalar* xyz, const std::uint32_t* indices, int triangleCount, const btVector3& lo,
               const btVector3& hi) {
        setQuantizationValues(lo, hi);
        leaves_.resize(static_cast<std::size_t>(triangleCount));
        centres_.resize(leaves_.size());
        order_.resize(leaves_.size());
        low_.resize(leaves_.size());
        high_.resize(leaves_.size());
        for (int t = 0; t < triangleCount; ++t) {
            btVector3 boxMin(btScalar(BT_LARGE_FLOAT), btScalar(BT_LARGE_FLOAT), btScalar(BT_LARGE_FLOAT));
            btVector3 boxMax(btScalar(-BT_LARGE_FLOAT), btScalar(-BT_LARGE_FLOAT), btScalar(-BT_LARGE_FLOAT));
            for (int k = 0; k < 3; ++k) {
                const btScalar* p = xyz + 3 * static_cast<std::size_t>(indices[3 * t + k]);
                const btVector3 corner(p[0], p[1], p[2]);
                boxMin.setMin(corner);
                boxMax.setMax(corner);
            }
            // Flat triangles get a box of some thickness, as Bullet gives them.
            const btScalar kMinDimension = btScalar(0.002), kMinHalfDimension = btScalar(0.001);
            for (int a = 0; a < 3; ++a) {
                if (boxMax[a] - boxMin[a] < kMinDimension) {
                    boxMax[a] = boxMax[a] + kMinHalfDimension;
                    boxMin[a] = boxMin[a] - kMinHalfDimension;
                }
            }
            btQuantizedBvhNode& leaf = leaves_[static_cast<std::size_t>(t)];
            quantize(&leaf.m_quantizedAabbMin[0], boxMin, 0);
            quantize(&leaf.m_quantizedAabbMax[0], boxMax, 1);
            leaf.m_escapeIndexOrTriangleIndex = t;  // part 0
            order_[static_cast<std::size_t>(t)] = t;

            const btVector3 leafMin = unQuantize(&leaf.m_quantizedAabbMin[0]);
            const btVector3 leafMax = unQuantize(&leaf.m_quantizedAabbMax[0]);
            centres_[static_cast<std::size_t>(t)] = btScalar(0.5) * (leafMax + leafMin);
            quantize(low_[static_cast<std::size_t>(t)].data(), leafMin, 0);
            quantize(high_[static_cast<std::size_t>(t)].data(), leafMax, 1);
        }
        quantize(emptyMin_.data(), m_bvhAabbMax, 0);
        quantize(emptyMax_.data(), m_bvhAabbMin, 1);

        m_quantizedContiguousNodes.resize(2 * triangleCount);
        m_curNodeIndex = 0;
        Quantized allLow, allHigh;
        BuildRange(0, triangleCount, allLow, allHigh);
        // A tree smaller than one subtree still needs one header.
        if (!m_SubtreeHeaders.size()) {
            btBvhSubtreeInfo& subtree = m_SubtreeHeaders.expand();
            subtree.setAabbFromQuantizeNode(m_quantizedContiguousNodes[0]);
            subtree.m_rootNodeIndex = 0;
            subtree.m_subtreeSize = m_quantizedContiguousNodes[0].isLeafNode()
                                        ? 1
                                        : m_quantizedContiguousNodes[0].getEscapeIndex();
        }
        m_subtreeHeaderCount = m_SubtreeHeaders.size();
        leaves_ = {};
        centres_ = {};
        order_ = {};
        low_ = {};
        high_ = {};
    }

  private:
    using Quantized = std::array<unsigned short, 3>;

    // Bullet swaps the leaves themselves; here the centres (which the splits read in order) and
    // the leaves' places in their own arrays move, and a leaf is fetched where it is laid out.
    void Swap(int a, int b) {
        std::swap(centres_[static_cast<std::size_t>(a)], centres_[static_cast<std::size_t>(b)]);
        std::swap(order_[static_cast<std::size_t>(a)], order_[static_cast<std::size_t>(b)]);
    }

    // The axis of widest spread of the centres and where to split the range along it (the leaves
    // above the mean first), as Bullet chooses them.
    int SortAndSplit(int start, int end) {
        const int count = end - start;
        btVector3 means(btScalar(0.), btScalar(0.), btScalar(0.));
        for (int i = start; i < end; ++i) means += centres_[static_cast<std::size_t>(i)];
        means *= (btScalar(1.) / (btScalar)count);
        btVector3 variance(btScalar(0.), btScalar(0.), btScalar(0.));
        for (int i = start; i < end; ++i) {
            btVector3 diff2 = centres_[static_cast<std::size_t>(i)] - means;
            diff2 = diff2 * diff2;
            variance += diff2;
        }
        variance *= (btScalar(1.) / ((btScalar)count - 1));
        const int axis = variance.maxAxis();

        const btScalar splitValue = means[axis];
        int split = start;
        for (int i = start; i < end; ++i) {
            if (centres_[static_cast<std::size_t>(i)][axis] > splitValue) {
                Swap(i, split);
                ++split;
            }
        }
        // A lopsided split would make a deep tree: split in the middle instead.
        const int balanced = count / 3;
        if (split <= start + balanced || split >= end - 1 - balanced) split = start + (count >> 1);
        return split;
    }

    // Lays out the nodes of a range and hands back the union of its leaves' re-rounded boxes (a
    // parent's box is the union of its children's: the same leaves, taken in any order).
    void BuildRange(int start, int end, Quantized& lo, Quantized& hi) {
        const int first = m_curNodeIndex;
        if (end - start == 1) {
            const auto leaf = static_cast<std::size_t>(order_[static_cast<std::size_t>(start)]);
            m_quantizedContiguousNodes[m_curNodeIndex] = leaves_[leaf];
            ++m_curNodeIndex;
            lo = low_[leaf];
            hi = high_[leaf];
            return;
        }
        const int split = SortAndSplit(start, end);
        ++m_curNodeIndex;
        const int left = m_curNodeIndex;
        BuildRange(start, split, lo, hi);
        const int right = m_curNodeIndex;
        Quantized rightLo, rightHi;
        BuildRange(split, end, rightLo, rightHi);
        btQuantizedBvhNode& node = m_quantizedContiguousNodes[first];
        for (int a = 0; a < 3; ++a) {
            if (lo[a] > rightLo[a]) lo[a] = rightLo[a];
            if (hi[a] < rightHi[a]) hi[a] = rightHi[a];
            node.m_quantizedAabbMin[a] = emptyMin_[a] > lo[a] ? lo[a] : emptyMin_[a];
            node.m_quantizedAabbMax[a] = emptyMax_[a] < hi[a] ? hi[a] : emptyMax_[a];
        }
        const int escape = m_curNodeIndex - first;
        if (escape * static_cast<int>(sizeof(btQuantizedBvhNode)) > MAX_SUBTREE_SIZE_IN_BYTES)
            updateSubtreeHeaders(left, right);
        node.m_escapeIndexOrTriangleIndex = -escape;
    }

    std::vector<btQuantizedBvhNode> leaves_;
    std::vector<btVector3> centres_;
    std::vector<int> order_;             // which leaf stands at each place of the ranges being split
    std::vector<Quantized> low_, high_;  // each leaf's box rounded again, as internal boxes take it
    Quantized emptyMin_{}, emptyMax_{};  // what an internal box starts from
};

}  // namespace

std::unique_ptr<btOptimizedBvh> BuildTriangleTree(const btScalar* xyz, const std::uint32_t* indices,
                                                  int triangleCount, const btVector3& boundsMin,
                                                  const btVector3& boundsMax) {
    auto tree = std::make_unique<TriangleTree>();
    tree->Build(xyz, indices, triangleCount, boundsMin, boundsMax);
    return tree;
}

}  // namespace engine::bullet
