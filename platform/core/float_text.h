// The shortest decimal text of a single-precision float that reads back to the same float:
// "0.1" for 0.1f, not "0.100000001". Every writer of floats (saves, the JSON form, timelines, the
// SDK lines, the runner's output) goes through here, so one value is written alike everywhere,
// natively and in the browser (whose standard library lacks floating-point std::to_chars).
// Relies on the C library's printf and strtof in the "C" locale, which the game never changes.
#pragma once

#include <string>

namespace platform {

// The fewest significant digits, 1 to 9 (nine always suffice), written plain or with an exponent,
// whichever is shorter (plain on a tie): "100", "0.1", "2147483648", "1e-07", "1e+20". This is
// the text std::to_chars gives where the standard library has it. Not-a-number and the
// infinities print as "nan", "inf" and "-inf"; callers that need another spelling check first.
std::string ShortestFloatText(float value);

// The same digits in scientific form, without the printf spelling: the sign, the significant
// digits and the decimal exponent of the first digit (1.5e-05 -> negative false, "15", -5).
// For finite values only.
struct FloatDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};
FloatDigits ShortestFloatDigits(float value);

} // namespace platform
