// Parsing and printing prefs values for the command line.
#include "app/cli/value_text.h"

#include "platform/core/float_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace tuft::cli {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    return i;
}

// Walks the text once through sign, digits, point, digits and exponent, and accepts it only if the
// walk ends at the text's end. "5." and ".5" pass, since digits on either side of the point are
// enough; ".", "1e" and "5 " do not.
bool IsDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t intStart = i;
    i = SkipDigits(text, i);
    std::size_t digits = i - intStart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionStart = ++i;
        i = SkipDigits(text, i);
        digits += i - fractionStart;
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t exponentStart = i;
        i = SkipDigits(text, i);
        if (i == exponentStart) {
            return false;
        }
    }
    return i == text.size();
}

// strtof follows the C locale, which the runner never changes, so the point is always '.'.
float ReadFloat(const std::string& text, bool& overflow) {
    // strtof sets errno on a range error but never clears it, so an older value would be mistaken
    // for this call's.
    errno = 0;
    const float value = std::strtof(text.c_str(), nullptr);
    // ERANGE can also report a result too small for a float; only the infinite one counts as
    // overflow. "1e39" overflows, "1e-50" does not.
    overflow = errno == ERANGE && std::isinf(value);
    return value;
}

// Whether a decimal number's digits, before any exponent, are not all zero.
bool HasNonZeroDigit(std::string_view text) {
    for (char c : text) {
        if (c == 'e' || c == 'E') {
            break;
        }
        if (c >= '1' && c <= '9') {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    // from_chars takes a minus but not a plus.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus and be read as -5.
        if (!text.empty() && text[0] == '-') {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Stopping short of the end means trailing characters, as in "12a".
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// The shape is checked first because strtof alone would take leading spaces, hex, "inf" and "nan",
// and ignore trailing text.
std::optional<float> ParseFiniteFloat(std::string_view text) {
    if (!IsDecimalNumber(text)) {
        return std::nullopt;
    }
    bool overflow = false;
    // strtof needs a terminating NUL, which a string_view does not promise; the string copy adds
    // it.
    const float value = ReadFloat(std::string(text), overflow);
    if (overflow || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseExactFloat(std::string_view text) {
    const std::optional<float> value = ParseFiniteFloat(text);
    if (!value) {
        return std::nullopt;
    }
    // The float's own shortest text stands for it exactly; a number written with more digits than
    // a float keeps, or too small for one, reads back as another number. Compared as doubles,
    // which hold both texts' values far closer than a float's step; a nonzero number too small
    // even for a double is caught by its digits.
    const double written = std::strtod(std::string(text).c_str(), nullptr);
    const double stored = std::strtod(FormatFloat(*value).c_str(), nullptr);
    if (written != stored || (stored == 0.0 && HasNonZeroDigit(text))) {
        return std::nullopt;
    }
    return value;
}

platform::PrefsValue InferPrefsValue(std::string_view text) {
    if (std::optional<std::int32_t> i = ParseInt32(text)) {
        return *i;
    }
    if (std::optional<float> f = ParseExactFloat(text)) {
        return *f;
    }
    return std::string(text);
}

std::string FormatFloat(float value) {
    return platform::ShortestFloatText(value);
}

std::string FormatPrefsValue(const platform::PrefsValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*i);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        return FormatFloat(*f);
    }
    return std::get<std::string>(value);
}

// The backslash is escaped too, so a real tab and a typed backslash followed by "t" stay
// distinguishable.
std::string EscapeField(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string FormatFixed(double value, int decimals) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(decimals);
    text << value;
    return text.str();
}

} // namespace tuft::cli
