// Ray casts through the triangle hierarchy on the portable 128-bit path (SSE2, wasm SIMD or plain
// floats), and the choice of path for this machine.
#define TUFT_BVH_TARGET
#include "platform/physics/triangle_bvh_traverse.h"

#include "platform/physics/triangle_bvh.h"

namespace platform {

namespace {

// The policy TraverseClosest is instantiated with: a node's eight places take two passes of four,
// and a leaf's packs are tested one by one.
struct PortablePath {
    template <class Node>
    static unsigned EnterChildren(const Node& node, const bvh_detail::SlabRay& slab, float closest,
                                  float entry[bvh_detail::kNodeWidth]) {
        return bvh_detail::EnterChildren4<bvh_detail::kNodeWidth>(node, slab, closest, entry);
    }
    template <class Pack>
    static bool IntersectLeaf(const detail::WatertightRay& tri, const Pack* packs,
                              std::uint32_t first, std::uint32_t count, float closest,
                              bvh_detail::LeafHit& best) {
        return bvh_detail::IntersectLeaf4(tri, packs, first, count, closest, best);
    }
};

// False wherever the AVX2 functions are not built, so a true result means both that they exist and
// that this processor runs them.
bool HasAvx2() {
#if TUFT_BVH_HAS_AVX2
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

} // namespace

// Automatic counts as available too, since it resolves to a path this machine has.
bool TriangleBvh::PathAvailable(RaycastPath path) {
    return path != RaycastPath::Avx2 || HasAvx2();
}

TriangleBvh::RaycastPath TriangleBvh::AutomaticPath() {
    // Asked once: the processor does not change under a running program.
    static const RaycastPath path = HasAvx2() ? RaycastPath::Avx2 : RaycastPath::Portable;
    return path;
}

bool TriangleBvh::Raycast(const Ray& ray, float maxDistance, TriangleHit& hit) const {
    return Raycast(ray, maxDistance, hit, AutomaticPath());
}

bool TriangleBvh::Raycast(const Ray& ray, float maxDistance, TriangleHit& hit,
                          RaycastPath path) const {
    // The traversal reads node 0 at once, so an empty hierarchy must stop here. The negated
    // comparison also rejects a NaN distance, while zero passes. A miss leaves `hit` untouched.
    if (m_nodes.empty() || !(maxDistance >= 0.0f)) {
        return false;
    }
    if (path == RaycastPath::Automatic) {
        path = AutomaticPath();
    }
#if TUFT_BVH_HAS_AVX2
    // A caller may name Avx2 on a processor without it; the cast then falls through to the
    // portable path, which finds the same hit.
    if (path == RaycastPath::Avx2 && HasAvx2()) {
        return RaycastAvx2(ray, maxDistance, hit);
    }
#endif
    return RaycastPortable(ray, maxDistance, hit);
}

bool TriangleBvh::RaycastPortable(const Ray& ray, float maxDistance, TriangleHit& hit) const {
    // The traversal decodes with bvh_detail's constants, so the class's own must agree or
    // references would be misread: 0x80000029 is a leaf of two packs starting at pack 5.
    static_assert(kWidth == bvh_detail::kNodeWidth && kPackSize == bvh_detail::kPackLanes &&
                  kLeafBit == bvh_detail::kLeafBit);
    return bvh_detail::TraverseClosest<PortablePath>(m_nodes.data(), m_packs.data(), ray,
                                                     maxDistance, hit);
}

} // namespace platform
