// One disc a frame under the held tool.
#include "crafting/tool_trail.h"

#include "platform/scene/engine.h"
#include "platform/serialization/field_visitor.h"

namespace crafting {

void ToolTrail::OnLateFrame() {
    TrimMask* mask = m_Mask.Get();
    const platform::SceneNode* tool = m_Tool.Get();
    // The mask's texture is tested as well as the handles, because Paint dereferences it unchecked
    // and it is not there until the mask has been enabled. A tool hidden through a parent paints
    // nothing either.
    if (mask == nullptr || !mask->Mask() || tool == nullptr || !tool->ActiveInHierarchy() ||
        !GetEngine().InputNow().PointerHeld()) {
        return;
    }
    // Only x and z of the position matter to Paint, so the tool's height has no effect.
    mask->Paint(tool->Position(), radius);
}

void ToolTrail::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    platform::Field(visitor, "m_Mask", m_Mask);
    platform::Field(visitor, "m_Tool", m_Tool);
    platform::Field(visitor, "radius", radius);
}

} // namespace crafting
