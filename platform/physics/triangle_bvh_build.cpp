// Building and refitting the triangle hierarchy: binned surface-area splits into a binary tree,
// collapsed into wide nodes of 4-triangle packs; refitting moves the boxes with the vertices.
#include "platform/core/errors.h"
#include "platform/math/mathf.h"
#include "platform/physics/triangle_bvh.h"
#include "platform/physics/triangle_bvh_shared.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

using bvh_detail::Box;
using bvh_detail::kMaxDepth;
using bvh_detail::kMaxHeuristicDepth;
using bvh_detail::RowMax;
using bvh_detail::RowMin;

namespace {

constexpr int kBins = 16;
// Relative costs of one wide-node test and one 4-triangle pack test in the surface-area heuristic;
// triangles count by the packs they fill.
constexpr float kTraversalCost = 1.0f;
constexpr float kPackCost = 1.0f;

constexpr float Packs(std::uint32_t triangles) {
    return static_cast<float>((triangles + 3) / 4);
}

// A triangle while building: its box and its number, moved about as a whole so every pass over
// a node's triangles reads memory in order.
struct BuildRef {
    Box box;
    std::uint32_t triangle = 0;

    float Centroid(int axis) const { return 0.5f * (box.min[axis] + box.max[axis]); }
};

struct Bin {
    Box box;
    std::uint32_t count = 0;
};

// A node's triangles with their box and the box of their centroids.
struct BuildTask {
    std::uint32_t node;
    std::uint32_t begin;
    std::uint32_t end;
    int depth;
    Box bounds;
    Box centroids;
};

struct Split {
    int axis = -1;
    int bin = 0;
    float cost = mathf::Infinity;
};

struct Binning {
    float lo[3];
    float scale[3];
    int count;

    Binning(const Box& centroids, std::uint32_t triangles)
        : count(static_cast<int>(std::clamp<std::uint32_t>(triangles, 4, kBins))) {
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = centroids.min[axis];
            const float extent = centroids.max[axis] - lo[axis];
            scale[axis] = extent > 0.0f ? static_cast<float>(count) / extent : 0.0f;
        }
    }
    int BinOf(const BuildRef& ref, int axis) const {
        return std::min(static_cast<int>((ref.Centroid(axis) - lo[axis]) * scale[axis]), count - 1);
    }
};

// The best binned split of refs [begin, end) over the three axes, binned in one pass.
Split FindSplit(const std::vector<BuildRef>& refs, std::uint32_t begin, std::uint32_t end,
                const Binning& binning) {
    // Small nodes (most of them) use fewer bins, so sweeping the bins costs them little.
    const int binCount = binning.count;
    Bin bins[3][kBins];
    for (std::uint32_t i = begin; i < end; ++i) {
        const BuildRef& ref = refs[i];
        for (int axis = 0; axis < 3; ++axis) {
            Bin& bin = bins[axis][binning.BinOf(ref, axis)];
            ++bin.count;
            bin.box.Grow(ref.box);
        }
    }
    Split best;
    for (int axis = 0; axis < 3; ++axis) {
        if (binning.scale[axis] == 0.0f) {
            continue;
        }
        // Costs of splitting after bin k: left sweep stores, right sweep combines.
        float leftCost[kBins - 1];
        Box left;
        std::uint32_t leftCount = 0;
        for (int k = 0; k < binCount - 1; ++k) {
            left.Grow(bins[axis][k].box);
            leftCount += bins[axis][k].count;
            leftCost[k] = left.HalfArea() * Packs(leftCount);
        }
        Box right;
        std::uint32_t rightCount = 0;
        for (int k = binCount - 1; k > 0; --k) {
            right.Grow(bins[axis][k].box);
            rightCount += bins[axis][k].count;
            if (rightCount == 0 || rightCount == end - begin) {
                continue;
            }
            const float cost = leftCost[k - 1] + right.HalfArea() * Packs(rightCount);
            if (cost < best.cost) {
                best = {axis, k - 1, cost};
            }
        }
    }
    return best;
}

void GrowCentroid(Box& box, const BuildRef& ref) {
#if defined(__SSE2__)
    const __m128 c = _mm_mul_ps(_mm_add_ps(_mm_load_ps(ref.box.min), _mm_load_ps(ref.box.max)),
                                _mm_set1_ps(0.5f));
    _mm_store_ps(box.min, _mm_min_ps(c, _mm_load_ps(box.min)));
    _mm_store_ps(box.max, _mm_max_ps(c, _mm_load_ps(box.max)));
#else
    const float c[3] = {ref.Centroid(0), ref.Centroid(1), ref.Centroid(2)};
    box.Grow(c);
#endif
}

} // namespace

