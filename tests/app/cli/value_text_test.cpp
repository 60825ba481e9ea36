// Reading typed values from command-line text, and printing floats that read back exactly.
#include "app/cli/value_text.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace tuft::cli {
namespace {

// Runs tables of text through the value parsers and printers, with an empty optional standing for
// "refused". The parsers differ in strictness: one takes only whole 32-bit decimals, one any
// finite decimal even if it rounds, and one only numbers a float gives back as written. Type
// inference is checked against the same kinds of number, and falls back to a string instead of
// losing digits. The printing tests cover the other direction, including the escapes that keep a
// listing line intact.
TEST(ParseInt32, AcceptsOnlyAWholeDecimalIn32Bits) {
    const struct {
        const char* text;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {"0", 0},
        {"-12", -12},
        {"+7", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"1.0", {}},
        {"1e3", {}},
        {"0x10", {}},
        {" 12", {}},
        {"12 ", {}},
        {"", {}},
        {"+", {}},
        {"-", {}},
        {"+-1", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseInt32(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(ParseFiniteFloat, AcceptsOnlyFiniteDecimalNumbers) {
    // Too small and too large are treated differently: 1e-50 rounds to 0 and is accepted, while
    // 1e39 is past the largest float, about 3.4e38, and is refused.
    const struct {
        const char* text;
        std::optional<float> expected;
    } cases[] = {
        {"0.5", 0.5f},     {"-3.25", -3.25f}, {"1e-7", 1e-7f}, {".5", 0.5f}, {"5.", 5.0f},
        {"+2E3", 2000.0f}, {"3", 3.0f},       {"1e-50", 0.0f}, {"1e39", {}}, {"inf", {}},
        {"nan", {}},       {"0x1p3", {}},     {"1e", {}},      {".", {}},    {"-.e1", {}},
        {"1.5 ", {}},      {" 1.5", {}},      {"", {}},        {"1,5", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseFiniteFloat(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(ParseExactFloat, AcceptsOnlyNumbersThatReadBackAsWritten) {
    // "Exact" means that the shortest text of the nearest float is the same number, not that
    // binary holds it: 0.1 passes, but 0.30000001 lands on the float that prints as 0.3. A written
    // zero such as 0e7 passes, whereas 1e-50 would turn into zero and is refused.
    const struct {
        const char* text;
        std::optional<float> expected;
    } cases[] = {
        {"0.1", 0.1f},
        {"3e10", 3e10f},
        {"2147483648", 2147483648.0f},
        {"16777216", 16777216.0f},
        {"-0.0", -0.0f},
        {"0e7", 0.0f},
        {"1e-45", 1e-45f},
        {"16777217", {}},
        {"3000000001", {}},
        {"123456789012", {}},
        {"0.30000001", {}},
        {"1e-50", {}},
        {"1e-400", {}},
        {"1e39", {}},
        {"abc", {}},
    };
    for (const auto& c : cases) {
        // Floats compare with ==, under which -0.0 equals 0.0, so the "-0.0" case does not pin the
        // sign.
        EXPECT_EQ(ParseExactFloat(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(InferPrefsValue, PrefersIntThenFloatThenString) {
    using platform::PrefsValue;
    // "-0" parses as a whole number first, so it becomes the int 0 and loses its sign.
    const struct {
        const char* text;
        PrefsValue expected;
    } cases[] = {
        {"7", 7},
        {"-0", 0},
        {"2147483648", 2147483648.0f},
        {"0.5", 0.5f},
        {"abc", std::string("abc")},
        {"1e400", std::string("1e400")},
        {"3000000001", std::string("3000000001")},
        {"1e-50", std::string("1e-50")},
        {"12 ", std::string("12 ")},
        {"", std::string()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InferPrefsValue(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(FormatFloat, PrintsTheShortestTextThatReadsBack) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, "0.5"},
        {3.25f, "3.25"},
        {0.1f, "0.1"},
        {1e-7f, "1e-07"},
        {100.0f, "100"},
        {-0.0f, "-0"},
        {16777216.0f, "16777216"},
        {1e20f, "1e+20"},
        {std::numeric_limits<float>::infinity(), "inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloat(c.value), c.text);
    }
}

TEST(EscapeField, KeepsEachEntryOnOneLineOfThreeFields) {
    EXPECT_EQ(EscapeField("plain key"), "plain key");
    // The backslash is doubled too; otherwise a key holding a backslash and a `t` would print the
    // same as one holding a tab.
    EXPECT_EQ(EscapeField("a\tb\nc\rd\\e"), "a\\tb\\nc\\rd\\\\e");
}

} // namespace
} // namespace tuft::cli
