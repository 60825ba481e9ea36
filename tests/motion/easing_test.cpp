// The easing curves against worked values, and the ends every curve must meet.
#include "motion/easing.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using VexmorLibrary::Core::EasingTools::Easing;
using Curve = float (*)(float);

// Checks the easing functions through plain function pointers, so that one loop can run the same
// assertions over many curves. One table pairs curves with names and feeds the test of the two
// ends, 0 and 1. A second table, local to its test, pairs a curve with an input, an expected
// result and a tolerance. The last test feeds in NaN and a value above 1 to show that the curves
// let them through as NaN. Both loops carry on after a failed row and trace the row's name or
// input.
struct NamedCurve {
    const char* name;
    Curve curve;
};

// Linear plus ten families with an in, an out and an in-out form each: 1 + 10 · 3 = 31 rows. The
// test of the ends sees nothing but this table, so a curve left out of it is not checked there.
const NamedCurve kCurves[] = {
    {"EaseLinear", &Easing::EaseLinear},           {"EaseInSine", &Easing::EaseInSine},
    {"EaseOutSine", &Easing::EaseOutSine},         {"EaseInOutSine", &Easing::EaseInOutSine},
    {"EaseInQuad", &Easing::EaseInQuad},           {"EaseOutQuad", &Easing::EaseOutQuad},
    {"EaseInOutQuad", &Easing::EaseInOutQuad},     {"EaseInCubic", &Easing::EaseInCubic},
    {"EaseOutCubic", &Easing::EaseOutCubic},       {"EaseInOutCubic", &Easing::EaseInOutCubic},
    {"EaseInQuart", &Easing::EaseInQuart},         {"EaseOutQuart", &Easing::EaseOutQuart},
    {"EaseInOutQuart", &Easing::EaseInOutQuart},   {"EaseInQuint", &Easing::EaseInQuint},
    {"EaseOutQuint", &Easing::EaseOutQuint},       {"EaseInOutQuint", &Easing::EaseInOutQuint},
    {"EaseInExpo", &Easing::EaseInExpo},           {"EaseOutExpo", &Easing::EaseOutExpo},
    {"EaseInOutExpo", &Easing::EaseInOutExpo},     {"EaseInCirc", &Easing::EaseInCirc},
    {"EaseOutCirc", &Easing::EaseOutCirc},         {"EaseInOutCirc", &Easing::EaseInOutCirc},
    {"EaseInBack", &Easing::EaseInBack},           {"EaseOutBack", &Easing::EaseOutBack},
    {"EaseInOutBack", &Easing::EaseInOutBack},     {"EaseInElastic", &Easing::EaseInElastic},
    {"EaseOutElastic", &Easing::EaseOutElastic},   {"EaseInOutElastic", &Easing::EaseInOutElastic},
    {"EaseInBounce", &Easing::EaseInBounce},       {"EaseOutBounce", &Easing::EaseOutBounce},
    {"EaseInOutBounce", &Easing::EaseInOutBounce},
};

// The tolerance leaves room for rounding in the curves built on sines, roots and powers. The
// worked values further down hold some of these ends to exact equality.
TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // A count kept by hand: a new row must raise it, and a lost row fails here. ASSERT leaves the
    // test at once, unlike the EXPECTs in the loop.
    ASSERT_EQ(std::size(kCurves), 31u);
    for (const NamedCurve& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve(0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(c.curve(1.0f), 1.0f, 1e-6f);
    }
}

// Rows are filled by position, so the order of these fields is the order in the table. x and
// expected are both floats and would swap without a compile error.
struct Point {
    Curve curve;
    float x;
    float expected;
    // 0: the value must be exact.
    float tolerance;
};

