// Building, refitting and traversing the triangle hierarchy.
//
// The traversal visits the nearer child first and skips every box that starts beyond the closest
// hit so far. Box tests stay conservative where the watertight triangle test needs them to: a ray
// lying exactly in a box face (a zero direction component, which gives 0 × ∞ = NaN) counts as
// inside that slab, and each exit distance is enlarged by a few units of rounding, so a triangle
// met exactly on a box boundary is never culled by the box around it.
#include "platform/physics/triangle_bvh.h"

#include "platform/core/errors.h"
#include "platform/math/mathf.h"
#include "platform/physics/ray_triangle.h"
#include "platform/physics/watertight_triangle.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr int kBins = 16;
// Relative costs of one wide-node test and one 4-triangle pack test in the surface-area heuristic;
// triangles count by the packs they fill.
constexpr float kTraversalCost = 1.0f;
constexpr float kPackCost = 1.0f;

constexpr float Packs(std::uint32_t triangles) {
    return static_cast<float>((triangles + 3) / 4);
}
// Past this depth, splits halve the triangle count, which bounds the depth (and the traversal
// stack) whatever the distribution: below 64 + 28 levels.
constexpr int kMaxHeuristicDepth = 64;
constexpr int kMaxDepth = 96;
// 1 + 2 γ(3) with γ(n) = n ε / (1 - n ε): the rounding a slab distance can carry.
constexpr float kExitScale = 1.0f + 2.0f * (3.0f * 0x1p-24f) / (1.0f - 3.0f * 0x1p-24f);

// An axis-aligned box; the fourth lane only pads each corner to a 4-wide register. NaN corners
// (a NaN vertex) are ignored by Grow, like the min and max they stand for.
struct alignas(16) Box {
    float min[4] = {mathf::Infinity, mathf::Infinity, mathf::Infinity, mathf::Infinity};
    float max[4] = {-mathf::Infinity, -mathf::Infinity, -mathf::Infinity, -mathf::Infinity};

    void Grow(const float* p) {
        for (int k = 0; k < 3; ++k) {
            min[k] = std::min(min[k], p[k]);
            max[k] = std::max(max[k], p[k]);
        }
    }
    void Grow(const Box& b) {
#if defined(__SSE2__)
        // The candidate first: min and max return their second operand when either is NaN.
        _mm_store_ps(min, _mm_min_ps(_mm_load_ps(b.min), _mm_load_ps(min)));
        _mm_store_ps(max, _mm_max_ps(_mm_load_ps(b.max), _mm_load_ps(max)));
#else
        for (int k = 0; k < 3; ++k) {
            min[k] = std::min(min[k], b.min[k]);
            max[k] = std::max(max[k], b.max[k]);
        }
#endif
    }
    // Half the surface area: the heuristic only compares ratios. Zero for an empty box.
    float HalfArea() const {
        const float dx = max[0] - min[0], dy = max[1] - min[1], dz = max[2] - min[2];
        if (!(dx >= 0.0f && dy >= 0.0f && dz >= 0.0f)) {
            return 0.0f;
        }
        return dx * dy + dy * dz + dz * dx;
    }
};

// The smallest and largest of `count` floats (a multiple of 4): a node's row or a pack's lanes.
// NaN entries (unused pack lanes) are skipped.
inline float RowMin(const float* row, int count) {
#if defined(__SSE2__)
    __m128 m = _mm_set1_ps(mathf::Infinity);
    for (int i = 0; i < count; i += 4) {
        m = _mm_min_ps(_mm_loadu_ps(row + i), m);
    }
    m = _mm_min_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1)));
    m = _mm_min_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 0, 3, 2)));
    return _mm_cvtss_f32(m);
#else
    float m = mathf::Infinity;
    for (int i = 0; i < count; ++i) {
        m = row[i] < m ? row[i] : m;
    }
    return m;
#endif
}

