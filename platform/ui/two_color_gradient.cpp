// Two-colour gradient field declarations and enum names.
#include "platform/ui/two_color_gradient.h"

#include "platform/serialization/field_visitor.h"

namespace platform {

// Supplies the direction names, numbered in the enumerators' declared order and held in static
// storage so the span outlives the call, and lists the gradient's fields.
std::span<const EnumName> EnumNamesOf(GradientDirection) {
    static constexpr EnumName names[] = {{0, "Horizontal"}, {1, "Vertical"}};
    return names;
}

void TwoColorGradient::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "color1", m_color1);
    Field(visitor, "color2", m_color2);
    Field(visitor, "direction", m_direction);
}

} // namespace platform
