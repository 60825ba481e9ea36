// The shortest float text: the forms a reader sees, and a spread of bit patterns that all read
// back exactly in at most nine significant digits.
#include "platform/core/float_text.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace platform {
namespace {

// Checks the text written for a float in three ways: against fixed examples, split into sign,
// digits and exponent, and by reading it back across the whole finite range. The last test walks
// evenly spaced bit patterns with both signs, which covers tiny and huge magnitudes alike. Where
// std::to_chars for floats is available, the text must also match it character by character.
TEST(ShortestFloatText, UsesTheFewestDigitsPlainOrWithAnExponentWhicheverIsShorter) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, "0.5"},
        {0.1f, "0.1"},
        {3.25f, "3.25"},
        {100.0f, "100"},
        {16777216.0f, "16777216"},
        {1e-7f, "1e-07"},
        {1e20f, "1e+20"},
        {-0.0f, "-0"},
        {0.0001f, "1e-04"},
        {0.001f, "0.001"},
        {2147483648.0f, "2147483648"},
        {86400.0f, "86400"},
        {-1.5e-5f, "-1.5e-05"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    // The table holds both sides of the choice of form: "1e-04" is shorter than "0.0001", while
    // "0.001" and "1e-03" tie at five characters and the plain form wins.
    for (const auto& c : cases) {
        EXPECT_EQ(ShortestFloatText(c.value), c.text);
    }
}

TEST(ShortestFloatText, DigitsAndExponentOfTheScientificForm) {
    const struct {
        float value;
        bool negative;
        const char* digits;
        // The exponent belongs to the first digit, so -250 is 2.5e+2 and gives digits "25" with
        // exponent 2, without trailing zeros.
        int exponent;
    } cases[] = {{1.5e-5f, false, "15", -5}, {-250.0f, true, "25", 2}, {0.1f, false, "1", -1}};
    for (const auto& c : cases) {
        const FloatDigits d = ShortestFloatDigits(c.value);
        EXPECT_EQ(d.negative, c.negative) << c.value;
        EXPECT_EQ(d.digits, c.digits) << c.value;
        EXPECT_EQ(d.exponent, c.exponent) << c.value;
    }
}

// Where the standard library has floating-point std::to_chars (natively), the text is its text.
TEST(ShortestFloatText, EveryFloatReadsBackExactlyAsStdToCharsWritesIt) {
    const std::uint32_t finiteLimit = 0x7f800000u;
    // The limit is the bit pattern of infinity, so every pattern below it is a finite value. The
    // step of 106895 gives about 20000 magnitudes.
    for (std::uint32_t bits = 0; bits < finiteLimit; bits += finiteLimit / 20011u) {
        for (const std::uint32_t sign : {0u, 0x80000000u}) {
            const std::uint32_t pattern = bits | sign;
            float value = 0.0f;
            std::memcpy(&value, &pattern, sizeof value);
            const std::string text = ShortestFloatText(value);
            // This comparison takes 0 and -0 as equal, so the sign of zero rests on the "-0" row
            // of the first test.
            ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
            // The longest form is a sign, nine digits, a point and a four-character exponent such
            // as e-38: 1 + 9 + 1 + 4 = 15.
            ASSERT_LE(text.size(), 15u) << text;
            ASSERT_LE(ShortestFloatDigits(value).digits.size(), 9u) << text;
#if defined(__cpp_lib_to_chars)
            char expected[32];
            const auto written = std::to_chars(expected, expected + sizeof expected, value);
            ASSERT_EQ(text, std::string(expected, written.ptr));
#endif
        }
    }
}

} // namespace
} // namespace platform
