// `VertexPath`: a path sampled into vertices - a polyline in world space with its length along
// the way - and the queries the movement scripts make of it: the closest point and the closest
// distance along the path to a world point, and the point, direction and rotation at a distance
// along the path.
//
// What it guarantees:
//   - the path runs through its vertices in order, straight between them; a closed path's last
//     vertex repeats its first, so the path returns where it started;
//   - a distance along the path is measured from the first vertex; at a distance outside
//     [0, Length()] the end-of-path rule applies: Loop wraps it round (Length() + 1 reads as 1),
//     Reverse goes back and forth (Length() + 1 reads as Length() - 1), Stop holds at the ends;
//   - the closest point is the exact nearest point of the polyline (on a vertex or between two);
//     of several equally near, the one earliest along the path. The closest distance is that
//     point's distance along the path;
//   - the direction at a distance is the unit tangent, blended between the vertices' tangents
//     (each vertex's tangent runs from its neighbour behind to its neighbour ahead), so it turns
//     smoothly round corners; the rotation there looks along it with the world's up as up (a
//     road's frame: no roll, undefined for a path running straight up or down);
//   - a path of one vertex is that point (length 0, direction forward); an empty path is the
//     origin.
//
// Design: the closest-point query walks a tree of bounding boxes over runs of consecutive
// segments (a path's neighbours along it are neighbours in space, so runs make tight boxes) and
// skips every box farther than the best segment found so far; the nearer child is searched first.
// A query therefore costs about the logarithm of the vertex count for a path that does not fold
// back onto itself many times, against a walk over every segment. Building is linear. The tree
// and the vertices are rebuilt together when the path is given new vertices; there is nothing to
// refit. Relies on the engine math only.
#pragma once

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

enum class EndOfPathInstruction { Loop, Reverse, Stop };

// An axis-aligned box of the path's segment tree.
struct VertexPathBox {
    Vec3 min;
    Vec3 max;
};

class VertexPath {
public:
    VertexPath() = default;
    // The vertices in order, in world space. A closed path's last vertex should repeat its first
    // (the sampler does that).
    explicit VertexPath(std::span<const Vec3> vertices) { SetVertices(vertices); }

    void SetVertices(std::span<const Vec3> vertices);

    std::size_t NumPoints() const { return m_points.size(); }
    std::span<const Vec3> Points() const { return m_points; }
    // The distance along the path of each vertex; the first is 0, the last Length().
    std::span<const float> CumulativeLengths() const { return m_cumulative; }
    float Length() const { return m_cumulative.empty() ? 0.0f : m_cumulative.back(); }

    Vec3 GetClosestPointOnPath(Vec3 world) const;
    float GetClosestDistanceAlongPath(Vec3 world) const;

    Vec3 GetPointAtDistance(float distance,
                            EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vec3 GetDirectionAtDistance(float distance,
                                EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Quat GetRotationAtDistance(float distance,
                               EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    // The distance brought into [0, Length()] by the rule.
    float WrapDistance(float distance, EndOfPathInstruction end) const;

private:
    // The nearest segment and the fraction along it.
    struct Nearest {
        std::size_t segment = 0;
        float t = 0.0f;
    };
    using Box = VertexPathBox;
    // A tree node covering segments [first, first + count); children at `left` and left + 1,
    // none (a leaf) when count <= kLeafSegments.
    struct TreeNode {
        Box box;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        std::uint32_t left = 0;
    };
    static constexpr std::uint32_t kLeafSegments = 4;

    Nearest FindNearest(Vec3 world) const;
    void Build(std::uint32_t node, std::uint32_t first, std::uint32_t count);
    // The segment index and fraction at a distance already inside [0, Length()].
    Nearest AtDistance(float distance) const;

    std::vector<Vec3> m_points;
    std::vector<Vec3> m_tangents;
    std::vector<float> m_cumulative;
    std::vector<TreeNode> m_tree;
};

} // namespace platform
