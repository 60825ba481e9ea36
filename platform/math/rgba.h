// A colour as four floats (r, g, b, a), nominally in [0, 1] but free to go outside it while
// blending or tinting.
//
// Converting to 8 bits clamps each channel to [0, 1] and rounds value * 255 to the nearest
// integer with halves going to the even neighbour (mathf::Round), the same rule as everywhere
// else in the engine. Hex text is "#RRGGBB" or "#RRGGBBAA", either case. Equality is exact.
// Relies on mathf.h.
#pragma once

#include "platform/math/math_print.h"
#include "platform/math/mathf.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend constexpr bool operator==(const Rgba8&, const Rgba8&) = default;
};

struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Rgba() = default;
    constexpr Rgba(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static const Rgba White;
    static const Rgba Black;
    static const Rgba Clear; // transparent black
    static const Rgba Red;
    static const Rgba Green;
    static const Rgba Blue;
    static const Rgba Yellow;
    static const Rgba Cyan;
    static const Rgba Magenta;
    static const Rgba Gray;

    friend constexpr Rgba operator+(Rgba x, Rgba y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Rgba operator-(Rgba x, Rgba y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Channel-wise product: tinting one colour by another.
    friend constexpr Rgba operator*(Rgba x, Rgba y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Rgba operator*(Rgba c, float s) {
        return {c.r * s, c.g * s, c.b * s, c.a * s};
    }
    friend constexpr Rgba operator*(float s, Rgba c) {
        return {c.r * s, c.g * s, c.b * s, c.a * s};
    }
    friend constexpr Rgba operator/(Rgba c, float s) {
        return {c.r / s, c.g / s, c.b / s, c.a / s};
    }
    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;

    static constexpr Rgba LerpUnclamped(Rgba x, Rgba y, float t) { return x + (y - x) * t; }
    // `t` is clamped to [0, 1].
    static constexpr Rgba Lerp(Rgba x, Rgba y, float t) {
        return LerpUnclamped(x, y, mathf::Clamp01(t));
    }

    // Each channel clamped to [0, 1], then round(value * 255) with halves to even.
    Rgba8 ToRgba8() const;
    // Each channel as value / 255.
    static constexpr Rgba FromRgba8(Rgba8 c) {
        return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
                static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f};
    }

    // Parses "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case. Anything else (no
    // '#', another length, a non-hex character, surrounding spaces) gives nullopt.
    static std::optional<Rgba> FromHex(std::string_view text);
    // "#RRGGBBAA" in upper case, through ToRgba8(); FromHex reads it back.
    std::string ToHex() const;
};

inline constexpr Rgba Rgba::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Rgba Rgba::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Rgba Rgba::Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Rgba Rgba::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Rgba Rgba::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Rgba Rgba::Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Rgba Rgba::Yellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Rgba Rgba::Cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Rgba Rgba::Magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Rgba Rgba::Gray{0.5f, 0.5f, 0.5f, 1.0f};

} // namespace platform
