// The relaxation visits, for each vertex, only the triangles that hold it, in the order of the
// triangle array: the same sums as scanning every triangle per vertex, in time linear in the mesh
// instead of quadratic.
#include "crafting/mesh_generators/convert_to_sphere.h"

#include "platform/mesh/mesh_holder.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <vector>

namespace crafting {

using platform::Vec3;

// A node without a holder is given one, so the mesh handle is set before SpherifyMesh dereferences
// it.
void ConvertToSphere::OnCreate() {
    platform::MeshHolder* holder = Node().GetScript<platform::MeshHolder>();
    if (holder == nullptr) {
        holder = &Node().AddScript<platform::MeshHolder>();
    }
    mesh = holder->OwnMesh();
    SpherifyMesh();
}

void ConvertToSphere::SpherifyMesh() {
    platform::Mesh& target = *mesh;
    // All rounds work on this copy, and the mesh is written once at the end.
    std::vector<Vec3> v = target.Vertices();
    const std::vector<int>& triangles = target.Triangles();
    const std::size_t vertexCount = v.size();
    const std::size_t triangleCount = triangles.size() / 3;

    // Each vertex's triangles, as a compressed list: triangle t once per distinct vertex of it.
    std::vector<std::size_t> first(vertexCount + 1, 0);
    // A triangle that repeats a corner, such as (5, 5, 7), is visited once for 5 and once for 7,
    // so its normal is not counted twice for vertex 5.
    const auto distinctCorners = [&](std::size_t t, auto&& visit) {
        const int a = triangles[3 * t];
        const int b = triangles[3 * t + 1];
        const int c = triangles[3 * t + 2];
        visit(a);
        if (b != a) {
            visit(b);
        }
        if (c != a && c != b) {
            visit(c);
        }
    };
    // Counts are stored one slot ahead, so that the running sum turns them into start positions.
    // Counts of 2, 1 and 3 are held as 0, 2, 1, 3 and become 0, 2, 3, 6: vertex 1 owns the single
    // entry at adjacent[2].
    for (std::size_t t = 0; t < triangleCount; ++t) {
        distinctCorners(t, [&](int corner) { ++first[static_cast<std::size_t>(corner) + 1]; });
    }
    for (std::size_t i = 0; i < vertexCount; ++i) {
        first[i + 1] += first[i];
    }
    std::vector<std::size_t> adjacent(first[vertexCount]);
    // A separate write position per vertex, because first must keep the starts for the relaxation.
    // Filling by rising t keeps each vertex's triangles in array order.
    std::vector<std::size_t> filled(first.begin(), first.end() - 1);
    for (std::size_t t = 0; t < triangleCount; ++t) {
        distinctCorners(
            t, [&](int corner) { adjacent[filled[static_cast<std::size_t>(corner)]++] = t; });
    }

    for (int iteration = 0; iteration < iterations; ++iteration) {
        for (Vec3& vertex : v) {
            vertex = vertex.Normalized() * radius;
        }
        for (std::size_t j = 0; j < vertexCount; ++j) {
            Vec3 sum = Vec3::Zero;
            int count = 0;
            for (std::size_t k = first[j]; k < first[j + 1]; ++k) {
                const std::size_t t = adjacent[k];
                const Vec3 a = v[static_cast<std::size_t>(triangles[3 * t])];
                const Vec3 b = v[static_cast<std::size_t>(triangles[3 * t + 1])];
                const Vec3 c = v[static_cast<std::size_t>(triangles[3 * t + 2])];
                // Normalizing gives each triangle the same weight whatever its area.
                sum = sum + Vec3::Cross(b - a, c - a).Normalized();
                ++count;
            }
            // The mean is not normalized again: two normals at right angles average to a length of
            // about 0.71, which puts the target inside the sphere. A vertex without triangles aims
            // at its own direction, so it stays where the projection placed it.
            const Vec3 targetPoint =
                count > 0 ? sum / static_cast<float>(count) : v[j].Normalized();
            v[j] = v[j] + (targetPoint * radius - v[j]) * 0.5f;
        }
    }
    // Normals and bounds are derived from the stored positions, so the write comes first.
    target.SetVertices(std::move(v));
    target.RecalculateNormals();
    target.RecalculateBounds();
}

void ConvertToSphere::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "radius", radius);
    platform::Field(visitor, "iterations", iterations);
}

} // namespace crafting