inline float RowMax(const float* row, int count) {
#if defined(__SSE2__)
    __m128 m = _mm_set1_ps(-mathf::Infinity);
    for (int i = 0; i < count; i += 4) {
        m = _mm_max_ps(_mm_loadu_ps(row + i), m);
    }
    m = _mm_max_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1)));
    m = _mm_max_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 0, 3, 2)));
    return _mm_cvtss_f32(m);
#else
    float m = -mathf::Infinity;
    for (int i = 0; i < count; ++i) {
        m = row[i] > m ? row[i] : m;
    }
    return m;
#endif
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

namespace {

// The ray as the box tests use it: origin, reciprocal direction, and for each axis the box row a
// ray enters through (the min row for a positive direction, the max row for a negative one).
struct SlabRay {
    float o[3];
    float inv[3];
    int nearRow[3];
    int farRow[3];
};

// Which of a node's boxes the ray enters before `closest` (a bit per place), with the entry
// distances. A NaN slab distance (a ray lying in a box face) leaves the bound as it was: that
// slab does not limit the ray.
template <int Width, class WideNode>
inline unsigned EnterChildren(const WideNode& n, const SlabRay& r, float closest,
                              float entry[Width]) {
    unsigned mask = 0;
#if defined(__SSE2__)
    const __m128 exitScale = _mm_set1_ps(kExitScale);
    const __m128 limit = _mm_set1_ps(closest);
    const __m128 o[3] = {_mm_set1_ps(r.o[0]), _mm_set1_ps(r.o[1]), _mm_set1_ps(r.o[2])};
    const __m128 inv[3] = {_mm_set1_ps(r.inv[0]), _mm_set1_ps(r.inv[1]), _mm_set1_ps(r.inv[2])};
    for (int lane = 0; lane < Width; lane += 4) {
        __m128 tEntry = _mm_setzero_ps();
        __m128 tExit = _mm_set1_ps(mathf::Infinity);
        for (int axis = 0; axis < 3; ++axis) {
            const __m128 tNear = _mm_mul_ps(
                _mm_sub_ps(_mm_load_ps(&n.box[r.nearRow[axis]][lane]), o[axis]), inv[axis]);
            const __m128 tFar = _mm_mul_ps(
                _mm_sub_ps(_mm_load_ps(&n.box[r.farRow[axis]][lane]), o[axis]), inv[axis]);
            // max and min return their second operand when either is NaN.
            tEntry = _mm_max_ps(tNear, tEntry);
            tExit = _mm_min_ps(tFar, tExit);
        }
        tExit = _mm_min_ps(_mm_mul_ps(tExit, exitScale), limit);
        _mm_storeu_ps(&entry[lane], tEntry);
        mask |= static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(tEntry, tExit))) << lane;
    }
#else
    for (int k = 0; k < Width; ++k) {
        float tEntry = 0.0f;
        float tExit = mathf::Infinity;
        for (int axis = 0; axis < 3; ++axis) {
            const float tNear = (n.box[r.nearRow[axis]][k] - r.o[axis]) * r.inv[axis];
            const float tFar = (n.box[r.farRow[axis]][k] - r.o[axis]) * r.inv[axis];
            tEntry = tNear > tEntry ? tNear : tEntry;
            tExit = tFar < tExit ? tFar : tExit;
        }
        tExit *= kExitScale;
        tExit = closest < tExit ? closest : tExit;
        entry[k] = tEntry;
        mask |= (tEntry <= tExit ? 1u : 0u) << k;
    }
#endif
    return mask;
}

// The closest hit among a pack's four triangles, if nearer than `closest`: the watertight test
// of watertight_triangle.h, four lanes at a time, with the same operations in the same order so
// every lane computes exactly what the single-triangle test would.
struct PackHit {
    float distance;
    float u, v, w;
    int lane;
};

