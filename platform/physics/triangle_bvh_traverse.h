// The closest-hit traversal of the triangle hierarchy, written once for every instruction set a
// ray cast can run on. Internal to triangle_bvh_traverse.cpp (128-bit SSE2, wasm SIMD through the
// SSE2 header, or plain floats) and triangle_bvh_traverse_avx2.cpp (8 lanes at a time).
//
// Define TUFT_BVH_TARGET (a function attribute, or nothing) before including it: every function
// here carries it and has internal linkage, so each file gets its own copy for its instruction set
// and none of them can be merged with another file's at link time.
//
// The traversal visits the nearer child first and skips every box that starts beyond the closest
// hit so far. Box tests stay conservative where the watertight triangle test needs them to: a ray
// lying exactly in a box face (a zero direction component, which gives 0 × ∞ = NaN) counts as
// inside that slab, and each exit distance is enlarged by a few units of rounding, so a triangle
// met exactly on a box boundary is never culled by the box around it.
//
// Every path finds the same hit: a wider path does the same operations in the same order on more
// lanes, and picks among equal distances the lane the 4-wide path would have kept. Relies on the
// watertight test (watertight_triangle.h) and the hierarchy's shared constants.
#pragma once

#if !defined(TUFT_BVH_TARGET)
#error "define TUFT_BVH_TARGET before including triangle_bvh_traverse.h"
#endif

#include "platform/math/mathf.h"
#include "platform/physics/ray.h"
#include "platform/physics/ray_triangle.h"
#include "platform/physics/triangle_bvh_shared.h"
#include "platform/physics/triangle_hit.h"
#include "platform/physics/watertight_triangle.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::bvh_detail {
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
// distances, four places at a time. A NaN slab distance (a ray lying in a box face) leaves the
// bound as it was: that slab does not limit the ray.
template <int Width, class WideNode>
TUFT_BVH_TARGET inline unsigned EnterChildren4(const WideNode& n, const SlabRay& r, float closest,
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

// A hit among a leaf's triangles: its distance, corner weights and slot (pack × 4 + lane).
struct LeafHit {
    float distance;
    float u, v, w;
    std::uint32_t slot;
};

// The closest hit among a pack's four triangles, if no farther than `closest`: the watertight
// test of watertight_triangle.h, four lanes at a time, with the same operations in the same order
// so every lane computes exactly what the single-triangle test would. Among equal distances the
// lowest lane is kept.
template <class PackT>
TUFT_BVH_TARGET inline bool IntersectPack4(const detail::WatertightRay& r, const PackT& pack,
                                           std::uint32_t firstSlot, float closest, LeafHit& best) {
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
    // Most packs are missed by the edge tests alone: no lane is worth a division then.
    const __m128 inside = _mm_andnot_ps(_mm_and_ps(negative, positive), _mm_cmpeq_ps(eu, eu));
    if (_mm_movemask_ps(inside) == 0) {
        return false;
    }
    const __m128 det = _mm_add_ps(_mm_add_ps(eu, ev), ew);
    const __m128 scaled = _mm_add_ps(
        _mm_add_ps(_mm_mul_ps(eu, _mm_mul_ps(sz, az)), _mm_mul_ps(ev, _mm_mul_ps(sz, bz))),
        _mm_mul_ps(ew, _mm_mul_ps(sz, cz)));
    const __m128 inverse = _mm_div_ps(_mm_set1_ps(1.0f), det);
    const __m128 distance = _mm_mul_ps(scaled, inverse);
    const __m128 inRange =
        _mm_and_ps(_mm_cmpge_ps(distance, zero), _mm_cmple_ps(distance, _mm_set1_ps(closest)));
    int lanes = _mm_movemask_ps(_mm_and_ps(inside, inRange));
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
    best =
        LeafHit{t[lane], u[lane], v[lane], w[lane], firstSlot + static_cast<std::uint32_t>(lane)};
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
        if (detail::IntersectWatertight(r, a, b, c, closest, t, u, v, w) &&
            (!found || t < best.distance)) {
            best = LeafHit{t, u, v, w, firstSlot + static_cast<std::uint32_t>(lane)};
            found = true;
        }
    }
    return found;
#endif
}

