/*
 * Checks the generator from fixed seeds: equal seeds replay one sequence, integer ranges leave out
 * their upper bound, and float ranges include both ends and accept them reversed.
 */
#include "platform/random/random.h"

#include <gtest/gtest.h>
#include <set>

namespace platform {
namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto va = a.NextU32();
        EXPECT_EQ(va, b.NextU32());
        // Short-circuiting stops drawing from c at the first difference, while a and b keep
        // advancing in step.
        differs = differs || va != c.NextU32();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangeExcludesUpperBoundAndReachesEveryValue) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(Random, EmptyIntegerRangeReturnsMin) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 4), 5);
    EXPECT_EQ(random.Range(0, 1), 0);
}

TEST(Random, WideIntegerRangeDoesNotOverflow) {
    Random random(3);
    for (int i = 0; i < 1000; ++i) {
        // The span is 2^32 - 1, too wide for a 32-bit signed difference of the bounds.
        const int v = random.Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatRangeIncludesBothBounds) {
    Random random(11);
    bool sawMin = false;
    bool sawMax = false;
    // The unit draw has 2^24 steps; a few times that many draws reach both ends.
    for (int i = 0; i < (1 << 26) && !(sawMin && sawMax); ++i) {
        const float v = random.Range(0.1f, 0.3f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.3f);
        // Exact equality is needed: a draw must land on the bound itself, not just near it.
        sawMin = sawMin || v == 0.1f;
        sawMax = sawMax || v == 0.3f;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
}

TEST(Random, DegenerateFloatRanges) {
    Random random(5);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    for (int i = 0; i < 100; ++i) {
        // Reversed bounds still spread over 1 to 3, whereas the integer form returns its first
        // argument.
        const float v = random.Range(3.0f, 1.0f);
        EXPECT_GE(v, 1.0f);
        EXPECT_LE(v, 3.0f);
    }
}

} // namespace
} // namespace platform
