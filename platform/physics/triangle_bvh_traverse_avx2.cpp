// Ray casts through the triangle hierarchy on processors with AVX2: a node's eight boxes in one
// pass, and a leaf's two packs as one 8-wide triangle test. Only the functions here are compiled
// for AVX2 (the file itself is built for the portable target), and the portable path only calls
// them after asking the processor.
#include "platform/physics/triangle_bvh_shared.h"

#if TUFT_BVH_HAS_AVX2

#define TUFT_BVH_TARGET __attribute__((target("avx2")))
#include "platform/physics/triangle_bvh.h"
#include "platform/physics/triangle_bvh_traverse.h"

#include <immintrin.h>

namespace platform {

namespace {

using bvh_detail::kNodeWidth;
using bvh_detail::LeafHit;
using bvh_detail::SlabRay;

// EnterChildren4's arithmetic on all eight places at once.
template <class Node>
TUFT_BVH_TARGET inline unsigned EnterChildren8(const Node& n, const SlabRay& r, float closest,
                                               float entry[kNodeWidth]) {
    static_assert(kNodeWidth == 8);
    __m256 tEntry = _mm256_setzero_ps();
    __m256 tExit = _mm256_set1_ps(mathf::Infinity);
    for (int axis = 0; axis < 3; ++axis) {
        const __m256 o = _mm256_set1_ps(r.o[axis]);
        const __m256 inv = _mm256_set1_ps(r.inv[axis]);
        const __m256 tNear =
            _mm256_mul_ps(_mm256_sub_ps(_mm256_load_ps(n.box[r.nearRow[axis]]), o), inv);
        const __m256 tFar =
            _mm256_mul_ps(_mm256_sub_ps(_mm256_load_ps(n.box[r.farRow[axis]]), o), inv);
        // max and min return their second operand when either is NaN.
        tEntry = _mm256_max_ps(tNear, tEntry);
        tExit = _mm256_min_ps(tFar, tExit);
    }
    tExit = _mm256_min_ps(_mm256_mul_ps(tExit, _mm256_set1_ps(bvh_detail::kExitScale)),
                          _mm256_set1_ps(closest));
    _mm256_storeu_ps(entry, tEntry);
    return static_cast<unsigned>(_mm256_movemask_ps(_mm256_cmp_ps(tEntry, tExit, _CMP_LE_OQ)));
}

// Row k of two packs as one 8-wide register.
template <class Pack>
TUFT_BVH_TARGET inline __m256 PairRow(const Pack& p0, const Pack& p1, int k) {
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_load_ps(p0.corner[k])),
                                _mm_load_ps(p1.corner[k]), 1);
}

