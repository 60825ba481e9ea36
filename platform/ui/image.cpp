// Image field declarations and enum names.
#include "platform/ui/image.h"

#include "platform/serialization/field_visitor.h"

namespace platform {

std::span<const EnumName> EnumNamesOf(ImageType) {
    // The numbers must follow the declaration order of ImageType, which has no explicit values.
    // The array is static because the returned span only points at it.
    static constexpr EnumName names[] = {{0, "Simple"}, {1, "Sliced"}, {2, "Tiled"}, {3, "Filled"}};
    return names;
}

// The parameter is unnamed because only its type matters: it selects the overload. These numbers
// likewise mirror FillMethod's order, so Radial360 is 4.
std::span<const EnumName> EnumNamesOf(FillMethod) {
    static constexpr EnumName names[] = {
        {0, "Horizontal"}, {1, "Vertical"}, {2, "Radial90"}, {3, "Radial180"}, {4, "Radial360"}};
    return names;
}

void Image::VisitFields(FieldVisitor& visitor) {
    Graphic::VisitFields(visitor);
    Field(visitor, "sprite", m_sprite);
    Field(visitor, "type", m_imageType);
    Field(visitor, "fillMethod", m_fillMethod);
    Field(visitor, "fillAmount", m_fillAmount);
    Field(visitor, "fillOrigin", m_fillOrigin);
    Field(visitor, "fillClockwise", m_fillClockwise);
    Field(visitor, "preserveAspect", m_preserveAspect);
}

} // namespace platform
