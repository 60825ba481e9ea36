// Sampled path queries: the segment tree, the nearest-segment search and the distance lookups.
#include "platform/path/vertex_path.h"

#include "platform/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The squared distance from `p` to the box; 0 inside it.
float SqrDistanceToBox(Vec3 p, Vec3 min, Vec3 max) {
    const float dx = std::max({min.x - p.x, 0.0f, p.x - max.x});
    const float dy = std::max({min.y - p.y, 0.0f, p.y - max.y});
    const float dz = std::max({min.z - p.z, 0.0f, p.z - max.z});
    return dx * dx + dy * dy + dz * dz;
}

VertexPathBox Union(const VertexPathBox& a, const VertexPathBox& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

// The fraction along a -> b of the point nearest `p`, and that point's squared distance.
float NearestOnSegment(Vec3 p, Vec3 a, Vec3 b, float& t) {
    const Vec3 d = b - a;
    const float len2 = d.SqrMagnitude();
    t = len2 > 0.0f ? mathf::Clamp01(Vec3::Dot(p - a, d) / len2) : 0.0f;
    return (a + d * t - p).SqrMagnitude();
}

} // namespace

void VertexPath::SetVertices(std::span<const Vec3> vertices) {
    m_points.assign(vertices.begin(), vertices.end());
    const std::size_t n = m_points.size();
    m_cumulative.assign(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) {
        m_cumulative[i] = m_cumulative[i - 1] + Vec3::Distance(m_points[i - 1], m_points[i]);
    }
    const bool closed = n > 2 && m_points.front() == m_points.back();
    m_tangents.assign(n, Vec3::Forward);
    for (std::size_t i = 0; i < n; ++i) {
        Vec3 behind = i > 0 ? m_points[i - 1] : m_points[i];
        Vec3 ahead = i + 1 < n ? m_points[i + 1] : m_points[i];
        if (closed && i == 0) {
            behind = m_points[n - 2];
        } else if (closed && i + 1 == n) {
            ahead = m_points[1];
        }
        const Vec3 tangent = ahead - behind;
        if (tangent.SqrMagnitude() > 0.0f) {
            m_tangents[i] = tangent.Normalized();
        } else if (i > 0) {
            m_tangents[i] = m_tangents[i - 1];
        }
    }
    m_tree.clear();
    if (n >= 2) {
        const auto segments = static_cast<std::uint32_t>(n - 1);
        m_tree.reserve(4 * (segments / kLeafSegments + 1));
        m_tree.emplace_back();
        Build(0, 0, segments);
    }
}

// Fills tree node `node` for segments [first, first + count): a leaf boxes its vertices, an inner
// node splits the run in two halves, appended side by side, and boxes their boxes.
void VertexPath::Build(std::uint32_t node, std::uint32_t first, std::uint32_t count) {
    m_tree[node].first = first;
    m_tree[node].count = count;
    if (count <= kLeafSegments) {
        Box box{m_points[first], m_points[first]};
        for (std::uint32_t v = first + 1; v <= first + count; ++v) {
            box = Union(box, Box{m_points[v], m_points[v]});
        }
        m_tree[node].box = box;
        return;
    }
    const auto left = static_cast<std::uint32_t>(m_tree.size());
    m_tree.emplace_back();
    m_tree.emplace_back();
    m_tree[node].left = left;
    const std::uint32_t half = count / 2;
    Build(left, first, half);
    Build(left + 1, first + half, count - half);
    m_tree[node].box = Union(m_tree[left].box, m_tree[left + 1].box);
}