// IntersectPack4's arithmetic on two packs side by side (lanes 0-3 the first, 4-7 the second).
// The hit kept is the one the 4-wide path keeps when it tests the packs in turn: the nearest,
// the second pack's on a tie between the packs (its range test admits the first pack's distance),
// the lowest lane on a tie within a pack.
template <class Pack>
TUFT_BVH_TARGET inline bool IntersectPackPair(const detail::WatertightRay& r, const Pack& p0,
                                              const Pack& p1, std::uint32_t firstSlot,
                                              float closest, LeafHit& best) {
    const __m256 ox = _mm256_set1_ps(r.ox), oy = _mm256_set1_ps(r.oy), oz = _mm256_set1_ps(r.oz);
    const __m256 sx = _mm256_set1_ps(r.sx), sy = _mm256_set1_ps(r.sy), sz = _mm256_set1_ps(r.sz);
    const __m256 az = _mm256_sub_ps(PairRow(p0, p1, 3 * 0 + r.kz), oz);
    const __m256 bz = _mm256_sub_ps(PairRow(p0, p1, 3 * 1 + r.kz), oz);
    const __m256 cz = _mm256_sub_ps(PairRow(p0, p1, 3 * 2 + r.kz), oz);
    const __m256 ax =
        _mm256_sub_ps(_mm256_sub_ps(PairRow(p0, p1, 3 * 0 + r.kx), ox), _mm256_mul_ps(sx, az));
    const __m256 ay =
        _mm256_sub_ps(_mm256_sub_ps(PairRow(p0, p1, 3 * 0 + r.ky), oy), _mm256_mul_ps(sy, az));
    const __m256 bx =
        _mm256_sub_ps(_mm256_sub_ps(PairRow(p0, p1, 3 * 1 + r.kx), ox), _mm256_mul_ps(sx, bz));
    const __m256 by =
        _mm256_sub_ps(_mm256_sub_ps(PairRow(p0, p1, 3 * 1 + r.ky), oy), _mm256_mul_ps(sy, bz));
    const __m256 cx =
        _mm256_sub_ps(_mm256_sub_ps(PairRow(p0, p1, 3 * 2 + r.kx), ox), _mm256_mul_ps(sx, cz));
    const __m256 cy =
        _mm256_sub_ps(_mm256_sub_ps(PairRow(p0, p1, 3 * 2 + r.ky), oy), _mm256_mul_ps(sy, cz));
    __m256 eu = _mm256_sub_ps(_mm256_mul_ps(cx, by), _mm256_mul_ps(cy, bx));
    __m256 ev = _mm256_sub_ps(_mm256_mul_ps(ax, cy), _mm256_mul_ps(ay, cx));
    __m256 ew = _mm256_sub_ps(_mm256_mul_ps(bx, ay), _mm256_mul_ps(by, ax));
    const __m256 zero = _mm256_setzero_ps();
    const int zeroLanes = _mm256_movemask_ps(_mm256_or_ps(
        _mm256_or_ps(_mm256_cmp_ps(eu, zero, _CMP_EQ_OQ), _mm256_cmp_ps(ev, zero, _CMP_EQ_OQ)),
        _mm256_cmp_ps(ew, zero, _CMP_EQ_OQ)));
    if (zeroLanes != 0) {
        // Exactly on an edge (or nearly): those lanes again in double, as the single test does.
        alignas(32) float e[3][8], p[6][8];
        _mm256_store_ps(e[0], eu);
        _mm256_store_ps(e[1], ev);
        _mm256_store_ps(e[2], ew);
        _mm256_store_ps(p[0], ax);
        _mm256_store_ps(p[1], ay);
        _mm256_store_ps(p[2], bx);
        _mm256_store_ps(p[3], by);
        _mm256_store_ps(p[4], cx);
        _mm256_store_ps(p[5], cy);
        for (int lane = 0; lane < 8; ++lane) {
            if ((zeroLanes & (1 << lane)) == 0) {
                continue;
            }
            const auto d = [&](int k) { return static_cast<double>(p[k][lane]); };
            e[0][lane] = static_cast<float>(d(4) * d(3) - d(5) * d(2));
            e[1][lane] = static_cast<float>(d(0) * d(5) - d(1) * d(4));
            e[2][lane] = static_cast<float>(d(2) * d(1) - d(3) * d(0));
        }
        eu = _mm256_load_ps(e[0]);
        ev = _mm256_load_ps(e[1]);
        ew = _mm256_load_ps(e[2]);
    }
    const __m256 negative = _mm256_or_ps(
        _mm256_or_ps(_mm256_cmp_ps(eu, zero, _CMP_LT_OQ), _mm256_cmp_ps(ev, zero, _CMP_LT_OQ)),
        _mm256_cmp_ps(ew, zero, _CMP_LT_OQ));
    const __m256 positive = _mm256_or_ps(
        _mm256_or_ps(_mm256_cmp_ps(eu, zero, _CMP_GT_OQ), _mm256_cmp_ps(ev, zero, _CMP_GT_OQ)),
        _mm256_cmp_ps(ew, zero, _CMP_GT_OQ));
    const __m256 inside =
        _mm256_andnot_ps(_mm256_and_ps(negative, positive), _mm256_cmp_ps(eu, eu, _CMP_EQ_OQ));
    if (_mm256_movemask_ps(inside) == 0) {
        return false;
    }
    const __m256 det = _mm256_add_ps(_mm256_add_ps(eu, ev), ew);
    const __m256 scaled = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(eu, _mm256_mul_ps(sz, az)),
                                                      _mm256_mul_ps(ev, _mm256_mul_ps(sz, bz))),
                                        _mm256_mul_ps(ew, _mm256_mul_ps(sz, cz)));
    const __m256 inverse = _mm256_div_ps(_mm256_set1_ps(1.0f), det);
    const __m256 distance = _mm256_mul_ps(scaled, inverse);
    const __m256 inRange =
        _mm256_and_ps(_mm256_cmp_ps(distance, zero, _CMP_GE_OQ),
                      _mm256_cmp_ps(distance, _mm256_set1_ps(closest), _CMP_LE_OQ));
    const auto lanes = static_cast<unsigned>(_mm256_movemask_ps(_mm256_and_ps(inside, inRange)));
    if (lanes == 0) {
        return false;
    }
    // The nearest accepted distance in every lane, then the lanes that have it.
    __m256 nearest =
        _mm256_blendv_ps(_mm256_set1_ps(mathf::Infinity), distance, _mm256_and_ps(inside, inRange));
    nearest = _mm256_min_ps(nearest, _mm256_permute_ps(nearest, _MM_SHUFFLE(2, 3, 0, 1)));
    nearest = _mm256_min_ps(nearest, _mm256_permute_ps(nearest, _MM_SHUFFLE(1, 0, 3, 2)));
    nearest = _mm256_min_ps(nearest, _mm256_permute2f128_ps(nearest, nearest, 1));
    const unsigned atNearest =
        lanes &
        static_cast<unsigned>(_mm256_movemask_ps(_mm256_cmp_ps(distance, nearest, _CMP_EQ_OQ)));
    const unsigned second = atNearest >> 4;
    const int lane = second != 0 ? 4 + std::countr_zero(second) : std::countr_zero(atNearest);
    alignas(32) float t[8], u[8], v[8], w[8];
    _mm256_store_ps(t, distance);
    _mm256_store_ps(u, _mm256_mul_ps(eu, inverse));
    _mm256_store_ps(v, _mm256_mul_ps(ev, inverse));
    _mm256_store_ps(w, _mm256_mul_ps(ew, inverse));
    best =
        LeafHit{t[lane], u[lane], v[lane], w[lane], firstSlot + static_cast<std::uint32_t>(lane)};
    return true;
}

