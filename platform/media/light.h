// `Light`: a light source at its node - its kind, colour, intensity, reach and cone - as data the
// renderer reads. A directional light shines along the node's forward axis from infinitely far
// away (range unused); a point light shines all round up to its range; a spot light along the
// forward axis within a cone of SpotAngle degrees (full angle) up to its range. Negative
// intensity, range or angle are taken as 0, an angle above 179 as 179. Relies on NodeScript.
#pragma once

#include "platform/math/rgba.h"
#include "platform/scene/node_script.h"
#include "platform/serialization/type_desc.h"

#include <span>

namespace platform {

enum class LightType { Directional, Point, Spot };
std::span<const EnumName> EnumNamesOf(LightType);

class Light final : public NodeScript {
    TUFT_SCRIPT(Light)
public:
    LightType Type() const { return m_lightType; }
    void SetType(LightType type) { m_lightType = type; }
    Rgba Color() const { return m_color; }
    void SetColor(Rgba color) { m_color = color; }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity > 0.0f ? intensity : 0.0f; }
    float Range() const { return m_range; }
    void SetRange(float range) { m_range = range > 0.0f ? range : 0.0f; }
    float SpotAngle() const { return m_spotAngle; }
    void SetSpotAngle(float degrees) {
        m_spotAngle = degrees > 0.0f ? (degrees < 179.0f ? degrees : 179.0f) : 0.0f;
    }

    // "type", "color", "intensity", "range", "spotAngle".
    void VisitFields(FieldVisitor& visitor) override;

private:
    LightType m_lightType = LightType::Point;
    Rgba m_color = Rgba::White;
    float m_intensity = 1.0f;
    float m_range = 10.0f;
    float m_spotAngle = 30.0f;
};

} // namespace platform
