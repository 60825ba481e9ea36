// `TwoColorGradient`: an effect on the graphic of its node that shades it from a first colour to
// a second one, left to right (horizontal) or bottom to top (vertical), multiplied with the
// graphic's own colour. Data for the renderer. Relies on NodeScript and the math types.
#pragma once

#include "platform/math/rgba.h"
#include "platform/scene/node_script.h"
#include "platform/serialization/type_desc.h"

#include <span>

namespace platform {

enum class GradientDirection { Horizontal, Vertical };
std::span<const EnumName> EnumNamesOf(GradientDirection);

class TwoColorGradient final : public NodeScript {
    TUFT_SCRIPT(TwoColorGradient)
public:
    Rgba Color1() const { return m_color1; }
    void SetColor1(Rgba color) { m_color1 = color; }
    Rgba Color2() const { return m_color2; }
    void SetColor2(Rgba color) { m_color2 = color; }
    GradientDirection Direction() const { return m_direction; }
    void SetDirection(GradientDirection direction) { m_direction = direction; }

    // The shade at fraction t in [0, 1] along the direction (clamped).
    Rgba ColorAt(float t) const { return Rgba::Lerp(m_color1, m_color2, t); }

    // "color1", "color2", "direction".
    void VisitFields(FieldVisitor& visitor) override;

private:
    Rgba m_color1 = Rgba::White;
    Rgba m_color2 = Rgba::Black;
    GradientDirection m_direction = GradientDirection::Horizontal;
};

} // namespace platform
