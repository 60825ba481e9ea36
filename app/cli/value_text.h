// Prefs values as command-line text: reading what the user typed, and printing what is stored.
//
// Parsing is strict: the whole text must be the number, with no spaces, and only decimal forms
// count (no hex, "inf" or "nan"), so a text that merely starts like a number stays a string.
// Floats print in the shortest form that reads back to the same single-precision float.
#pragma once

#include "platform/storage/prefs_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tuft::cli {

// A decimal integer, optionally signed, within the 32-bit range.
std::optional<std::int32_t> ParseInt32(std::string_view text);

// A decimal number (digits, an optional point and an optional exponent, optionally signed)
// that is finite as a single-precision float. Too small to represent rounds towards zero.
std::optional<float> ParseFiniteFloat(std::string_view text);

// A decimal number as ParseFiniteFloat reads it, only when the float reads back as the number
// written: "0.1" and "3e10" are, "3000000001" (3e+09), "16777217" and "1e-50" (0) are not, since
// the value stored would not be the value given.
std::optional<float> ParseExactFloat(std::string_view text);

// An int if the text is one, else a float if it is exactly one (ParseExactFloat), else the text
// itself, kept as written: a number that neither type holds exactly is never stored rounded.
platform::PrefsValue InferPrefsValue(std::string_view text);

// The shortest text that reads back to the same float (platform/core/float_text.h).
std::string FormatFloat(float value);
// `value` with exactly `decimals` digits after the point ("7.95"), for durations in reports.
std::string FormatFixed(double value, int decimals);
std::string FormatPrefsValue(const platform::PrefsValue& value);

// For one field of a tab-separated line: backslash, tab, newline and carriage return are written
// as \\, \t, \n and \r, so that every entry stays on one line with exactly three fields.
std::string EscapeField(std::string_view text);

} // namespace tuft::cli