template <class PackT>
inline bool IntersectPack(const detail::WatertightRay& r, const PackT& pack, float closest,
                          PackHit& best) {
#if defined(__SSE2__)
    const __m128 ox = _mm_set1_ps(r.ox), oy = _mm_set1_ps(r.oy), oz = _mm_set1_ps(r.oz);
    const __m128 sx = _mm_set1_ps(r.sx), sy = _mm_set1_ps(r.sy), sz = _mm_set1_ps(r.sz);
    const auto row = [&](int corner, int axis) {
        return _mm_load_ps(pack.corner[3 * corner + axis]);
    };
    const __m128 az = _mm_sub_ps(row(0, r.kz), oz);
    const __m128 bz = _mm_sub_ps(row(1, r.kz), oz);
    const __m128 cz = _mm_sub_ps(row(2, r.kz), oz);
    const __m128 ax = _mm_sub_ps(_mm_sub_ps(row(0, r.kx), ox), _mm_mul_ps(sx, az));
    const __m128 ay = _mm_sub_ps(_mm_sub_ps(row(0, r.ky), oy), _mm_mul_ps(sy, az));
    const __m128 bx = _mm_sub_ps(_mm_sub_ps(row(1, r.kx), ox), _mm_mul_ps(sx, bz));
    const __m128 by = _mm_sub_ps(_mm_sub_ps(row(1, r.ky), oy), _mm_mul_ps(sy, bz));
    const __m128 cx = _mm_sub_ps(_mm_sub_ps(row(2, r.kx), ox), _mm_mul_ps(sx, cz));
    const __m128 cy = _mm_sub_ps(_mm_sub_ps(row(2, r.ky), oy), _mm_mul_ps(sy, cz));
    __m128 eu = _mm_sub_ps(_mm_mul_ps(cx, by), _mm_mul_ps(cy, bx));
    __m128 ev = _mm_sub_ps(_mm_mul_ps(ax, cy), _mm_mul_ps(ay, cx));
    __m128 ew = _mm_sub_ps(_mm_mul_ps(bx, ay), _mm_mul_ps(by, ax));
    const __m128 zero = _mm_setzero_ps();
    const int zeroLanes = _mm_movemask_ps(_mm_or_ps(
        _mm_or_ps(_mm_cmpeq_ps(eu, zero), _mm_cmpeq_ps(ev, zero)), _mm_cmpeq_ps(ew, zero)));
    if (zeroLanes != 0) {
        // Exactly on an edge (or nearly): those lanes again in double, as the single test does.
        alignas(16) float e[3][4], p[6][4];
        _mm_store_ps(e[0], eu);
        _mm_store_ps(e[1], ev);
        _mm_store_ps(e[2], ew);
        _mm_store_ps(p[0], ax);
        _mm_store_ps(p[1], ay);
        _mm_store_ps(p[2], bx);
        _mm_store_ps(p[3], by);
        _mm_store_ps(p[4], cx);
        _mm_store_ps(p[5], cy);
        for (int lane = 0; lane < 4; ++lane) {
            if ((zeroLanes & (1 << lane)) == 0) {
                continue;
            }
            const auto d = [&](int k) { return static_cast<double>(p[k][lane]); };
            e[0][lane] = static_cast<float>(d(4) * d(3) - d(5) * d(2));
            e[1][lane] = static_cast<float>(d(0) * d(5) - d(1) * d(4));
            e[2][lane] = static_cast<float>(d(2) * d(1) - d(3) * d(0));
        }
        eu = _mm_load_ps(e[0]);
        ev = _mm_load_ps(e[1]);
        ew = _mm_load_ps(e[2]);
    }
    const __m128 negative = _mm_or_ps(_mm_or_ps(_mm_cmplt_ps(eu, zero), _mm_cmplt_ps(ev, zero)),
                                      _mm_cmplt_ps(ew, zero));
    const __m128 positive = _mm_or_ps(_mm_or_ps(_mm_cmpgt_ps(eu, zero), _mm_cmpgt_ps(ev, zero)),
                                      _mm_cmpgt_ps(ew, zero));
    const __m128 det = _mm_add_ps(_mm_add_ps(eu, ev), ew);
    const __m128 scaled = _mm_add_ps(
        _mm_add_ps(_mm_mul_ps(eu, _mm_mul_ps(sz, az)), _mm_mul_ps(ev, _mm_mul_ps(sz, bz))),
        _mm_mul_ps(ew, _mm_mul_ps(sz, cz)));
    const __m128 inverse = _mm_div_ps(_mm_set1_ps(1.0f), det);
    const __m128 distance = _mm_mul_ps(scaled, inverse);
    const __m128 inRange =
        _mm_and_ps(_mm_cmpge_ps(distance, zero), _mm_cmple_ps(distance, _mm_set1_ps(closest)));
    int lanes = _mm_movemask_ps(_mm_andnot_ps(_mm_and_ps(negative, positive), inRange));
    if (lanes == 0) {
        return false;
    }
    alignas(16) float t[4], u[4], v[4], w[4];
    _mm_store_ps(t, distance);
    _mm_store_ps(u, _mm_mul_ps(eu, inverse));
    _mm_store_ps(v, _mm_mul_ps(ev, inverse));
    _mm_store_ps(w, _mm_mul_ps(ew, inverse));
    int lane = std::countr_zero(static_cast<unsigned>(lanes));
    for (lanes &= lanes - 1; lanes != 0; lanes &= lanes - 1) {
        const int other = std::countr_zero(static_cast<unsigned>(lanes));
        lane = t[other] < t[lane] ? other : lane;
    }
    best = PackHit{t[lane], u[lane], v[lane], w[lane], lane};
    return true;
#else
    bool found = false;
    for (int lane = 0; lane < 4; ++lane) {
        float a[3], b[3], c[3];
        for (int axis = 0; axis < 3; ++axis) {
            a[axis] = pack.corner[axis][lane];
            b[axis] = pack.corner[3 + axis][lane];
            c[axis] = pack.corner[6 + axis][lane];
        }
        float t, u, v, w;
        if (detail::IntersectWatertight(r, a, b, c, closest, t, u, v, w)) {
            closest = t;
            best = PackHit{t, u, v, w, lane};
            found = true;
        }
    }
    return found;
#endif
}

