// A graphic's area is its node's rectangle transform.
#include "platform/ui/graphic.h"

#include "platform/scene/scene_node.h"
#include "platform/serialization/field_visitor.h"
#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform* Graphic::GetRectTransform() const {
    // Looked up on each call rather than cached, so the answer follows the scripts the node has
    // now.
    return Node().GetScript<RectTransform>();
}

bool Graphic::ContainsScreenPoint(Vec2 pixels) const {
    const RectTransform* rect = GetRectTransform();
    // The null test must come first. The raycast target flag is not consulted here; a caller that
    // cares has to check it.
    return rect != nullptr && rect->ScreenRect().Contains(pixels);
}

void Graphic::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "color", m_color);
    Field(visitor, "material", m_material);
    Field(visitor, "raycastTarget", m_raycastTarget);
}

} // namespace platform
