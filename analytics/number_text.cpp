// The general number text over the shortest digits of a float (platform/core/float_text.h).
#include "analytics/number_text.h"

#include "platform/core/float_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace analytics {

namespace {

// Plain notation down to 0.0001; below, exponent notation.
constexpr int kLowestPlainExponent = -4;
// Whole numbers stay plain up to 7 digits, or as many as the shortest digits need.
constexpr int kPlainWholeDigits = 7;

bool IsWhite(char c) {
    // std::isspace is undefined for negative values other than EOF, so a char above 127 must be
    // made unsigned first.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string GeneralNumberText(float value) {
    // NaN and the infinities have no decimal digits to lay out, so they are answered before the
    // conversion.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0.0f ? "Infinity" : "-Infinity";
    }
    const platform::FloatDigits shortest = platform::ShortestFloatDigits(value);
    const bool negative = shortest.negative;
    const std::string& digits = shortest.digits;
    const int exponent = shortest.exponent;

    std::string out = negative ? "-" : "";
    // The number has exponent + 1 whole digits. 16777216 has 8 shortest digits and exponent 7, so
    // the limit rises to 8 and it stays plain; 10000000 has the single digit 1, the limit stays 7,
    // and it becomes "1E+07".
    const int plainWholeDigits = std::max(static_cast<int>(digits.size()), kPlainWholeDigits);
    if (exponent >= kLowestPlainExponent && exponent + 1 <= plainWholeDigits) {
        if (exponent < 0) {
            // For 0.05 the digits are "5" and the exponent is -2, so one zero goes between the
            // point and the digits.
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            // 100 has digits "1" and exponent 2: three whole digits, so two zeros are added. 12.5
            // has digits "125" and exponent 1, so the point goes after the second digit.
            if (digits.size() <= whole) {
                out += digits + std::string(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole) + "." + digits.substr(whole);
            }
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
        out += "." + digits.substr(1);
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) {
        out += '0';
    }
    out += std::to_string(magnitude);
    return out;
}

// The form is checked by hand before the conversion, because strtof alone would also take "inf",
// "nan" and hexadecimal, and would stop quietly at the first bad character.
std::optional<float> ParseNumberText(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    // Digits on either side of the point count, so "5." and ".5" pass, while "", "-" and "." do
    // not.
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    // strtof needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string number(text);
    const float value = std::strtof(number.c_str(), nullptr);
    // "1e39" is well formed but overflows a float to infinity, so it is turned down here.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace analytics
