// `Graphic`: the base of the UI elements that draw (images, text labels): a tint colour, an
// optional material (none: the renderer's default UI material) and whether the element catches
// the pointer (raycast target, on by default).
//
// A graphic occupies the rectangle of the RectTransform on its node; without one it has no area
// and is never hit. Its colour's alpha takes no part in hit testing: a transparent graphic still
// catches the pointer. Relies on rect_transform.h and material.h.
#pragma once

#include "platform/core/engine_object.h"
#include "platform/math/rgba.h"
#include "platform/math/vec2.h"
#include "platform/media/material.h"
#include "platform/scene/node_script.h"

namespace platform {

class RectTransform;

class Graphic : public NodeScript {
public:
    Rgba Color() const { return m_color; }
    void SetColor(Rgba color) { m_color = color; }
    Handle<Material> GetMaterial() const { return m_material; }
    void SetMaterial(Handle<Material> material) { m_material = std::move(material); }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    RectTransform* GetRectTransform() const;
    // Whether the screen point (pixels) lies in the element's rectangle.
    bool ContainsScreenPoint(Vec2 pixels) const;

    // "color", "material", "raycastTarget".
    void VisitFields(FieldVisitor& visitor) override;

protected:
    explicit Graphic(Rgba color = Rgba::White) : m_color(color) {}

private:
    Rgba m_color;
    Handle<Material> m_material;
    bool m_raycastTarget = true;
};

} // namespace platform
