// What building and traversing the triangle hierarchy share: the node and leaf layout, the depth
// bound, the conservative slab rounding, the padded box, the row minimum and maximum, and whether
// the AVX2 path is built. Internal to triangle_bvh_build.cpp and the traversal
// (triangle_bvh_traverse.h). Relies on mathf.h and SSE2 where present.
#pragma once

#include "platform/math/mathf.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Whether the AVX2 ray-cast path is built: x86 with a compiler that compiles single functions for
// another instruction set. The browser build has its own 128-bit path.
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__)) &&     \
    !defined(__EMSCRIPTEN__)
#define TUFT_BVH_HAS_AVX2 1
#else
#define TUFT_BVH_HAS_AVX2 0
#endif

namespace platform::bvh_detail {

// Past this depth, splits halve the triangle count, which bounds the depth (and the traversal
// stack) whatever the distribution: below 64 + 28 levels.
inline constexpr int kMaxHeuristicDepth = 64;
inline constexpr int kMaxDepth = 96;
// The node and leaf layout the builder writes and the traversal reads (see triangle_bvh.h):
// places per node, triangles per pack, and the bit that marks a place's reference as a leaf.
inline constexpr int kNodeWidth = 8;
inline constexpr std::uint32_t kPackLanes = 4;
inline constexpr std::uint32_t kLeafBit = 0x80000000u;
// 1 + 2 γ(3) with γ(n) = n ε / (1 - n ε): the rounding a slab distance can carry.
inline constexpr float kExitScale = 1.0f + 2.0f * (3.0f * 0x1p-24f) / (1.0f - 3.0f * 0x1p-24f);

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

} // namespace platform::bvh_detail
