// A second Generate() rebuilds into the holder the first added instead of failing on it.
#include "crafting/mesh_generators/generate_sphere.h"

#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/mesh/mesh_holder.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <cmath>
#include <vector>

namespace crafting {

void GenerateSphere::Generate() {
    // Refusing zero and negative counts here keeps the square root below at 1 or more, so n is at
    // least 1 and theta never divides by zero. The return comes before the mesh is touched, so a
    // refused call leaves an earlier sphere as it was.
    if (numVertices <= 0) {
        platform::Log::Error("GenerateSphere: numVertices must be positive, not " +
                             std::to_string(numVertices));
        return;
    }
    platform::MeshHolder* holder = Node().GetScript<platform::MeshHolder>();
    if (holder == nullptr) {
        holder = &Node().AddScript<platform::MeshHolder>();
    }
    platform::Mesh& mesh = *holder->OwnMesh();
    mesh.Clear();

    const float pi = platform::mathf::Pi;
    // The two pi cancel, leaving the rounded square root: 25 gives n = 5 and 50 gives 7. n counts
    // the bands between rings, so there are n + 1 rings, and numVertices = 25 yields 18 vertices,
    // not 25.
    const int n =
        platform::mathf::RoundToInt(pi / (pi / std::sqrt(static_cast<float>(numVertices))));
    const int m = platform::mathf::RoundToInt(kPointsPerRing);

    std::vector<platform::Vec3> vertices;
    vertices.reserve(static_cast<std::size_t>(m * (n + 1)));
    for (int i = 0; i <= n; ++i) {
        const float theta = static_cast<float>(i) * pi / static_cast<float>(n);
        for (int j = 0; j < m; ++j) {
            // The angle depends on j alone, so every ring has its points at the same three angles
            // and the triangles run straight from ring to ring.
            const float alpha = static_cast<float>(j) * kGoldenAngle;
            vertices.push_back({radius * std::sin(theta) * std::cos(alpha), std::cos(theta),
                                radius * std::sin(theta) * std::sin(alpha)});
        }
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(6 * n * m));
    for (int j = 0; j < n; ++j) {
        for (int l = 0; l < m; ++l) {
            // The last point of a ring joins back to its first.
            const int next = l + 1 == m ? 0 : l + 1;
            // With m = 3, j = 0 and l = 2 this adds 2, 5, 0 and 0, 5, 3. At the first and last
            // rings the points coincide at a pole, so one triangle of each pair has no area.
            triangles.insert(triangles.end(), {m * j + l, m * (j + 1) + l, m * j + next,
                                               m * j + next, m * (j + 1) + l, m * (j + 1) + next});
        }
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateNormals();
}

void GenerateSphere::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "numVertices", numVertices);
    platform::Field(visitor, "radius", radius);
}

} // namespace crafting
