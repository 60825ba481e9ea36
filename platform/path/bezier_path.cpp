// Sampling the bezier segments at even spacing and keeping the vertex path current.
#include "platform/path/bezier_path.h"

#include "platform/log/log.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

namespace {

// Bernstein form of the cubic: at t = 0 only a keeps a weight, at t = 1 only d, so consecutive
// segments meet exactly at their shared anchor.
Vec3 Cubic(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, float t) {
    const float u = 1.0f - t;
    return a * (u * u * u) + b * (3.0f * u * u * t) + c * (3.0f * u * t * t) + d * (t * t * t);
}

} // namespace

// Caches in two stages. Changed points, closedness or spacing resample the curve into m_local; a
// changed matrix alone only carries the existing local samples into world space again. The
// returned reference is to m_path, whose contents the next rebuild replaces.
const VertexPath& BezierPath::Path() {
    const Mat4 matrix = Node().LocalToWorldMatrix();
    const bool same = m_built && m_builtPoints == m_points && m_builtClosed == m_isClosed &&
                      m_builtSpacing == m_spacing;
    if (same && matrix == m_builtMatrix) {
        return m_path;
    }
    if (!same) {
        // The inputs are recorded even when Sample() rejects them, so a bad point list logs its
        // error once rather than on each call.
        m_builtPoints = m_points;
        m_builtClosed = m_isClosed;
        m_builtSpacing = m_spacing;
        Sample(m_local);
    }
    m_built = true;
    m_builtMatrix = matrix;
    m_world.resize(m_local.size());
    for (std::size_t i = 0; i < m_local.size(); ++i) {
        m_world[i] = matrix.MultiplyPoint(m_local[i]);
    }
    m_path.SetVertices(m_world);
    return m_path;
}

void BezierPath::Sample(std::vector<Vec3>& local) {
    local.clear();
    const std::size_t count = m_points.size();
    // For example, 7 open points make (7 - 1) / 3 = 2 segments, and 6 closed points make 6 / 3 =
    // 2.
    const bool whole =
        m_isClosed ? (count >= 3 && count % 3 == 0) : (count >= 4 && (count - 1) % 3 == 0);
    if (!whole) {
        Log::Error("BezierPath on node '" + Node().Path() + "': " + std::to_string(count) +
                   " points make no whole cubic segments of a" +
                   (m_isClosed ? " closed" : "n open") + " path");
        local.push_back(Vec3::Zero);
        return;
    }
    const float spacing = std::max(m_spacing, kMinSpacing);
    const std::size_t segments = m_isClosed ? count / 3 : (count - 1) / 3;
    // The wrap matters only for a closed path's last segment: with 6 points, segment 1 reads
    // points 3, 4, 5 and then 6 % 6 = 0, the first anchor.
    auto point = [&](std::size_t i) { return m_points[i % count]; };

    local.push_back(point(0));
    // Arc length walked since the last vertex placed.
    float sinceLast = 0.0f;
    Vec3 previous = point(0);
    for (std::size_t s = 0; s < segments; ++s) {
        const Vec3 a = point(3 * s);
        const Vec3 b = point(3 * s + 1);
        const Vec3 c = point(3 * s + 2);
        const Vec3 d = point(3 * s + 3);
        // Fine steps, a quarter of the spacing or less along the control polygon (which is never
        // shorter than the curve), are straight enough to measure length and place vertices on.
        const float polygon = Vec3::Distance(a, b) + Vec3::Distance(b, c) + Vec3::Distance(c, d);
        // A polygon of length 2 at spacing 0.5 gives 16 steps; the floor of 8 keeps a short
        // segment from being measured on too few chords.
        const int steps = std::max(8, static_cast<int>(std::ceil(polygon * 4.0f / spacing)));
        for (int k = 1; k <= steps; ++k) {
            const Vec3 next = Cubic(a, b, c, d, static_cast<float>(k) / static_cast<float>(steps));
            float stepLength = Vec3::Distance(previous, next);
            Vec3 from = previous;
            // The walked length carries over from step to step and across anchors, so spacing does
            // not restart at each segment. With spacing 1, sinceLast 0.75 and a step of 0.5, a
            // vertex goes 0.25 along, halfway through the step, and the remaining 0.25 starts the
            // next count. The check for a positive length keeps the division below from dividing
            // by zero.
            while (sinceLast + stepLength >= spacing && stepLength > 0.0f) {
                const float along = spacing - sinceLast;
                const Vec3 placed = Vec3::LerpUnclamped(from, next, along / stepLength);
                local.push_back(placed);
                from = placed;
                stepLength -= along;
                sinceLast = 0.0f;
            }
            sinceLast += stepLength;
            previous = next;
        }
    }
    // The curve's own end, unless a vertex already landed on it.
    if (sinceLast > 0.0f || local.size() == 1) {
        local.push_back(previous);
    }
    if (m_isClosed) {
        // Interpolation can leave the last vertex a rounding error away from the start, and
        // VertexPath::SetVertices compares the two with == to treat the path as closed.
        local.back() = local.front();
    }
}

void BezierPath::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "points", m_points);
    Field(visitor, "isClosed", m_isClosed);
    Field(visitor, "spacing", m_spacing);
}

} // namespace platform
