// The float texts a custom event carries, and which design-event texts count as numbers.
#include "analytics/number_text.h"

#include <gtest/gtest.h>
#include <limits>

namespace analytics {
namespace {

// Two tables hold the number texts at their edges: the first turns floats into text, the second
// reads text as a float or as none.
TEST(GeneralNumberText, ShortestDigitsInPlainOrExponentNotation) {
    // Size alone does not choose the notation: 1e7 needs one digit and takes an exponent, while
    // the larger 16777216 needs all eight and stays plain. Among small values, 0.0001 is plain and
    // 0.00001 is not.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {2.5f, "2.5"},
        {100.0f, "100"},
        {0.1f, "0.1"},
        {-3.0f, "-3"},
        {-0.0f, "-0"},
        {123456.7f, "123456.7"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {16777216.0f, "16777216"},
        {0.00001f, "1E-05"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {1.5e-7f, "1.5E-07"},
        {1.25e14f, "1.25E+14"},
        {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GeneralNumberText(c.value), c.text) << c.text;
    }
}

// The whole text has to be one number. Spaces around it pass, but a space inside, a trailing
// letter or an exponent without digits gives none. So does 1e39, beyond a float's largest value of
// about 3.4e38, rather than infinity.
TEST(ParseNumberText, DecimalFormsOnly) {
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"2.5", 2.5f},          {" -4 ", -4.0f},       {"+.5", 0.5f},
        {"3.", 3.0f},           {"1e3", 1000.0f},      {"1E-2", 0.01f},
        {"", std::nullopt},     {".", std::nullopt},   {"abc", std::nullopt},
        {"2.5x", std::nullopt}, {"1e", std::nullopt},  {"0x10", std::nullopt},
        {"inf", std::nullopt},  {"nan", std::nullopt}, {"1e39", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseNumberText(c.text), c.value) << '"' << c.text << '"';
    }
}

} // namespace
} // namespace analytics
