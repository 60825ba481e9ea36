// Scalar functions: half-to-even rounding, saturating int conversions, wrapping and blending.
#include "platform/math/mathf.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace platform {
namespace {

// Pins the scalar helpers with tables of hand-worked cases and single calls. The tests share no
// state and can run in any order. Exact equality is used where the result must be an exact float
// or int, and EXPECT_FLOAT_EQ, which allows four units in the last place, where wrapping or a
// constant's rounding may cost a bit. Much of the weight lies on inputs that break a simpler
// formula: ties, values at the edge of int, NaN, empty ranges and negative steps.
TEST(Mathf, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        int expected;
    };
    // Adding 0.5 and flooring would fail several rows. 0.49999997f is the float just below 0.5,
    // and its sum with 0.5 rounds up to 1. From 8388608 (2^23) upwards floats have no fraction
    // bits, so 8388609 must pass through untouched, while 8388607.5 is the last tie and goes to
    // the even 8388608.
    const Case cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {-3.5f, -4},
        {2.4999f, 2},
        {2.5001f, 3},
        {-2.5001f, -3},
        {0.49999997f, 0},
        {0.0f, 0},
        {-0.4f, 0},
        {8388607.5f, 8388608},
        {8388609.0f, 8388609},
        {1e9f, 1000000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mathf::RoundToInt(c.value), c.expected) << c.value;
        // A Round that returns -0.0f for -0.5 still passes, since the two zeros compare equal.
        EXPECT_EQ(mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
    }
}

TEST(Mathf, IntConversionsSaturateAndMapNanToZero) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(mathf::RoundToInt(3e9f), kMax);
    EXPECT_EQ(mathf::RoundToInt(-3e9f), kMin);
    // 2^31 is one more than the largest int, and casting it would be undefined behaviour. The
    // largest int has no float of its own and converts to 2^31, so a range check has to treat
    // equality as too big.
    EXPECT_EQ(mathf::RoundToInt(2147483648.0f), kMax);
    EXPECT_EQ(mathf::RoundToInt(-2147483648.0f), kMin);
    EXPECT_EQ(mathf::FloorToInt(mathf::Infinity), kMax);
    EXPECT_EQ(mathf::CeilToInt(-mathf::Infinity), kMin);
    // NaN fails both range comparisons, so it needs a branch of its own before the cast.
    EXPECT_EQ(mathf::RoundToInt(nan), 0);
    EXPECT_EQ(mathf::FloorToInt(nan), 0);
    EXPECT_EQ(mathf::CeilToInt(nan), 0);

    // Floor goes down and not towards zero: a plain cast would turn -0.5 into 0.
    EXPECT_EQ(mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(mathf::FloorToInt(2.9999f), 2);
    EXPECT_EQ(mathf::CeilToInt(2.0001f), 3);
}

TEST(Mathf, ClampsAndBlends) {
    EXPECT_EQ(mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(mathf::Clamp(7, 1, 4), 4);
    EXPECT_EQ(mathf::Clamp01(1.5f), 1.0f);

    EXPECT_EQ(mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_EQ(mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_EQ(mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_EQ(mathf::LerpUnclamped(10.0f, 20.0f, -1.0f), 0.0f);

    EXPECT_EQ(mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    // A reversed range works too: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_EQ(mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    EXPECT_EQ(mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // A range of zero width would divide 0 by 0; the answer is defined as 0.
    EXPECT_EQ(mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

TEST(Mathf, WrapsAndBounces) {
    struct Case {
        float t;
        float length;
        float repeat;
        float pingPong;
    };
    // Repeat excludes its upper end, so 2 wraps to 0, while PingPong reaches it. PingPong has a
    // period of twice the length: t = -0.5 wraps to 3.5 within 4, and 2 - |3.5 - 2| = 0.5.
    const Case cases[] = {
        {0.0f, 2.0f, 0.0f, 0.0f},  {0.5f, 2.0f, 0.5f, 0.5f}, {2.0f, 2.0f, 0.0f, 2.0f},
        {3.0f, 2.0f, 1.0f, 1.0f},  {5.0f, 2.0f, 1.0f, 1.0f}, {-1.0f, 2.0f, 1.0f, 1.0f},
        {-0.5f, 2.0f, 1.5f, 0.5f}, {4.0f, 2.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(mathf::Repeat(c.t, c.length), c.repeat) << c.t;
        EXPECT_FLOAT_EQ(mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
    }
    EXPECT_FLOAT_EQ(mathf::Repeat(-1.0f, 360.0f), 359.0f);
    EXPECT_FLOAT_EQ(mathf::Repeat(725.0f, 360.0f), 5.0f);
    EXPECT_EQ(mathf::Repeat(3.0f, 0.0f), 0.0f);
}

TEST(Mathf, DeltaAngleTakesTheShortWayRound) {
    struct Case {
        float current;
        float target;
        float expected;
    };
    // Results lie in (-180, 180], and an exact half turn comes out as +180. From 10 to 350 the
    // difference is 340, and taking off a full turn leaves -20.
    const Case cases[] = {
        {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f},  {0.0f, 180.0f, 180.0f},
        {0.0f, 540.0f, 180.0f},  {0.0f, -190.0f, 170.0f}, {720.0f, 45.0f, 45.0f},
        {90.0f, 90.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(mathf::DeltaAngle(c.current, c.target), c.expected)
            << c.current << " -> " << c.target;
    }
}

TEST(Mathf, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // A negative step moves away from the target, here from 5 to 4.
    EXPECT_EQ(mathf::MoveTowards(5.0f, 10.0f, -1.0f), 4.0f);
}

TEST(Mathf, ApproximatelyIsRelativeWithATinyAbsoluteFloor) {
    EXPECT_TRUE(mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(mathf::Approximately(1.0f, 1.00001f));
    // The tolerance grows with the operands: around a million a gap of 0.5 passes and 2 does not.
    EXPECT_TRUE(mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(mathf::Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(mathf::Approximately(0.0f, 1e-30f));
    EXPECT_FALSE(mathf::Approximately(0.1f + 0.2f, 0.31f));
}

TEST(Mathf, SignCountsZeroAsPositive) {
    EXPECT_EQ(mathf::Sign(0.0f), 1.0f);
    // -0.0f compares equal to zero, so the sign must come from a comparison and not from the sign
    // bit.
    EXPECT_EQ(mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(mathf::Sign(2.5f), 1.0f);
    EXPECT_EQ(mathf::Sign(-1e-30f), -1.0f);
}

TEST(Mathf, ConstantsAgree) {
    EXPECT_FLOAT_EQ(180.0f * mathf::Deg2Rad, mathf::Pi);
    EXPECT_FLOAT_EQ(mathf::Pi * mathf::Rad2Deg, 180.0f);
    // A normal number survives on hardware that flushes denormals to zero; the smallest denormal
    // would not.
    EXPECT_TRUE(std::isnormal(mathf::Epsilon));
    EXPECT_GT(mathf::Epsilon, 0.0f);
    EXPECT_LT(mathf::Epsilon, 1e-37f);
}

} // namespace
} // namespace platform