// A leaf's packs one after another: a later pack's hit at the distance of an earlier one
// replaces it, the rule wider paths follow too.
template <class PackT>
TUFT_BVH_TARGET inline bool IntersectLeaf4(const detail::WatertightRay& r, const PackT* packs,
                                           std::uint32_t first, std::uint32_t count, float closest,
                                           LeafHit& best) {
    bool found = false;
    for (std::uint32_t pk = first; pk < first + count; ++pk) {
        if (IntersectPack4(r, packs[pk], pk * kPackLanes, closest, best)) {
            closest = best.distance;
            found = true;
        }
    }
    return found;
}

TUFT_BVH_TARGET inline std::uint64_t SortKey(float entry, std::uint32_t ref) {
    std::uint32_t bits;
    std::memcpy(&bits, &entry, sizeof bits);
    return (std::uint64_t{bits} << 32) | ref;
}

TUFT_BVH_TARGET inline void Order(std::uint64_t& a, std::uint64_t& b) {
    const std::uint64_t lo = a < b ? a : b;
    b = a < b ? b : a;
    a = lo;
}

// Sorts `count` (at least 1) keys, pushes all but the nearest onto the stack farthest first, so
// they come back nearest first, and returns the nearest place's reference.
template <int Width>
TUFT_BVH_TARGET inline std::uint32_t DeferAllButNearest(std::uint64_t (&keys)[Width], int count,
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

// The closest hit of `ray` within [0, maxDistance]. `Path` supplies
//   static unsigned EnterChildren(const Node&, const SlabRay&, float closest, float entry[kWidth])
//   static bool IntersectLeaf(const WatertightRay&, const Pack*, first, count, closest, LeafHit&)
template <class Path, class Node, class Pack>
TUFT_BVH_TARGET inline bool TraverseClosest(const Node* nodes, const Pack* packs, const Ray& ray,
                                            float maxDistance, TriangleHit& hit) {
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
    LeafHit best{};
    bool found = false;

    // Deferred places as sort keys. Each wide level defers all its places but one.
    std::uint64_t stack[(kNodeWidth - 1) * kMaxDepth];
    int top = 0;

    std::uint32_t current = 0;
    for (;;) {
        if ((current & kLeafBit) == 0) {
            const Node& node = nodes[current];
            float entry[kNodeWidth];
            unsigned mask = Path::EnterChildren(node, slab, closest, entry);
            if (mask != 0) {
                const int first = std::countr_zero(mask);
                mask &= mask - 1;
                if (mask == 0) {
                    // One place entered (the most common case): nothing to order or defer.
                    current = node.child[first];
                    continue;
                }
                // The entered places as sort keys: entry distances are never negative, and the
                // bits of non-negative floats order like the floats, so (entry bits, reference)
                // sorts nearest first with integer minimum and maximum, without branches.
                std::uint64_t keys[kNodeWidth];
                keys[0] = SortKey(entry[first], node.child[first]);
                int count = 1;
                do {
                    const int k = std::countr_zero(mask);
                    mask &= mask - 1;
                    keys[count++] = SortKey(entry[k], node.child[k]);
                } while (mask != 0);
                current = DeferAllButNearest(keys, count, stack, top);
                continue;
            }
        } else {
            const std::uint32_t first = (current & ~kLeafBit) >> 3;
            const std::uint32_t count = (current & 7u) + 1;
            if (Path::IntersectLeaf(tri, packs, first, count, closest, best)) {
                closest = best.distance;
                found = true;
            }
        }
        // Next: the last deferred place that still starts before the closest hit. Distances are
        // never negative (nor NaN), so comparing keys as integers compares their entry distances.
        const std::uint64_t limit = SortKey(closest, 0xffffffffu);
        bool next = false;
        while (top > 0) {
            const std::uint64_t key = stack[--top];
            if (key <= limit) {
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
    const Pack& pack = packs[best.slot / kPackLanes];
    const std::uint32_t lane = best.slot % kPackLanes;
    const auto corner = [&](int k) {
        return Vec3(pack.corner[3 * k][lane], pack.corner[3 * k + 1][lane],
                    pack.corner[3 * k + 2][lane]);
    };
    hit.distance = closest;
    hit.triangle = static_cast<int>(pack.triangle[lane]);
    hit.barycentric = Vec3(best.u, best.v, best.w);
    hit.normal = TriangleNormal(corner(0), corner(1), corner(2));
    return true;
}

} // namespace
} // namespace platform::bvh_detail