inline std::uint64_t SortKey(float entry, std::uint32_t ref) {
    std::uint32_t bits;
    std::memcpy(&bits, &entry, sizeof bits);
    return (std::uint64_t{bits} << 32) | ref;
}

inline float KeyEntry(std::uint64_t key) {
    const auto bits = static_cast<std::uint32_t>(key >> 32);
    float entry;
    std::memcpy(&entry, &bits, sizeof entry);
    return entry;
}

inline void Order(std::uint64_t& a, std::uint64_t& b) {
    const std::uint64_t lo = std::min(a, b);
    b = std::max(a, b);
    a = lo;
}

// Sorts `count` (at least 1) keys, pushes all but the nearest onto the stack farthest first, so
// they come back nearest first, and returns the nearest place's reference.
template <int Width>
inline std::uint32_t DeferAllButNearest(std::uint64_t (&keys)[Width], int count,
                                        std::uint64_t* stack, int& top) {
    if (count == 2) {
        Order(keys[0], keys[1]);
        stack[top++] = keys[1];
    } else if (count > 2) {
        // A sorting network over four; missing keys sort last and are not pushed.
        for (int k = count; k < 4; ++k) {
            keys[k] = ~std::uint64_t{0};
        }
        Order(keys[0], keys[1]);
        Order(keys[2], keys[3]);
        Order(keys[0], keys[2]);
        Order(keys[1], keys[3]);
        Order(keys[1], keys[2]);
        if constexpr (Width > 4) {
            // Wider nodes: insertion of the remaining keys into the sorted four.
            for (int k = 4; k < count; ++k) {
                const std::uint64_t key = keys[k];
                int at = k;
                while (at > 0 && keys[at - 1] > key) {
                    keys[at] = keys[at - 1];
                    --at;
                }
                keys[at] = key;
            }
        }
        for (int k = count - 1; k > 0; --k) {
            stack[top++] = keys[k];
        }
    }
    return static_cast<std::uint32_t>(keys[0]);
}

} // namespace

