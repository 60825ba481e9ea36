// `Gradient`: a colour function of a fraction t in [0, 1], given by colour keys (colour, time) and
// separate alpha keys (alpha, time).
//
// Evaluate(t) takes red, green and blue from the colour keys and alpha from the alpha keys, each
// blended linearly between the two keys around t (or, in Fixed mode, the value of the first key
// at or after t - a banded look); t outside the keys takes the nearest end key. The colour keys'
// own alpha is ignored. Keys are kept sorted by time (times clamped to [0, 1]; of equal times the
// later given stays after the earlier). Without colour keys the colour is white; without alpha
// keys alpha is 1; a new gradient is white, opaque, everywhere. Relies on the math types.
#pragma once

#include "platform/math/rgba.h"
#include "platform/serialization/type_desc.h"

#include <span>
#include <vector>

namespace platform {

class FieldVisitor;

struct GradientColorKey {
    Rgba color;
    float time = 0.0f;

    // "color", "time".
    void VisitFields(FieldVisitor& visitor);

    friend constexpr bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    // "alpha", "time".
    void VisitFields(FieldVisitor& visitor);

    friend constexpr bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

enum class GradientMode { Blend, Fixed };
std::span<const EnumName> EnumNamesOf(GradientMode);

class Gradient {
public:
    Gradient();
    Gradient(std::span<const GradientColorKey> colorKeys,
             std::span<const GradientAlphaKey> alphaKeys);

    void SetKeys(std::span<const GradientColorKey> colorKeys,
                 std::span<const GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return m_colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return m_alphaKeys; }

    GradientMode Mode() const { return m_mode; }
    void SetMode(GradientMode mode) { m_mode = mode; }

    Rgba Evaluate(float t) const;

    // "colorKeys", "alphaKeys", "mode"; keys read from stored data are sorted again afterwards.
    void VisitFields(FieldVisitor& visitor);
    void OnAfterRestore();

    friend bool operator==(const Gradient&, const Gradient&) = default;

private:
    std::vector<GradientColorKey> m_colorKeys;
    std::vector<GradientAlphaKey> m_alphaKeys;
    GradientMode m_mode = GradientMode::Blend;
};

} // namespace platform
