/*
 * Builds a flat sheet of quads as soon as the node is created. Generate makes a fresh mesh on each
 * call, hands it to the node's holder, then fills in the corner points with their texture
 * coordinates and tangents, and last the triangles that index them. The corners are numbered row
 * by row from the origin, and the triangle loop relies on that numbering.
 */
#include "crafting/mesh_generators/grid.h"

#include "platform/log/log.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace crafting {

void Grid::OnCreate() {
    Generate();
}

void Grid::Generate() {
    // Both sizes are divisors for the texture coordinates below, so zero must not get past this
    // point.
    if (xSize <= 0 || ySize <= 0) {
        platform::Log::Error("Grid: sizes must be positive, not " + std::to_string(xSize) + " x " +
                             std::to_string(ySize));
        return;
    }
    platform::Mesh& made = GetEngine().Assets().Create<platform::Mesh>(kMeshName);
    mesh = &made;
    platform::MeshHolder* holder = Node().GetScript<platform::MeshHolder>();
    if (holder == nullptr) {
        holder = &Node().AddScript<platform::MeshHolder>();
    }
    holder->SetOwnMesh(mesh);

    // Corners outnumber cells by one each way: 2 x 1 cells need 3 x 2 = 6 vertices.
    const auto count = static_cast<std::size_t>((xSize + 1) * (ySize + 1));
    vertices.assign(count, platform::Vec3::Zero);
    std::vector<platform::Vec2> uv(count);
    // u grows along +x over the whole sheet, so one tangent fits every vertex.
    std::vector<platform::Vec4> tangents(count, platform::Vec4{1.0f, 0.0f, 0.0f, -1.0f});
    for (int i = 0, y = 0; y <= ySize; ++y) {
        for (int x = 0; x <= xSize; ++x, ++i) {
            const auto at = static_cast<std::size_t>(i);
            vertices[at] = {static_cast<float>(x), static_cast<float>(y), 0.0f};
            uv[at] = {static_cast<float>(x) / static_cast<float>(xSize),
                      static_cast<float>(y) / static_cast<float>(ySize)};
        }
    }
    made.SetVertices(vertices);
    made.SetUv(std::move(uv));
    made.SetTangents(std::move(tangents));

    std::vector<int> triangles(static_cast<std::size_t>(xSize * ySize * 6));
    // The extra ++vi at the end of a row skips its last corner, which starts no quad: with xSize =
    // 2 the first row uses 0 and 1, and the next begins at 3.
    for (int ti = 0, vi = 0, y = 0; y < ySize; ++y, ++vi) {
        for (int x = 0; x < xSize; ++x, ti += 6, ++vi) {
            const auto t = static_cast<std::size_t>(ti);
            triangles[t] = vi;
            // The two triangles share the diagonal, so two corners are written twice. With xSize =
            // 2 the first quad becomes 0, 3, 1 and 1, 3, 4.
            triangles[t + 3] = triangles[t + 2] = vi + 1;
            triangles[t + 4] = triangles[t + 1] = vi + xSize + 1;
            triangles[t + 5] = vi + xSize + 2;
        }
    }
    made.SetTriangles(std::move(triangles));
    made.RecalculateNormals();
}

void Grid::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "xSize", xSize);
    platform::Field(visitor, "ySize", ySize);
}

} // namespace crafting