VertexPath::Nearest VertexPath::FindNearest(Vec3 world) const {
    Nearest best;
    if (m_tree.empty()) {
        return best;
    }
    float bestSqr = mathf::Infinity;
    // A balanced tree over at most 2^32 segments is at most 32 levels deep, and the walk keeps
    // at most one pending sibling per level.
    std::uint32_t stack[64];
    std::size_t top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const TreeNode& node = m_tree[stack[--top]];
        // Equal distances still go in: an earlier segment at the same distance wins.
        if (SqrDistanceToBox(world, node.box.min, node.box.max) > bestSqr) {
            continue;
        }
        if (node.count <= kLeafSegments) {
            for (std::uint32_t s = node.first; s < node.first + node.count; ++s) {
                float t = 0.0f;
                const float d = NearestOnSegment(world, m_points[s], m_points[s + 1], t);
                if (d < bestSqr || (d == bestSqr && s < best.segment)) {
                    bestSqr = d;
                    best = {s, t};
                }
            }
            continue;
        }
        const TreeNode& a = m_tree[node.left];
        const TreeNode& b = m_tree[node.left + 1];
        const float da = SqrDistanceToBox(world, a.box.min, a.box.max);
        const float db = SqrDistanceToBox(world, b.box.min, b.box.max);
        // The nearer child is searched first, so it goes on the stack last.
        if (da <= db) {
            stack[top++] = node.left + 1;
            stack[top++] = node.left;
        } else {
            stack[top++] = node.left;
            stack[top++] = node.left + 1;
        }
    }
    return best;
}

Vec3 VertexPath::GetClosestPointOnPath(Vec3 world) const {
    if (m_points.size() < 2) {
        return m_points.empty() ? Vec3::Zero : m_points.front();
    }
    const Nearest n = FindNearest(world);
    return Vec3::LerpUnclamped(m_points[n.segment], m_points[n.segment + 1], n.t);
}

float VertexPath::GetClosestDistanceAlongPath(Vec3 world) const {
    if (m_points.size() < 2) {
        return 0.0f;
    }
    const Nearest n = FindNearest(world);
    return mathf::LerpUnclamped(m_cumulative[n.segment], m_cumulative[n.segment + 1], n.t);
}

float VertexPath::WrapDistance(float distance, EndOfPathInstruction end) const {
    const float length = Length();
    if (!(length > 0.0f) || std::isnan(distance)) {
        return 0.0f;
    }
    switch (end) {
    case EndOfPathInstruction::Loop:
        return mathf::Repeat(distance, length);
    case EndOfPathInstruction::Reverse:
        return mathf::PingPong(distance, length);
    case EndOfPathInstruction::Stop:
        break;
    }
    return mathf::Clamp(distance, 0.0f, length);
}

VertexPath::Nearest VertexPath::AtDistance(float distance) const {
    // The first vertex past the distance ends the segment; the last segment takes the end itself.
    const auto past = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), distance);
    std::size_t segment = past == m_cumulative.begin()
                              ? 0
                              : static_cast<std::size_t>(past - m_cumulative.begin()) - 1;
    segment = std::min(segment, m_points.size() - 2);
    const float span = m_cumulative[segment + 1] - m_cumulative[segment];
    const float t = span > 0.0f ? mathf::Clamp01((distance - m_cumulative[segment]) / span) : 0.0f;
    return {segment, t};
}

Vec3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    if (m_points.size() < 2) {
        return m_points.empty() ? Vec3::Zero : m_points.front();
    }
    const Nearest at = AtDistance(WrapDistance(distance, end));
    return Vec3::LerpUnclamped(m_points[at.segment], m_points[at.segment + 1], at.t);
}

Vec3 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    if (m_points.size() < 2) {
        return Vec3::Forward;
    }
    const Nearest at = AtDistance(WrapDistance(distance, end));
    const Vec3 blended =
        Vec3::LerpUnclamped(m_tangents[at.segment], m_tangents[at.segment + 1], at.t);
    return blended.SqrMagnitude() > 0.0f ? blended.Normalized() : m_tangents[at.segment];
}

Quat VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    return Quat::LookRotation(GetDirectionAtDistance(distance, end), Vec3::Up);
}

} // namespace platform
