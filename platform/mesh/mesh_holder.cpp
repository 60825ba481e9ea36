// The holder's shared-versus-own mesh rule: the own instance is a copy made once, on first use.
#include "platform/mesh/mesh_holder.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace platform {

void MeshHolder::SetSharedMesh(Handle<Mesh> mesh) {
    if (m_mesh == mesh) {
        return;
    }
    m_mesh = std::move(mesh);
    m_instance.Reset();
    ++m_meshVersion;
}

Handle<Mesh> MeshHolder::OwnMesh() {
    if (HasOwnMesh()) {
        return m_mesh;
    }
    AssetRegistry& assets = Node().GetEngine().Assets();
    // Made for the node, not the holder: a collider on the node may still use it.
    Mesh& instance = m_mesh ? m_mesh->CreateInstance(assets, Node())
                            : assets.CreateFor<Mesh>(Node(), Node().Name() + " (Instance)");
    m_mesh = Handle<Mesh>(&instance);
    m_instance = m_mesh;
    ++m_meshVersion;
    return m_mesh;
}

void MeshHolder::SetOwnMesh(Handle<Mesh> mesh) {
    m_mesh = mesh;
    m_instance = std::move(mesh);
    ++m_meshVersion;
}

void MeshHolder::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "sharedMesh", m_mesh);
}

} // namespace platform
