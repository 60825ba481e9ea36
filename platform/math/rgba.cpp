// Colour conversions to and from 8-bit channels and hex text.
#include "platform/math/rgba.h"

#include <array>

namespace platform {

namespace {

std::uint8_t ToByte(float channel) {
    // Clamping comes before the scaling so the rounded value stays within 0 to 255 and the
    // narrowing cast cannot wrap; 0.5 gives 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(mathf::RoundToInt(mathf::Clamp01(channel) * 255.0f));
}

// The value of one hex digit, or -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

Rgba8 Rgba::ToRgba8() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

std::optional<Rgba> Rgba::FromHex(std::string_view text) {
    // The length is tested first, so text[0] is not read from an empty view.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 255 and keeps that value when the text has only six digits.
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    // Length 7 gives 3 pairs and length 9 gives 4, so the index stays inside channels.
    const std::size_t count = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return FromRgba8({channels[0], channels[1], channels[2], channels[3]});
}

std::string Rgba::ToHex() const {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    const Rgba8 bytes = ToRgba8();
    std::string text = "#";
    text.reserve(9);
    for (const std::uint8_t byte : {bytes.r, bytes.g, bytes.b, bytes.a}) {
        // High nibble first, the order FromHex reads: 128 becomes "80".
        text.push_back(kDigits[byte >> 4U]);
        text.push_back(kDigits[byte & 0x0FU]);
    }
    return text;
}

} // namespace platform