bool TriangleBvh::Raycast(const Ray& ray, float maxDistance, TriangleHit& hit) const {
    if (m_nodes.empty() || !(maxDistance >= 0.0f)) {
        return false;
    }
    const detail::WatertightRay tri = detail::PrepareWatertightRay(ray);
    if (!tri.valid) {
        return false;
    }
    SlabRay slab{};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    for (int axis = 0; axis < 3; ++axis) {
        slab.o[axis] = o[axis];
        slab.inv[axis] = 1.0f / d[axis];
        const bool negative = std::signbit(d[axis]);
        slab.nearRow[axis] = 2 * axis + (negative ? 1 : 0);
        slab.farRow[axis] = 2 * axis + (negative ? 0 : 1);
    }

    float closest = maxDistance;
    std::uint32_t bestSlot = 0;
    float bestU = 0.0f, bestV = 0.0f, bestW = 0.0f;
    bool found = false;

    // Deferred places as sort keys. Each wide level defers all its places but one.
    std::uint64_t stack[(kWidth - 1) * kMaxDepth];
    int top = 0;

    const Node* nodes = m_nodes.data();
    const Pack* packs = m_packs.data();
    std::uint32_t current = 0;
    for (;;) {
        if ((current & kLeafBit) == 0) {
            const Node& node = nodes[current];
            float entry[kWidth];
            unsigned mask = EnterChildren<kWidth>(node, slab, closest, entry);
            if (mask != 0) {
                // The entered places as sort keys: entry distances are never negative, and the
                // bits of non-negative floats order like the floats, so (entry bits, reference)
                // sorts nearest first with integer minimum and maximum, without branches.
                std::uint64_t keys[kWidth];
                int count = 0;
                while (mask != 0) {
                    const int k = std::countr_zero(mask);
                    mask &= mask - 1;
                    keys[count++] = SortKey(entry[k], node.child[k]);
                }
                current = DeferAllButNearest(keys, count, stack, top);
                continue;
            }
        } else {
            const std::uint32_t first = (current & ~kLeafBit) >> 3;
            const std::uint32_t end = first + (current & 7u) + 1;
            for (std::uint32_t pk = first; pk < end; ++pk) {
                PackHit packHit;
                if (IntersectPack(tri, packs[pk], closest, packHit)) {
                    closest = packHit.distance;
                    bestSlot = pk * kPackSize + static_cast<std::uint32_t>(packHit.lane);
                    bestU = packHit.u;
                    bestV = packHit.v;
                    bestW = packHit.w;
                    found = true;
                }
            }
        }
        // Next: the last deferred place that still starts before the closest hit.
        bool next = false;
        while (top > 0) {
            const std::uint64_t key = stack[--top];
            if (KeyEntry(key) <= closest) {
                current = static_cast<std::uint32_t>(key);
                next = true;
                break;
            }
        }
        if (!next) {
            break;
        }
    }
    if (!found) {
        return false;
    }
    const Pack& pack = packs[bestSlot / kPackSize];
    const std::size_t lane = bestSlot % kPackSize;
    const auto corner = [&](int k) {
        return Vec3(pack.corner[3 * k][lane], pack.corner[3 * k + 1][lane],
                    pack.corner[3 * k + 2][lane]);
    };
    hit.distance = closest;
    hit.triangle = static_cast<int>(m_slots[bestSlot]);
    hit.barycentric = Vec3(bestU, bestV, bestW);
    hit.normal = TriangleNormal(corner(0), corner(1), corner(2));
    return true;
}

} // namespace platform
