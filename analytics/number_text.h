// Numbers as the reports carry them: a float's general decimal text, and the parse that decides
// whether a design event's text value is a number.
//
// The general text has the shortest digits that read back to the same float. It is plain from
// 0.0001 up to whole numbers of 7 digits (or of as many digits as the shortest form has, so
// 16777216 stays plain), and in exponent notation outside: "1E-05", "1E+07", "1.5E+20".
// Relies on the C library's conversions only (no locale other than "C" is ever set).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace analytics {

// "2.5", "100", "0.1", "1E-05", "1E+07", "-0", "NaN", "Infinity", "-Infinity".
std::string GeneralNumberText(float value);

// A decimal number, optionally signed, with an optional point and exponent, and optional white
// space around it, that is finite as a float. Anything else (including "inf" and "nan") is none.
std::optional<float> ParseNumberText(std::string_view text);

} // namespace analytics
