/*
 * Copies a pose and a shared mesh from a source node onto this one at the moment of enabling;
 * nothing follows the source afterwards, so a later move or mesh swap arrives only with the next
 * enable.
 */
#include "crafting/trim_surface.h"

#include "platform/core/errors.h"
#include "platform/physics/mesh_collider.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace crafting {

void TrimSurface::OnEnabled() {
    const platform::MeshHolder& source = *m_Source;
    auto* holder = Node().GetScript<platform::MeshHolder>();
    auto* collider = Node().GetScript<platform::MeshCollider>();
    // Checked before anything is written, so a failed enable leaves this node's pose and meshes
    // untouched.
    if (holder == nullptr || collider == nullptr) {
        throw platform::MissingReferenceError("TrimSurface: '" + Node().Path() +
                                              "' needs a MeshHolder and a MeshCollider");
    }
    Node().SetPosition(source.Node().Position());
    Node().SetRotation(source.Node().Rotation());
    holder->SetSharedMesh(source.SharedMesh());
    collider->SetSharedMesh(source.SharedMesh());
}

void TrimSurface::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "m_Source", m_Source);
}

} // namespace crafting