// A node of the binary tree the builder makes before collapsing it into wide nodes.
struct TriangleBvh::BinaryNode {
    Box box;
    // Interior: the first of two adjacent children. Leaf: its first triangle in m_order.
    std::uint32_t first = 0;
    // Triangles in a leaf; 0 for an interior node.
    std::uint32_t count = 0;
};

std::string TriangleBvh::CheckTriangles(std::size_t vertexCount, std::span<const int> triangles) {
    if (triangles.size() % 3 != 0) {
        return "the triangle list holds " + std::to_string(triangles.size()) +
               " indices, not a multiple of 3";
    }
    if (triangles.size() / 3 > std::size_t{0x0fffffff}) {
        return "the triangle list is too long";
    }
    // The largest index as unsigned (negative ones wrap past any count), without an early exit,
    // so a refit of a large mesh checks its list at memory speed; the reason is found afterwards.
    std::uint32_t largest = 0;
    for (const int index : triangles) {
        largest = std::max(largest, static_cast<std::uint32_t>(index));
    }
    if (triangles.empty() || std::size_t{largest} < vertexCount) {
        return {};
    }
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const int index = triangles[i];
        if (index < 0 || static_cast<std::size_t>(index) >= vertexCount) {
            return "triangle " + std::to_string(i / 3) + " names vertex " + std::to_string(index) +
                   " of " + std::to_string(vertexCount);
        }
    }
    return {};
}

void TriangleBvh::Clear() {
    m_nodes.clear();
    m_packs.clear();
    m_packBoxes.clear();
    m_slots.clear();
    m_order.clear();
    m_triangleCount = 0;
}

void TriangleBvh::Build(std::span<const Vec3> positions, std::span<const int> triangles) {
    const std::string problem = CheckTriangles(positions.size(), triangles);
    if (!problem.empty()) {
        throw IndexOutOfRangeError(problem);
    }
    Clear();
    const auto count = static_cast<std::uint32_t>(triangles.size() / 3);
    if (count == 0) {
        return;
    }

    std::vector<BuildRef> refs(count);
    BuildTask root{0, 0, count, 0, {}, {}};
    for (std::uint32_t t = 0; t < count; ++t) {
        BuildRef& ref = refs[t];
        ref.triangle = t;
        for (int k = 0; k < 3; ++k) {
            const Vec3& p = positions[static_cast<std::size_t>(triangles[3 * t + k])];
            const float xyz[3] = {p.x, p.y, p.z};
            ref.box.Grow(xyz);
        }
        root.bounds.Grow(ref.box);
        GrowCentroid(root.centroids, ref);
    }

    // A binary tree over at most `count` leaves.
    std::vector<BinaryNode> binary;
    binary.reserve(2 * std::size_t{count});
    binary.resize(1);
    std::vector<BuildTask> tasks{root};
    while (!tasks.empty()) {
        const BuildTask task = tasks.back();
        tasks.pop_back();
        const std::uint32_t n = task.end - task.begin;
        binary[task.node] = BinaryNode{task.bounds, task.begin, n};
        if (n == 1) {
            continue;
        }

        const Binning binning(task.centroids, n);
        const Split split = task.depth < kMaxHeuristicDepth
                                ? FindSplit(refs, task.begin, task.end, binning)
                                : Split{};
        const float area = task.bounds.HalfArea();
        const float leafCost = kPackCost * Packs(n);
        const float splitCost =
            area > 0.0f ? kTraversalCost + kPackCost * split.cost / area : mathf::Infinity;
        if (n <= static_cast<std::uint32_t>(kMaxLeafTriangles) &&
            (split.axis < 0 || leafCost <= splitCost)) {
            continue;
        }

        BuildTask left{0, task.begin, task.begin, task.depth + 1, {}, {}};
        BuildTask right{0, task.end, task.end, task.depth + 1, {}, {}};
        if (split.axis >= 0) {
            // Partition in place, gathering each side's boxes on the way.
            std::uint32_t i = task.begin, j = task.end;
            while (i < j) {
                if (binning.BinOf(refs[i], split.axis) <= split.bin) {
                    left.bounds.Grow(refs[i].box);
                    GrowCentroid(left.centroids, refs[i]);
                    ++i;
                } else {
                    --j;
                    std::swap(refs[i], refs[j]);
                    right.bounds.Grow(refs[j].box);
                    GrowCentroid(right.centroids, refs[j]);
                }
            }
            left.end = right.begin = i;
        }
        if (left.end == task.begin || left.end == task.end) {
            // No useful split (coincident centroids, or past the heuristic's depth): halve the
            // triangles along the widest centroid axis.
            int axis = 0;
            for (int k = 1; k < 3; ++k) {
                if (task.centroids.max[k] - task.centroids.min[k] >
                    task.centroids.max[axis] - task.centroids.min[axis]) {
                    axis = k;
                }
            }
            const std::uint32_t mid = task.begin + n / 2;
            std::nth_element(refs.begin() + task.begin, refs.begin() + mid, refs.begin() + task.end,
                             [&](const BuildRef& x, const BuildRef& y) {
                                 return x.Centroid(axis) < y.Centroid(axis);
                             });
            left = BuildTask{0, task.begin, mid, task.depth + 1, {}, {}};
            right = BuildTask{0, mid, task.end, task.depth + 1, {}, {}};
            for (BuildTask* side : {&left, &right}) {
                for (std::uint32_t k = side->begin; k < side->end; ++k) {
                    side->bounds.Grow(refs[k].box);
                    GrowCentroid(side->centroids, refs[k]);
                }
            }
        }

        const auto children = static_cast<std::uint32_t>(binary.size());
        binary.resize(binary.size() + 2);
        binary[task.node].first = children;
        binary[task.node].count = 0;
        left.node = children;
        right.node = children + 1;
        // The left child is taken next, so each subtree is laid out after its parent.
        tasks.push_back(right);
        tasks.push_back(left);
    }

    m_order.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        m_order[i] = refs[i].triangle;
    }
    m_triangleCount = count;
    Collapse(binary);
    m_order.clear();
    m_order.shrink_to_fit();
    GatherCorners(positions, triangles);
    UpdateBounds();
}

