// The easing curves and the punch and shake shapes, apart from any node.
#include "platform/tween/tween_ease.h"
#include "platform/tween/tween_motions.h"

#include <cmath>
#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// Samples the pure shape functions behind tweens at chosen points of normalised time, with no
// engine or node involved. EvaluateEase and PunchFactor are called directly and judged by their
// values, peaks and bounds. A ShakePath is an object that is asked for one offset after another in
// rising time, drawing on a Random with a fixed seed so that a run can be repeated.
TEST(TweenEase, EveryCurveRunsMonotonicallyFromZeroToOne) {
    const TweenEase eases[] = {TweenEase::Linear,     TweenEase::InQuad,  TweenEase::OutQuad,
                               TweenEase::InOutQuad,  TweenEase::InCubic, TweenEase::OutCubic,
                               TweenEase::InOutCubic, TweenEase::InSine,  TweenEase::OutSine,
                               TweenEase::InOutSine};
    for (TweenEase ease : eases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        // The start has to be exact, while the end is given 1e-6 of room for float rounding.
        EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-6f);
        float previous = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float value = EvaluateEase(ease, static_cast<float>(i) / 100.0f);
            // Equal neighbours pass, so a curve may be flat between two samples but may not dip.
            EXPECT_GE(value, previous);
            EXPECT_LE(value, 1.0f + 1e-6f);
            previous = value;
        }
    }
}

TEST(TweenEase, TheDefaultIsOutQuad) {
    EXPECT_EQ(kDefaultTweenEase, TweenEase::OutQuad);
    // 1 - (1 - 0.5)² = 0.75, and below 1 - 0.75² = 0.4375. Both are exact in binary, so no
    // tolerance is needed.
    EXPECT_EQ(EvaluateEase(TweenEase::OutQuad, 0.5f), 0.75f);
    EXPECT_EQ(EvaluateEase(TweenEase::OutQuad, 0.25f), 0.4375f);
}

TEST(PunchFactor, SwingsVibratoTimesWithTheBackSwingsScaledByElasticity) {
    struct Case {
        int vibrato;
        float elasticity;
        int positivePeaks;
        int negativePeaks;
        float deepest; // the first back swing, at most (1 - p) × elasticity deep
    };
    // The first back swing is deepest about three quarters through its swing: with 10 swings at p
    // = 0.075, giving -(1 - 0.075) × 1 = -0.925; with 3 at p = 0.25, giving -0.75 × 0.5 = -0.375.
    // A vibrato of 0 still swings out once, with no back swing.
    const Case cases[] = {{10, 1.0f, 10, 10, -0.925f},
                          {3, 0.5f, 3, 3, -0.375f},
                          {5, 0.0f, 5, 0, 0.0f},
                          {0, 1.0f, 1, 0, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vibrato);
        EXPECT_EQ(PunchFactor(0.0f, c.vibrato, c.elasticity), 0.0f);
        EXPECT_EQ(PunchFactor(1.0f, c.vibrato, c.elasticity), 0.0f);
        int positive = 0;
        int negative = 0;
        float lowest = 0.0f;
        float before = 0.0f;
        float current = PunchFactor(0.0001f, c.vibrato, c.elasticity);
        // A window of three neighbouring samples slides over the curve, and its middle one is
        // tested as a peak.
        for (int i = 2; i <= 10000; ++i) {
            const float after =
                PunchFactor(static_cast<float>(i) / 10000.0f, c.vibrato, c.elasticity);
            // Strict on the left and loose on the right, so a top shared by two equal samples
            // counts once.
            positive += current > 0.0f && current > before && current >= after;
            negative += current < 0.0f && current < before && current <= after;
            lowest = std::fmin(lowest, current);
            before = current;
            current = after;
        }
        EXPECT_EQ(positive, c.positivePeaks);
        EXPECT_EQ(negative, c.negativePeaks);
        EXPECT_NEAR(lowest, c.deepest, 0.01f);
    }
}

TEST(ShakePath, ComesHomeAndAlternatesDirection) {
    Random random(3);
    ShakeParams params;
    params.strength = {1, 1, 1};
    params.vibrato = 4;
    params.randomness = 0.0f; // straight back each time
    params.fadeOut = false;
    ShakePath path;
    // Five segments: the offsets sit at 1/5, 2/5, ... and the path is home at 1.
    const Vec3 first = path.OffsetAt(0.2f, params, random);
    const Vec3 second = path.OffsetAt(0.4f, params, random);
    // With no fade and a strength of 1 on each axis, an offset has length 1 whatever its
    // direction.
    EXPECT_NEAR(first.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR((first + second).Magnitude(), 0.0f, 1e-5f);
    EXPECT_EQ(path.OffsetAt(1.0f, params, random), Vec3::Zero);
}

TEST(ShakePath, FadesOutAndSnapsToWholeUnits) {
    Random random(5);
    ShakeParams params;
    params.strength = {4, 4, 4};
    params.vibrato = 4;
    params.snapping = true;
    ShakePath path;
    // Larger than any offset here, so the first pass is bounded only by the strength check.
    float previous = 1e9f;
    for (int i = 1; i <= 4; ++i) {
        const Vec3 offset = path.OffsetAt(static_cast<float>(i) / 5.0f, params, random);
        for (float component : {offset.x, offset.y, offset.z}) {
            EXPECT_EQ(component, std::round(component));
        }
        // Rounding may add up to half a unit per axis on top of the shrinking size.
        EXPECT_LE(offset.Magnitude(), previous + 0.87f);
        // The bounds are 4, 3, 2 and 1 for the four offsets, plus 0.87 for rounding: half a unit
        // on three axes is √3 / 2 ≈ 0.866.
        EXPECT_LE(offset.Magnitude(), 4.0f * (1.0f - static_cast<float>(i - 1) / 4.0f) + 0.87f);
        previous = offset.Magnitude();
    }
}

} // namespace
} // namespace platform::testing
