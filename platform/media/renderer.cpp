// Material slots with copy-on-first-use instances, and world bounds.
#include "platform/media/renderer.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"

namespace platform {

// Once OwnMaterialAt(0) has made an instance, this returns that instance, because it replaces the
// shared material in the slot.
Handle<Material> Renderer::SharedMaterial() const {
    return m_materials.empty() ? Handle<Material>() : m_materials.front();
}

void Renderer::SetSharedMaterial(Handle<Material> material) {
    if (m_materials.empty()) {
        m_materials.emplace_back();
    }
    m_materials[0] = std::move(material);
    // The slots may have been written by a loader: keep the instance list in step.
    m_instances.resize(m_materials.size());
    // Forgets the old instance, so the next OwnMaterialAt(0) copies the new material.
    m_instances[0].Reset();
}

void Renderer::SetSharedMaterials(std::vector<Handle<Material>> materials) {
    m_materials = std::move(materials);
    m_instances.assign(m_materials.size(), Handle<Material>());
}

bool Renderer::HasOwnMaterialAt(std::size_t slot) const {
    // A slot is owned when both lists hold the same material. The size test on m_instances matters
    // because VisitFields can fill m_materials alone, and the non-empty test because two empty
    // handles must not count as an instance.
    return slot < m_materials.size() && slot < m_instances.size() && m_materials[slot] &&
           m_materials[slot] == m_instances[slot];
}

Handle<Material> Renderer::OwnMaterialAt(std::size_t slot) {
    if (slot >= m_materials.size() || !m_materials[slot]) {
        return {};
    }
    if (!HasOwnMaterialAt(slot)) {
        // Brings the list to the slot count before it is indexed below; existing instances keep
        // their places.
        m_instances.resize(m_materials.size());
        Material& instance = m_materials[slot]->CreateInstance(Node().GetEngine().Assets(), Node());
        m_materials[slot] = Handle<Material>(&instance);
        m_instances[slot] = m_materials[slot];
    }
    return m_materials[slot];
}

std::vector<Handle<Material>> Renderer::OwnMaterials() {
    std::vector<Handle<Material>> own;
    own.reserve(m_materials.size());
    for (std::size_t i = 0; i < m_materials.size(); ++i) {
        // Empty slots add an empty handle, so positions in the result match slot numbers.
        own.push_back(OwnMaterialAt(i));
    }
    return own;
}

Bounds Renderer::WorldBounds() const {
    return LocalBounds().Transformed(Node().LocalToWorldMatrix());
}

void Renderer::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    // Only the materials are visited. m_instances may differ in length afterwards, which the slot
    // methods allow for.
    Field(visitor, "sharedMaterials", m_materials);
    Field(visitor, "sortingOrder", m_sortingOrder);
}

} // namespace platform
