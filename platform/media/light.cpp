// Light field declarations and enum names.
#include "platform/media/light.h"

#include "platform/serialization/field_visitor.h"

namespace platform {

// Ties a light's settings to the names they are stored under. The numbers in the name table follow
// the order of the LightType enumerators, so the two must change together.
std::span<const EnumName> EnumNamesOf(LightType) {
    static constexpr EnumName names[] = {{0, "Directional"}, {1, "Point"}, {2, "Spot"}};
    return names;
}

void Light::VisitFields(FieldVisitor& visitor) {
    NodeScript::VisitFields(visitor);
    Field(visitor, "type", m_lightType);
    Field(visitor, "color", m_color);
    Field(visitor, "intensity", m_intensity);
    Field(visitor, "range", m_range);
    Field(visitor, "spotAngle", m_spotAngle);
}

} // namespace platform
