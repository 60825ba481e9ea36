// The tool holder's declared fields.
#include "crafting/tool.h"

#include "platform/serialization/field_visitor.h"

namespace crafting {

// The base class's fields go through first. tweener is left out because it is run-time only, while
// m_Speed is visited without the Transient mark that the needle gives its field of that name.
void Tool::VisitFields(platform::FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    using platform::Field;
    Field(visitor, "m_DeformationLayer", m_DeformationLayer);
    Field(visitor, "m_ToolObject", m_ToolObject);
    Field(visitor, "m_StartSpeed", m_StartSpeed);
    Field(visitor, "m_Speed", m_Speed);
    Field(visitor, "m_MaxSpeed", m_MaxSpeed);
    Field(visitor, "m_IncreaseValue", m_IncreaseValue);
    Field(visitor, "moveValue", moveValue);
}

} // namespace crafting