namespace {

template <class WideNode, int Width>
WideNode EmptyWideNode(std::uint32_t noChild) {
    WideNode node{};
    for (int k = 0; k < Width; ++k) {
        for (int axis = 0; axis < 3; ++axis) {
            node.box[2 * axis][k] = mathf::Infinity;
            node.box[2 * axis + 1][k] = -mathf::Infinity;
        }
        node.child[k] = noChild;
        node.unused[k] = 0;
    }
    return node;
}

template <class WideNode>
void SetPlace(WideNode& node, int place, const Box& box) {
    for (int axis = 0; axis < 3; ++axis) {
        node.box[2 * axis][place] = box.min[axis];
        node.box[2 * axis + 1][place] = box.max[axis];
    }
}

} // namespace

std::uint32_t TriangleBvh::MakeLeaf(const BinaryNode& leaf) {
    const auto firstPack = static_cast<std::uint32_t>(m_slots.size() / kPackSize);
    const std::uint32_t packs = (leaf.count + kPackSize - 1) / kPackSize;
    for (std::uint32_t i = 0; i < packs * kPackSize; ++i) {
        m_slots.push_back(i < leaf.count ? m_order[leaf.first + i] : kNoTriangle);
    }
    return kLeafBit | (firstPack << 3) | (packs - 1);
}

// Each wide node takes the two children of a binary node, then keeps opening its largest inner
// child until every place is used. Children are appended after their parent, which the bottom-up
// refit relies on, and packs in the order their leaves are met, so nearby leaves sit together.
void TriangleBvh::Collapse(const std::vector<BinaryNode>& binary) {
    m_nodes.clear();
    m_nodes.reserve(binary.size() / 2 + 1);
    m_slots.clear();
    m_slots.reserve(m_triangleCount + m_triangleCount / 2);
    m_nodes.push_back(EmptyWideNode<Node, kWidth>(kNoChild));
    if (binary[0].count > 0) {
        SetPlace(m_nodes[0], 0, binary[0].box);
        m_nodes[0].child[0] = MakeLeaf(binary[0]);
        return;
    }
    struct Pending {
        std::uint32_t wide;
        std::uint32_t binary;
    };
    std::vector<Pending> pending{{0, 0}};
    while (!pending.empty()) {
        const Pending p = pending.back();
        pending.pop_back();
        std::uint32_t places[kWidth] = {binary[p.binary].first, binary[p.binary].first + 1};
        int used = 2;
        while (used < kWidth) {
            int widest = -1;
            float widestArea = -1.0f;
            for (int k = 0; k < used; ++k) {
                const BinaryNode& b = binary[places[k]];
                if (b.count == 0 && b.box.HalfArea() > widestArea) {
                    widest = k;
                    widestArea = b.box.HalfArea();
                }
            }
            if (widest < 0) {
                break;
            }
            const std::uint32_t opened = places[widest];
            places[widest] = binary[opened].first;
            places[used++] = binary[opened].first + 1;
        }
        for (int k = 0; k < used; ++k) {
            const BinaryNode& b = binary[places[k]];
            SetPlace(m_nodes[p.wide], k, b.box);
            if (b.count > 0) {
                m_nodes[p.wide].child[k] = MakeLeaf(b);
            } else {
                const auto index = static_cast<std::uint32_t>(m_nodes.size());
                m_nodes.push_back(EmptyWideNode<Node, kWidth>(kNoChild));
                m_nodes[p.wide].child[k] = index;
                pending.push_back({index, places[k]});
            }
        }
    }
}

