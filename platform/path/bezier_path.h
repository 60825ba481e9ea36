// `BezierPath`: a path object - a chain of cubic bezier segments authored in the node's local
// space - and its sampled vertex path in world space, which is what scripts query.
//
// `points` holds anchors and control points in order: anchor, control, control, anchor, control,
// control, anchor... (3k + 1 points for k segments). A closed path adds the two control points of
// a last segment back to the first anchor (3k points). The vertex path samples the curve every
// `spacing` units of length along it (the last step may be shorter, and the curve's own end is
// always a vertex), then places the samples by the node's transform.
//
// What it guarantees:
//   - Path() is always current: it is rebuilt when the points, `isClosed` or `spacing` differ
//     from those it was built from, or when the node's transform moved, and only then (a rebuild
//     costs time linear in the length of the path; a query does not);
//   - the vertices lie on the curve, at most `spacing` apart along it; a closed path's last vertex
//     is its first;
//   - a point list that makes no whole segments (fewer than 4 points open or 3 closed, or a count
//     that leaves a segment short) logs one error naming the node and the count, and the path is
//     the node's position alone; `spacing` below 0.01 counts as 0.01.
// Relies on vertex_path.h and the scene's NodeScript.
#pragma once

#include "platform/math/mat4.h"
#include "platform/math/vec3.h"
#include "platform/path/vertex_path.h"
#include "platform/scene/node_script.h"

#include <vector>

namespace platform {

class BezierPath final : public NodeScript {
    TUFT_SCRIPT(BezierPath)
public:
    static constexpr float kMinSpacing = 0.01f;

    const std::vector<Vec3>& Points() const { return m_points; }
    void SetPoints(std::vector<Vec3> points) { m_points = std::move(points); }
    bool IsClosed() const { return m_isClosed; }
    void SetClosed(bool closed) { m_isClosed = closed; }
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }

    // The sampled path in world space; see above.
    const VertexPath& Path();

    // "points", "isClosed", "spacing".
    void VisitFields(FieldVisitor& visitor) override;

private:
    void Sample(std::vector<Vec3>& local);

    std::vector<Vec3> m_points;
    bool m_isClosed = false;
    float m_spacing = 0.1f;

    // What the current vertex path was built from.
    bool m_built = false;
    std::vector<Vec3> m_builtPoints;
    bool m_builtClosed = false;
    float m_builtSpacing = 0.0f;
    Mat4 m_builtMatrix;
    std::vector<Vec3> m_local;
    std::vector<Vec3> m_world;
    VertexPath m_path;
};

} // namespace platform
