// Text label field declarations and enum names.
#include "platform/ui/text_label.h"

#include "platform/serialization/field_visitor.h"

namespace platform {

// Supplies the alignment name table, whose numbers follow the enumerators' declared order and
// whose static storage keeps the returned span valid, and lists the label's own fields after those
// of its Graphic base.
std::span<const EnumName> EnumNamesOf(TextAlignment) {
    static constexpr EnumName names[] = {
        {0, "UpperLeft"},  {1, "UpperCenter"},  {2, "UpperRight"},
        {3, "MiddleLeft"}, {4, "MiddleCenter"}, {5, "MiddleRight"},
        {6, "LowerLeft"},  {7, "LowerCenter"},  {8, "LowerRight"},
    };
    return names;
}

void TextLabel::VisitFields(FieldVisitor& visitor) {
    Graphic::VisitFields(visitor);
    Field(visitor, "text", m_text);
    Field(visitor, "fontSize", m_fontSize);
    Field(visitor, "alignment", m_alignment);
}

} // namespace platform
