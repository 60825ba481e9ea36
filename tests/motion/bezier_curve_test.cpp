// The cubic evaluation behind curved moves: its ends, its midpoint and its extrapolation.
#include "motion/bezier_curve.h"

#include <gtest/gtest.h>

namespace {

using platform::Vec3;
using VexmorLibrary::Core::MathTools::BezierCurve;

TEST(BezierCurve, HitsItsEndsAndMidpointAndExtrapolatesOutside) {
    const Vec3 p0{1.0f, 2.0f, -3.0f};
    const Vec3 p1{4.0f, -1.0f, 0.0f};
    const Vec3 p2{-2.0f, 5.0f, 1.0f};
    const Vec3 p3{6.0f, 0.0f, 2.0f};
    const auto at = [&](float t) { return BezierCurve::QuadraticBezierCurves(p0, p1, p2, p3, t); };
    // The Bernstein form, for points away from the ends.
    const auto bernstein = [&](float t) {
        const float u = 1.0f - t;
        return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
    };

    EXPECT_EQ(at(0.0f), p0);
    EXPECT_EQ(at(1.0f), p3);
    EXPECT_EQ(at(0.5f), (p0 + 3.0f * p1 + 3.0f * p2 + p3) / 8.0f);
    for (float t : {0.25f, 0.8f, -0.5f, 1.5f}) {
        SCOPED_TRACE(t);
        const Vec3 expected = bernstein(t);
        const Vec3 got = at(t);
        EXPECT_NEAR(got.x, expected.x, 1e-4f);
        EXPECT_NEAR(got.y, expected.y, 1e-4f);
        EXPECT_NEAR(got.z, expected.z, 1e-4f);
    }
}

} // namespace