void TriangleBvh::Refit(std::span<const Vec3> positions, std::span<const int> triangles) {
    if (triangles.size() != 3 * m_triangleCount) {
        throw IndexOutOfRangeError("refit with " + std::to_string(triangles.size() / 3) +
                                   " triangles of a hierarchy built over " +
                                   std::to_string(m_triangleCount));
    }
    const std::string problem = CheckTriangles(positions.size(), triangles);
    if (!problem.empty()) {
        throw IndexOutOfRangeError(problem);
    }
    if (m_triangleCount == 0) {
        return;
    }
    GatherCorners(positions, triangles);
    RefitBoxes();
    UpdateBounds();
}

void TriangleBvh::GatherCorners(std::span<const Vec3> positions, std::span<const int> triangles) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::size_t packCount = m_slots.size() / kPackSize;
    m_packs.resize(packCount);
    m_packBoxes.resize(packCount);
    for (std::size_t pk = 0; pk < packCount; ++pk) {
        Pack& pack = m_packs[pk];
        // The box from the corners in registers: reading the rows back right after writing them
        // lane by lane would stall on store forwarding.
        float lo[3] = {mathf::Infinity, mathf::Infinity, mathf::Infinity};
        float hi[3] = {-mathf::Infinity, -mathf::Infinity, -mathf::Infinity};
        for (std::size_t lane = 0; lane < kPackSize; ++lane) {
            const std::uint32_t t = m_slots[pk * kPackSize + lane];
            pack.triangle[lane] = t;
            if (t == kNoTriangle) {
                for (auto& row : pack.corner) {
                    row[lane] = nan;
                }
                continue;
            }
            const int* corners = &triangles[3 * std::size_t{t}];
            const Vec3& a = positions[static_cast<std::size_t>(corners[0])];
            const Vec3& b = positions[static_cast<std::size_t>(corners[1])];
            const Vec3& c = positions[static_cast<std::size_t>(corners[2])];
            const float xyz[9] = {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
            for (int k = 0; k < 9; ++k) {
                pack.corner[k][lane] = xyz[k];
            }
            for (int axis = 0; axis < 3; ++axis) {
                lo[axis] = std::min(lo[axis], std::min({xyz[axis], xyz[3 + axis], xyz[6 + axis]}));
                hi[axis] = std::max(hi[axis], std::max({xyz[axis], xyz[3 + axis], xyz[6 + axis]}));
            }
        }
        m_packBoxes[pk] = {lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]};
    }
}

void TriangleBvh::RefitBoxes() {
    // Children always follow their parent, so one backward pass sees children first.
    for (std::size_t i = m_nodes.size(); i-- > 0;) {
        Node& node = m_nodes[i];
        for (int k = 0; k < kWidth; ++k) {
            const std::uint32_t ref = node.child[k];
            if (ref == kNoChild) {
                continue;
            }
            Box box;
            if ((ref & kLeafBit) != 0) {
                const std::uint32_t first = (ref & ~kLeafBit) >> 3;
                const std::uint32_t end = first + (ref & 7u) + 1;
                for (std::uint32_t pk = first; pk < end; ++pk) {
                    const std::array<float, 6>& b = m_packBoxes[pk];
                    box.Grow(&b[0]);
                    box.Grow(&b[3]);
                }
            } else {
                // Empty places hold +inf / -inf, so they drop out of the min and max.
                const Node& child = m_nodes[ref];
                for (int axis = 0; axis < 3; ++axis) {
                    box.min[axis] = RowMin(child.box[2 * axis], kWidth);
                    box.max[axis] = RowMax(child.box[2 * axis + 1], kWidth);
                }
            }
            SetPlace(node, k, box);
        }
    }
}

void TriangleBvh::UpdateBounds() {
    if (m_nodes.empty()) {
        m_boundsMin = m_boundsMax = Vec3::Zero;
        return;
    }
    Box box;
    const Node& root = m_nodes[0];
    for (int axis = 0; axis < 3; ++axis) {
        for (int place = 0; place < kWidth; ++place) {
            box.min[axis] = std::min(box.min[axis], root.box[2 * axis][place]);
            box.max[axis] = std::max(box.max[axis], root.box[2 * axis + 1][place]);
        }
    }
    m_boundsMin = Vec3(box.min[0], box.min[1], box.min[2]);
    m_boundsMax = Vec3(box.max[0], box.max[1], box.max[2]);
}
} // namespace platform
