// `Renderer`: the base of the components that draw something at their node (mesh renderers,
// sprite renderers), holding what the drawing code reads: the materials, the enabled flag and
// the world-space box for culling.
//
// Materials come in slots (one per sub-mesh; most renderers have one). Each slot holds a shared
// material - a change to it shows on every renderer using it - until the slot's own instance is
// asked for: OwnMaterial() copies the shared material into a new asset named
// "<name> (Instance)" and the slot holds that from then on, so changes show on this renderer
// only. Asking again returns the same instance until another material is set. A slot with no
// material has no instance to make: OwnMaterial() is none then.
//
// Enabled is the component's own flag (NodeScript::SetEnabled); a renderer is drawn while it is
// active and enabled. The world bounds are the local bounds carried through the node's world
// matrix: the box of the 8 transformed corners. Relies on material.h, bounds.h and NodeScript.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/media/material.h"
#include "platform/mesh/bounds.h"
#include "platform/scene/node_script.h"

#include <cstddef>
#include <vector>

namespace platform {

class Renderer : public NodeScript {
public:
    // Slot 0; none when the renderer has no slots.
    Handle<Material> SharedMaterial() const;
    // Sets slot 0 (adding it when there is none).
    void SetSharedMaterial(Handle<Material> material);
    const std::vector<Handle<Material>>& SharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<Handle<Material>> materials);

    // Slot 0's own instance (see above).
    Handle<Material> OwnMaterial() { return OwnMaterialAt(0); }
    // Every slot's own instance, made where missing.
    std::vector<Handle<Material>> OwnMaterials();
    Handle<Material> OwnMaterialAt(std::size_t slot);
    // Whether slot 0 holds this renderer's own instance.
    bool HasOwnMaterial() const { return HasOwnMaterialAt(0); }
    bool HasOwnMaterialAt(std::size_t slot) const;

    bool IsVisible() const { return IsActiveAndEnabled(); }

    // Draw order among renderers that sort (sprites): higher draws later, over lower.
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // The box of what is drawn, in the node's local space; a point at the origin for nothing.
    virtual Bounds LocalBounds() const = 0;
    Bounds WorldBounds() const;

    // "sharedMaterials", "sortingOrder".
    void VisitFields(FieldVisitor& visitor) override;

private:
    std::vector<Handle<Material>> m_materials;
    std::vector<Handle<Material>> m_instances; // parallel to m_materials
    int m_sortingOrder = 0;
};

} // namespace platform