// Rows are chosen to land in different branches. Out-bounce at 0.2, 0.5, 0.8 and 1 meets its four
// parabolas: 7.5625 · 0.2² = 0.3025 in the first, 0.75 + 7.5625 · (0.5 − 1.5/2.75)² = 0.765625 in
// the second. In-bounce mirrors it, so 0.8 gives 1 − 0.3025. In-expo at 0 must be an exact 0,
// where 2^(10x − 10) alone would leave about 0.00098.
TEST(Easing, CurvesGiveTheirWorkedValues) {
    const Point points[] = {
        {&Easing::EaseOutBounce, 0.2f, 0.3025f, 1e-6f},
        {&Easing::EaseOutBounce, 0.5f, 0.765625f, 1e-6f},
        {&Easing::EaseOutBounce, 1.0f, 1.0f, 1e-6f},
        {&Easing::EaseOutBounce, 0.8f, 0.94f, 1e-6f},
        {&Easing::EaseInBounce, 0.8f, 1.0f - 0.3025f, 1e-6f},
        {&Easing::EaseInOutBounce, 0.25f, (1.0f - 0.765625f) / 2.0f, 1e-6f},
        {&Easing::EaseInBack, 0.5f, -0.0876975f, 1e-6f},
        {&Easing::EaseOutBack, 0.5f, 1.0876975f, 1e-6f},
        {&Easing::EaseInOutBack, 0.25f, 0.25f * (3.5949095f * 0.5f - 2.5949095f) / 2.0f, 1e-6f},
        {&Easing::EaseInOutBack, 0.75f, 1.0f - 0.25f * (3.5949095f * 0.5f - 2.5949095f) / 2.0f,
         1e-6f},
        {&Easing::EaseInExpo, 0.0f, 0.0f, 0.0f},
        {&Easing::EaseInExpo, 0.5f, 0.03125f, 1e-7f},
        {&Easing::EaseOutExpo, 1.0f, 1.0f, 0.0f},
        {&Easing::EaseOutExpo, 0.5f, 0.96875f, 1e-6f},
        {&Easing::EaseInOutExpo, 0.0f, 0.0f, 0.0f},
        {&Easing::EaseInOutExpo, 1.0f, 1.0f, 0.0f},
        {&Easing::EaseInOutExpo, 0.25f, 0.015625f, 1e-7f},
        {&Easing::EaseInElastic, 0.0f, 0.0f, 0.0f},
        {&Easing::EaseInElastic, 1.0f, 1.0f, 0.0f},
        {&Easing::EaseOutElastic, 0.0f, 0.0f, 0.0f},
        {&Easing::EaseOutElastic, 1.0f, 1.0f, 0.0f},
        {&Easing::EaseInOutElastic, 0.0f, 0.0f, 0.0f},
        {&Easing::EaseInOutElastic, 1.0f, 1.0f, 0.0f},
        {&Easing::EaseInOutElastic, 0.5f, 0.5f, 1e-6f},
        {&Easing::EaseInSine, 0.5f, 1.0f - std::sqrt(0.5f), 1e-6f},
        {&Easing::EaseOutSine, 0.5f, std::sqrt(0.5f), 1e-6f},
        {&Easing::EaseInOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f, 1e-6f},
        {&Easing::EaseInOutQuad, 0.25f, 0.125f, 0.0f},
        {&Easing::EaseInOutQuad, 0.75f, 0.875f, 0.0f},
        {&Easing::EaseInOutCubic, 0.25f, 0.0625f, 0.0f},
        {&Easing::EaseInOutQuart, 0.75f, 0.96875f, 0.0f},
        {&Easing::EaseInOutQuint, 0.25f, 0.015625f, 0.0f},
        {&Easing::EaseOutQuint, 0.5f, 0.96875f, 0.0f},
        {&Easing::EaseInCirc, 0.6f, 0.2f, 1e-6f},
        {&Easing::EaseOutCirc, 0.4f, 0.8f, 1e-6f},
        {&Easing::EaseInOutCirc, 0.3f, 0.1f, 1e-6f},
        // Outside [0, 1] each curve is its formula continued, clamped nowhere.
        {&Easing::EaseLinear, 1.5f, 1.5f, 0.0f},
        {&Easing::EaseInQuad, -0.5f, 0.25f, 0.0f},
        {&Easing::EaseOutQuad, 1.25f, 0.9375f, 0.0f},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.x);
        // Equality is for results that are exact in binary, such as 2 · 0.25² = 0.125, and for
        // ends a curve must return without rounding.
        if (p.tolerance == 0.0f) {
            EXPECT_EQ(p.curve(p.x), p.expected);
        } else {
            EXPECT_NEAR(p.curve(p.x), p.expected, p.tolerance);
        }
    }
}

// Each ordered comparison with NaN is false, so a check such as x < 0.5 falls through to the other
// side, and the arithmetic there keeps the NaN.
TEST(Easing, NotANumberTakesTheSecondBranchAndCircHasNoValueAboveOne) {
    const float nan = std::nanf("");
    // The second branch of the in-out curves and the last parabola of the bounce all carry NaN
    // through; nothing turns it into a number.
    EXPECT_TRUE(std::isnan(Easing::EaseInOutQuad(nan)));
    EXPECT_TRUE(std::isnan(Easing::EaseOutBounce(nan)));
    // The root is taken of 1 − 1.1² = −0.21, so a motion whose progress can step past 1 has to
    // cope with NaN from this curve.
    EXPECT_TRUE(std::isnan(Easing::EaseInCirc(1.1f)));
}

} // namespace