struct Avx2Path {
    template <class Node>
    TUFT_BVH_TARGET static unsigned EnterChildren(const Node& node, const SlabRay& slab,
                                                  float closest, float entry[kNodeWidth]) {
        return EnterChildren8(node, slab, closest, entry);
    }
    template <class Pack>
    TUFT_BVH_TARGET static bool IntersectLeaf(const detail::WatertightRay& tri, const Pack* packs,
                                              std::uint32_t first, std::uint32_t count,
                                              float closest, LeafHit& best) {
        // Packs two at a time, in the 4-wide path's order: a later pair's (or the last odd
        // pack's) hit at an earlier one's distance replaces it there too.
        bool found = false;
        std::uint32_t pk = first;
        for (; pk + 1 < first + count; pk += 2) {
            if (IntersectPackPair(tri, packs[pk], packs[pk + 1], pk * bvh_detail::kPackLanes,
                                  closest, best)) {
                closest = best.distance;
                found = true;
            }
        }
        if (pk < first + count && bvh_detail::IntersectPack4(
                                      tri, packs[pk], pk * bvh_detail::kPackLanes, closest, best)) {
            found = true;
        }
        return found;
    }
};

} // namespace

TUFT_BVH_TARGET bool TriangleBvh::RaycastAvx2(const Ray& ray, float maxDistance,
                                              TriangleHit& hit) const {
    return bvh_detail::TraverseClosest<Avx2Path>(m_nodes.data(), m_packs.data(), ray, maxDistance,
                                                 hit);
}

} // namespace platform

#endif
