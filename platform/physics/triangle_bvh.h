// `TriangleBvh`: a bounding-volume hierarchy over a triangle list, answering closest-hit ray casts
// with the watertight triangle test. It is what a mesh collider queries.
//
// Built as a binary tree with a binned surface-area heuristic, then collapsed into a flat array of
// 8-wide nodes: a ray cast is bound by memory latency and branch misses, and a wide node shortens
// the chain of dependent loads to a few levels. Leaves hold up to kMaxLeafTriangles triangles in
// packs of four, whose corners are copied into leaf order and tested four at a time (SSE2 or wasm
// SIMD where the target has it, the same arithmetic lane by lane elsewhere), or a whole leaf of
// two packs and a whole node at once on processors with AVX2, chosen at run time. When only the
// vertices moved, Refit recomputes every box bottom-up over the same tree, which is far cheaper
// than a build (the tree slowly loses quality under large deformations; rebuild then).
//
// Everything is in the caller's space (a mesh's local space); distances are ray parameters.
// Relies on the engine math, ray.h and triangle_hit.h.
#pragma once

#include "platform/math/vec3.h"
#include "platform/physics/ray.h"
#include "platform/physics/triangle_hit.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class TriangleBvh {
public:
    static constexpr int kMaxLeafTriangles = 8;

    // Why `triangles` (index triples) cannot be built over `vertexCount` vertices: a count that is
    // not a multiple of 3, or an index outside [0, vertexCount). Empty when it can.
    static std::string CheckTriangles(std::size_t vertexCount, std::span<const int> triangles);

    // Builds over the corners `positions` and the index triples `triangles`, replacing what was
    // built before. Throws IndexOutOfRangeError (with CheckTriangles' text) for a bad list.
    void Build(std::span<const Vec3> positions, std::span<const int> triangles);

    // Recomputes the boxes for moved `positions` of the triangles the tree was built over. Throws
    // IndexOutOfRangeError when the triangle list is not the one built over (other length) or
    // names a vertex outside `positions`.
    void Refit(std::span<const Vec3> positions, std::span<const int> triangles);

    void Clear();

    // The instruction sets a ray cast can run on. Every path finds the same hit for the same ray
    // (the same operations in the same order, only more lanes at a time); they differ in speed.
    enum class RaycastPath {
        // The fastest path this machine has, chosen once when first asked.
        Automatic,
        // 128-bit: SSE2 on x86, wasm SIMD in the browser build, plain floats elsewhere. Runs on
        // every machine the engine builds for.
        Portable,
        // 8-wide node and leaf tests on x86 processors with AVX2.
        Avx2,
    };
    // Whether `path` can run on this machine (Automatic and Portable always can).
    static bool PathAvailable(RaycastPath path);
    // The path Automatic stands for here.
    static RaycastPath AutomaticPath();

    // The closest triangle `ray` meets at a parameter in [0, maxDistance]; writes `hit` only then.
    // A zero or non-finite direction never hits. Runs on the automatic path.
    bool Raycast(const Ray& ray, float maxDistance, TriangleHit& hit) const;
    // The same on a chosen path (one this machine lacks runs the portable path instead), for
    // comparing paths on the same rays.
    bool Raycast(const Ray& ray, float maxDistance, TriangleHit& hit, RaycastPath path) const;

    bool Empty() const { return m_nodes.empty(); }
    std::size_t TriangleCount() const { return m_triangleCount; }
    std::size_t NodeCount() const { return m_nodes.size(); }
    // The box around every triangle; zero when empty.
    Vec3 BoundsMin() const { return m_boundsMin; }
    Vec3 BoundsMax() const { return m_boundsMax; }

private:
    // kWidth children side by side, their boxes as rows (min x, max x, min y, max y, min z,
    // max z), so one node is tested against a ray in one pass of 4-wide steps.
    static constexpr int kWidth = 8;
    struct alignas(64) Node {
        float box[6][kWidth];
        // Per child: the index of an inner node, a leaf (kLeafBit | first pack << 3 | packs - 1),
        // or kNoChild for an unused place (whose box is empty and never entered).
        std::uint32_t child[kWidth];
        std::uint32_t unused[kWidth];
    };
    static_assert(sizeof(Node) == 32 * kWidth, "a node is a whole number of cache lines");
    static constexpr std::uint32_t kLeafBit = 0x80000000u;
    static constexpr std::uint32_t kNoChild = 0xffffffffu;

    // Four triangles' corners side by side (rows a.x, a.y, a.z, b.x, ... c.z), tested in one
    // 4-wide pass, and their numbers: right after the last row, so a hit's number is on a cache
    // line the test has just read. Lanes a leaf does not fill hold NaN corners, which no ray hits.
    static constexpr int kPackSize = 4;
    struct alignas(16) Pack {
        float corner[9][kPackSize];
        std::uint32_t triangle[kPackSize];
    };
    static constexpr std::uint32_t kNoTriangle = 0xffffffffu;

    bool RaycastPortable(const Ray& ray, float maxDistance, TriangleHit& hit) const;
    bool RaycastAvx2(const Ray& ray, float maxDistance, TriangleHit& hit) const;

    struct BinaryNode;
    // The wide nodes over a binary tree; leaves get their packs here.
    void Collapse(const std::vector<BinaryNode>& binary);
    std::uint32_t MakeLeaf(const BinaryNode& leaf);

    void GatherCorners(std::span<const Vec3> positions, std::span<const int> triangles);
    void RefitBoxes();
    void UpdateBounds();

    std::vector<Node> m_nodes;
    std::vector<Pack> m_packs;
    // The triangle number of each pack lane (kNoTriangle for an unused one), which gathering
    // the corners copies into the packs.
    std::vector<std::uint32_t> m_slots;
    // Each pack's box (min x, y, z, max x, y, z), made while gathering corners, kept for refits.
    std::vector<std::array<float, 6>> m_packBoxes;
    // Triangles in leaf order, while building.
    std::vector<std::uint32_t> m_order;
    std::size_t m_triangleCount = 0;
    Vec3 m_boundsMin;
    Vec3 m_boundsMax;
};

} // namespace platform
