/*
 * Finds the fewest significant digits that read back to a float by printing it with one digit more
 * each time, then lays them out as text. ShortestFloatText has ShortestFloatDigits split the
 * printed form into sign, digits and exponent, builds a scientific and a plain spelling from
 * these, and returns the shorter. Both spellings stay unsigned until that last step.
 */
#include "platform/core/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

constexpr int kMaxFloatDigits = 9;

// "d.ddde+XX" with the fewest digits that read back to `value`.
void ShortestScientific(float value, char (&text)[32]) {
    for (int digits = 1; digits <= kMaxFloatDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            return;
        }
    }
}

} // namespace

std::string ShortestFloatText(float value) {
    // Not-a-number and the infinities must leave before the digits are taken: their printed text
    // has no exponent part to split at.
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0.0f ? "inf" : "-inf";
    }
    const FloatDigits d = ShortestFloatDigits(value);
    const int count = static_cast<int>(d.digits.size());

    std::string scientific = d.digits.substr(0, 1);
    if (count > 1) {
        scientific += "." + d.digits.substr(1);
    }
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    scientific += d.exponent < 0 ? "e-" : "e+";
    scientific += (magnitude < 10 ? "0" : "") + std::to_string(magnitude);

    std::string plain;
    if (d.exponent >= count - 1) {
        // The digits end at or above the units: the float is a whole number (below 2^23 a float
        // with a fraction needs more digits than its exponent), written out exactly.
        char whole[64];
        // Padding the digits with zeros would not be exact: 2147483648 has the shortest digits
        // 21474836, which would give 2147483600.
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
        plain = whole;
    } else if (d.exponent >= 0) {
        const auto units = static_cast<std::size_t>(d.exponent) + 1;
        plain = d.digits.substr(0, units) + "." + d.digits.substr(units);
    } else {
        // Digits 15 with exponent -5 get four zeros, giving 0.000015.
        plain = "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    // 10000 ties with 1e+04 and stays plain, while 100000 loses to 1e+05.
    return (d.negative ? "-" : "") + (plain.size() <= scientific.size() ? plain : scientific);
}

FloatDigits ShortestFloatDigits(float value) {
    char text[32];
    ShortestScientific(value, text);
    const std::string scientific(text);
    FloatDigits result;
    result.negative = scientific.front() == '-';
    const std::size_t e = scientific.find('e');
    for (std::size_t i = result.negative ? 1 : 0; i < e; ++i) {
        if (scientific[i] != '.') {
            result.digits += scientific[i];
        }
    }
    result.exponent = std::atoi(scientific.c_str() + e + 1);
    return result;
}

} // namespace platform
