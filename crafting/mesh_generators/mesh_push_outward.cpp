/*
 * Inflates a node's mesh, or shrinks it when the distance is negative. OnCreate looks up the mesh
 * and the collider once, and Push works on those two handles, so it needs OnCreate to have run.
 */
#include "crafting/mesh_generators/mesh_push_outward.h"

#include "platform/mesh/mesh_holder.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

#include <vector>

namespace crafting {

void MeshPushOutward::OnCreate() {
    platform::MeshHolder* holder = Node().GetScript<platform::MeshHolder>();
    if (holder == nullptr) {
        holder = &Node().AddScript<platform::MeshHolder>();
    }
    mesh = holder->OwnMesh();
    collider = Node().GetScript<platform::MeshCollider>();
}

void MeshPushOutward::Push() {
    platform::Mesh& target = *mesh;
    // The pushing is done on a copy, which goes back into the mesh in one piece.
    std::vector<platform::Vec3> vertices = target.Vertices();
    const std::vector<platform::Vec3>& normals = target.Normals();
    // A mesh without normals has nothing to push along.
    if (normals.size() == vertices.size()) {
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            vertices[i] = vertices[i] + normals[i] * pushDistance;
        }
    }
    target.SetVertices(std::move(vertices));
    // The next push follows these new normals, so repeated pushes need not move a vertex along one
    // straight line.
    target.RecalculateNormals();
    target.RecalculateBounds();
    collider->SetSharedMesh(mesh);
}

void MeshPushOutward::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "pushDistance", pushDistance);
}

} // namespace crafting
