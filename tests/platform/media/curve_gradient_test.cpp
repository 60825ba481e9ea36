// Curves (keys, Hermite interpolation, clamping) and colour gradients (linear blends of colour
// and alpha keys).
#include "platform/core/errors.h"
#include "platform/media/curve.h"
#include "platform/media/gradient.h"

#include <gtest/gtest.h>
#include <limits>

namespace platform::testing {
namespace {

// Checks how keyed curves and colour gradients turn a position into a value. The curve tests read
// at the keys, between them and beyond the ends, then edit a key list whose indices shift as keys
// come and go. The gradient tests feed in separate colour and alpha lists with different spacing,
// which meet in the resulting colour. No engine is needed, so these are plain tests without a
// fixture.
TEST(Curve, ValuesAtKeysAreExactAndOutsideClamp) {
    // The tangents are deliberately uneven: a key's own value must come back exactly whatever
    // slopes meet there, and beyond the ends the value holds instead of following the slope.
    const CurveKey keys[] = {
        {0.0f, 1.0f, 0.0f, 3.0f}, {0.5f, -2.0f, 7.0f, -1.0f}, {2.0f, 4.0f, 0.5f, 0.0f}};
    const Curve curve(keys);
    EXPECT_EQ(curve.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), -2.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 4.0f);
    EXPECT_EQ(curve.Evaluate(-5.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(9.0f), 4.0f);
    // A curve without keys evaluates to zero rather than failing.
    EXPECT_EQ(Curve().Evaluate(1.0f), 0.0f);
}

TEST(Curve, InterpolatesWithHermiteSegments) {
    struct Case {
        const char* name;
        Curve curve;
        float t;
        float expected;
    };
    // For the ease over another span, 2.5 lies a quarter of the way from 2 to 4, so the result is
    // 10 + 10 * 0.15625 = 11.5625. With the infinite tangent, 0.99 still gives the left key's
    // value, 2.
    const Case cases[] = {
        {"ease midpoint is halfway", Curve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        // smoothstep: 3t^2 - 2t^3 at 0.25 = 0.15625
        {"ease quarter is smoothstep", Curve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease over another span", Curve::EaseInOut(2, 10, 4, 20), 2.5f, 11.5625f},
        {"linear stays straight", Curve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
        {"constant", Curve::Constant(0, 1, 3), 0.7f, 3.0f},
        // h10 * span * m0 with m0 = 1 on [0, 1] at 0.5: 0.125 added to the zero-tangent 0.5
        {"out tangent bends the segment", Curve(std::vector<CurveKey>{{0, 0, 0, 1}, {1, 1, 0, 0}}),
         0.5f, 0.625f},
        {"infinite tangent steps",
         Curve(std::vector<CurveKey>{{0, 2, 0, std::numeric_limits<float>::infinity()},
                                     {1, 5, 0, 0}}),
         0.99f, 2.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-6f) << c.name;
    }
}

TEST(Curve, KeysStaySortedAndUniqueInTime) {
    Curve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 5.0f), 1);
    // A second key at an occupied time is refused with -1, and the check below shows that the
    // first key keeps its value of 5.
    EXPECT_EQ(curve.AddKey(0.5f, 99.0f), -1);
    EXPECT_EQ(curve.Key(1).value, 5.0f);
    // The returned index is the position after sorting: times 0, 0.5, 1 become 0.5, 1, 2, so the
    // moved key ends up at 2 and indices held from before no longer fit.
    EXPECT_EQ(curve.MoveKey(0, {2.0f, 20.0f, 0, 0}), 2);
    EXPECT_EQ(curve.Key(0).time, 0.5f);
    EXPECT_EQ(curve.MoveKey(0, {1.0f, 0, 0, 0}), -1) << "another key holds that time";
    curve.RemoveKey(0);
    EXPECT_EQ(curve.KeyCount(), 2u);
    // Two keys remain, so index 2 is the first one past the end.
    EXPECT_THROW(curve.RemoveKey(2), IndexOutOfRangeError);
    EXPECT_THROW(static_cast<void>(curve.Key(5)), IndexOutOfRangeError);
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
    const GradientColorKey colors[] = {{Rgba::Red, 0.0f}, {Rgba::Blue, 0.5f}, {Rgba::Green, 1.0f}};
    const GradientAlphaKey alphas[] = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    Gradient g(colors, alphas);
    struct Case {
        float t;
        Rgba expected;
    };
    // At 0.25 the colour is halfway from red to blue, while alpha has gone a quarter of the way
    // from 1 to 0, giving 0.75. Positions outside 0 to 1 take the end keys.
    const Case cases[] = {
        {0.0f, {1, 0, 0, 1}},    {0.25f, {0.5f, 0, 0.5f, 0.75f}},
        {0.5f, {0, 0, 1, 0.5f}}, {0.75f, {0, 0.5f, 0.5f, 0.25f}},
        {1.0f, {0, 1, 0, 0}},    {-1.0f, {1, 0, 0, 1}},
        {2.0f, {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        const Rgba v = g.Evaluate(c.t);
        EXPECT_NEAR(v.r, c.expected.r, 1e-6f) << c.t;
        EXPECT_NEAR(v.g, c.expected.g, 1e-6f) << c.t;
        EXPECT_NEAR(v.b, c.expected.b, 1e-6f) << c.t;
        EXPECT_NEAR(v.a, c.expected.a, 1e-6f) << c.t;
    }
    g.SetMode(GradientMode::Fixed);
    // Each list looks ahead on its own: after 0.25 the next colour key is blue at 0.5, and the
    // next alpha key is 0 at 1.
    EXPECT_EQ(g.Evaluate(0.25f), Rgba(0, 0, 1, 0)) << "fixed: the next key's values";
}

TEST(Gradient, DefaultsAndUnsortedKeys) {
    EXPECT_EQ(Gradient().Evaluate(0.3f), Rgba::White);
    const GradientColorKey colors[] = {{Rgba::White, 1.0f}, {Rgba::Black, 0.0f}};
    const Gradient g(colors, {});
    EXPECT_EQ(g.ColorKeys().front().time, 0.0f);
    EXPECT_EQ(g.Evaluate(0.5f), Rgba(0.5f, 0.5f, 0.5f, 1.0f)) << "no alpha keys: opaque";
}

} // namespace
} // namespace platform::testing
