// The nesting scan every JSON reader runs first: what counts as nesting and where it stops.
#include "platform/core/json_nesting.h"

#include <gtest/gtest.h>
#include <string>

namespace platform {
namespace {

std::string Nested(std::size_t depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonNesting, TextDeeperThanTheLimitIsRefusedAtTheFirstBracketPastIt) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {Nested(4, '[', ']'), ""},
        {Nested(5, '[', ']'), "arrays and objects nested more than 4 deep, at byte 5"},
        {R"({"a":{"b":[[{}]]}})", "arrays and objects nested more than 4 deep, at byte 13"},
        // Brackets inside strings, escaped quotes included, are text.
        {R"(["[[[[[[", "\"[[[[[[[", {"k]]]": "{{{{{"}])", ""},
        // Closing brackets without openers never lower the count below zero.
        {"]]]]]]" + Nested(5, '{', '}'), "arrays and objects nested more than 4 deep, at byte 11"},
        // Siblings do not add up.
        {"[" + Nested(3, '[', ']') + Nested(3, '[', ']') + "]", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonNestingError(c.text, 4), c.error) << c.text;
    }
}

TEST(JsonNesting, TheDefaultLimitRefusesAHundredThousandDeep) {
    EXPECT_EQ(JsonNestingError(Nested(kMaxJsonNesting, '[', ']')), "");
    EXPECT_NE(JsonNestingError(Nested(100000, '[', ']')), "");
}

} // namespace
} // namespace platform
