// Two vertices per path vertex, across the road, and two triangles per segment, facing up.
#include "movement/demo/path_road_mesh.h"

#include "platform/core/errors.h"
#include "platform/math/vec2.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/path/bezier_path.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <vector>

namespace movement {

// Builds the ribbon in one pass: path point i yields vertices 2i and 2i + 1, and every point after
// the first also closes a segment with the pair before it.
void PathRoadMesh::OnBeforeFirstFrame() {
    auto* bezier = Node().GetScript<platform::BezierPath>();
    auto* holder = Node().GetScript<platform::MeshHolder>();
    if (bezier == nullptr || holder == nullptr) {
        throw platform::MissingReferenceError(
            "PathRoadMesh needs a BezierPath and a MeshHolder on its node");
    }
    const platform::VertexPath& path = bezier->Path();
    const std::span<const platform::Vec3> points = path.Points();
    const std::span<const float> along = path.CumulativeLengths();
    std::vector<platform::Vec3> vertices;
    std::vector<platform::Vec3> normals;
    std::vector<platform::Vec2> uv;
    std::vector<int> triangles;
    vertices.reserve(points.size() * 2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const platform::Vec3 ahead =
            path.GetDirectionAtDistance(along[i], platform::EndOfPathInstruction::Stop);
        // For ahead (0, 0, 1) the cross product is (1, 0, 0), so side points right of travel. On a
        // slope the raw product is shorter than 1; normalizing first keeps the road's width
        // constant.
        const platform::Vec3 side =
            platform::Vec3::Cross(platform::Vec3::Up, ahead).Normalized() * halfWidth;
        // The offsets are made in the path's space and then converted, since the mesh is stored in
        // the node's local space. Left is pushed before right, an order the triangle indices rely
        // on.
        vertices.push_back(Node().InverseTransformPoint(points[i] - side));
        vertices.push_back(Node().InverseTransformPoint(points[i] + side));
        normals.push_back(Node().InverseTransformDirection(platform::Vec3::Up));
        normals.push_back(normals.back());
        // v grows with distance rather than point index, so unevenly spaced points don't stretch
        // the texture: at 8 units, uvPerUnit 0.25 gives v = 2.
        uv.emplace_back(0.0f, along[i] * uvPerUnit);
        uv.emplace_back(1.0f, along[i] * uvPerUnit);
        if (i > 0) {
            // l0 is the left vertex of the previous pair. For i = 1 the triangles are 0, 2, 1 and
            // 1, 2, 3, both clockwise seen from above.
            const int l0 = static_cast<int>(2 * (i - 1));
            triangles.insert(triangles.end(), {l0, l0 + 2, l0 + 1, l0 + 1, l0 + 2, l0 + 3});
        }
    }
    platform::Mesh& mesh = *holder->OwnMesh();
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    mesh.SetNormals(std::move(normals));
    mesh.SetUv(std::move(uv));
    // Done after the vertices are set, because the bounds are computed from them.
    mesh.RecalculateBounds();
}

void PathRoadMesh::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "halfWidth", halfWidth);
    platform::Field(visitor, "uvPerUnit", uvPerUnit);
}

} // namespace movement
