// Vec2, Vec3 and Vec4: the left-handed axis conventions, normalisation thresholds, stepping,
// projections and angles.
#include "platform/math/rgba.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/math/vec4.h"
#include "tests/platform/math/math_test_support.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Checks the vector types through small hand-worked inputs. Exact equality is used where the
// arithmetic stays on values a float holds exactly, or where an input must come back unchanged;
// Near and EXPECT_FLOAT_EQ are used where a square root or division rounds. The limits matter as
// much as the plain cases: tiny and zero vectors, negative steps and limits, and nearly parallel
// directions. The last test pins the printed text that failure messages rely on.
TEST(Vec3, CrossFollowsTheLeftHandedAxes) {
    // Right, Up, Forward form a left-handed basis; the usual formula cycles them.
    EXPECT_EQ(Vec3::Cross(Vec3::Up, Vec3::Forward), Vec3::Right);
    EXPECT_EQ(Vec3::Cross(Vec3::Forward, Vec3::Right), Vec3::Up);
    EXPECT_EQ(Vec3::Cross(Vec3::Right, Vec3::Up), Vec3::Forward);
    // Swapping the operands flips the sign, so this gives Left where Forward and Right gave Up.
    EXPECT_EQ(Vec3::Cross(Vec3::Forward, Vec3::Up), Vec3::Left);
    // Worked through: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
    EXPECT_EQ(Vec3::Cross(Vec3{1, 2, 3}, Vec3{4, 5, 6}), (Vec3{-3, 6, -3}));
}

TEST(Vec3, ArithmeticAndExactEquality) {
    const Vec3 a{1, 2, 3};
    const Vec3 b{4, 5, 6};
    EXPECT_EQ(a + b, (Vec3{5, 7, 9}));
    EXPECT_EQ(b - a, (Vec3{3, 3, 3}));
    EXPECT_EQ(-a, (Vec3{-1, -2, -3}));
    EXPECT_EQ(a * 2.0f, (Vec3{2, 4, 6}));
    EXPECT_EQ(2.0f * a, (Vec3{2, 4, 6}));
    EXPECT_EQ(b / 2.0f, (Vec3{2, 2.5f, 3}));
    EXPECT_EQ(Vec3::Scale(a, b), (Vec3{4, 10, 18}));
    EXPECT_EQ(Vec3::Dot(a, b), 32.0f);
    // Runs through (5, 7, 9), (4, 6, 8) and (8, 12, 16) to (2, 3, 4), with no rounding on the way.
    Vec3 c = a;
    c += b;
    c -= Vec3::One;
    c *= 2.0f;
    c /= 4.0f;
    EXPECT_EQ(c, (Vec3{2, 3, 4}));

    // The literal is two float steps above 3, so equality has no tolerance.
    EXPECT_NE(a, (Vec3{1, 2, 3.0000005f}));
    // The two zeros are equal, which a bytewise comparison would deny.
    EXPECT_EQ((Vec3{0, 0, 0}), (Vec3{-0.0f, 0, 0}));
    EXPECT_EQ(-Vec3::Forward, Vec3::Back);
    EXPECT_EQ(-Vec3::Up, Vec3::Down);
    EXPECT_EQ(-Vec3::Right, Vec3::Left);
}

TEST(Vec3, NormalizedSendsTinyVectorsToZero) {
    struct Case {
        Vec3 v;
        Vec3 expected;
    };
    // The cut-off lies between 9e-6 and 2e-5 and applies to the length, not to single components:
    // three components of 5e-6 have a length of about 8.7e-6 and go to zero.
    const Case cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}},       {{0, 0, -7}, {0, 0, -1}},
        {{2e-5f, 0, 0}, {1, 0, 0}},         {{9e-6f, 0, 0}, {0, 0, 0}},
        {{5e-6f, 5e-6f, 5e-6f}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.v.Normalized(), c.expected, 1e-6f)) << Printed(c.v);
    }
    EXPECT_FLOAT_EQ(Vec3(1, 2, 3).Normalized().Magnitude(), 1.0f);
    EXPECT_FLOAT_EQ(Vec3(1, 2, 2).Magnitude(), 3.0f);
    EXPECT_FLOAT_EQ(Vec3(1, 2, 2).SqrMagnitude(), 9.0f);
    EXPECT_FLOAT_EQ(Vec3::Distance({1, 1, 1}, {2, 3, 3}), 3.0f);
}

TEST(Vec3, LerpClampsAndLerpUnclampedExtrapolates) {
    const Vec3 a{0, 10, 0};
    const Vec3 b{10, 20, -10};
    EXPECT_EQ(Vec3::Lerp(a, b, 0.5f), (Vec3{5, 15, -5}));
    // Clamping t to 1 must give b exactly, with no rounding left over from the blend.
    EXPECT_EQ(Vec3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vec3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vec3::LerpUnclamped(a, b, 1.5f), (Vec3{15, 25, -15}));
    EXPECT_EQ(Vec3::LerpUnclamped(a, b, -1.0f), (Vec3{-10, 0, 10}));
}

TEST(Vec3, MoveTowardsStepsByTheLimitAndLandsExactly) {
    const Vec3 from{0, 0, 0};
    const Vec3 to{3, 4, 0};
    // The distance is 5, so a step of 1 covers a fifth of (3, 4, 0).
    EXPECT_TRUE(Near(Vec3::MoveTowards(from, to, 1.0f), {0.6f, 0.8f, 0}, 1e-6f));
    EXPECT_EQ(Vec3::MoveTowards(from, to, 5.0f), to);
    EXPECT_EQ(Vec3::MoveTowards(from, to, 100.0f), to);
    // The distance is zero here, so the direction must not be found by dividing by it.
    EXPECT_EQ(Vec3::MoveTowards(to, to, 1.0f), to);
    EXPECT_TRUE(Near(Vec3::MoveTowards(from, to, -1.0f), {-0.6f, -0.8f, 0}, 1e-6f));
}

TEST(Vec3, ClampMagnitudeShortensOnlyLongVectors) {
    // A length of 50 is cut to 5, so each component is scaled by 0.1.
    EXPECT_TRUE(Near(Vec3::ClampMagnitude({0, 30, 40}, 5.0f), {0, 3, 4}, 1e-5f));
    EXPECT_EQ(Vec3::ClampMagnitude({0, 3, 4}, 10.0f), (Vec3{0, 3, 4}));
    EXPECT_EQ(Vec3::ClampMagnitude({0, 3, 4}, 0.0f), Vec3::Zero);
    // A negative limit counts as zero; scaling by it would turn the vector round.
    EXPECT_EQ(Vec3::ClampMagnitude({0, 3, 4}, -2.0f), Vec3::Zero);
}

TEST(Vec3, ProjectsOntoNormalsAndPlanes) {
    const Vec3 v{1, 2, 3};
    // The normal need not have unit length: the dot product 10 over the squared length 25 is 0.4,
    // and 0.4 * 5 = 2.
    EXPECT_EQ(Vec3::Project(v, {0, 5, 0}), (Vec3{0, 2, 0}));
    EXPECT_EQ(Vec3::ProjectOnPlane(v, {0, 5, 0}), (Vec3{1, 0, 3}));
    EXPECT_TRUE(Near(Vec3::Project({2, 0, 0}, {1, 1, 0}), {1, 1, 0}, 1e-6f));
    EXPECT_EQ(Vec3::Project(v, Vec3::Zero), Vec3::Zero);
    // A zero normal defines no plane, so nothing is removed from v.
    EXPECT_EQ(Vec3::ProjectOnPlane(v, Vec3::Zero), v);
}

TEST(Vec3, AngleIsUnsignedDegreesAndAccurateWhenNearlyParallel) {
    struct Case {
        Vec3 from;
        Vec3 to;
        float degrees;
    };
    // In the {1, 1e-4f, 0} row the cosine differs from 1 by about 5e-9, which a float cannot hold,
    // so an arccosine would give 0. A zero vector has no direction, and its angle is defined as 0.
    const Case cases[] = {
        {Vec3::Right, Vec3::Up, 90.0f},
        {Vec3::Right, Vec3::Left, 180.0f},
        {Vec3::Forward, {1, 0, 1}, 45.0f},
        {{0, 0, 5}, {0, 0, 0.1f}, 0.0f},
        {{1, 0, 0}, {1, 1e-4f, 0}, 0.0057295779f},
        {Vec3::Zero, Vec3::Up, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vec3::Angle(c.from, c.to), c.degrees, 1e-6f * 180.0f)
            << Printed(c.from) << " " << Printed(c.to);
    }
    // The loop's tolerance of 1.8e-4 is about 3 percent of this angle, so it is checked again with
    // a much tighter one.
    EXPECT_NEAR(Vec3::Angle({1, 0, 0}, {1, 1e-4f, 0}), 0.0057295779f, 1e-7f);
}

TEST(Vec2, MatchesTheVec3BehaviourInThePlane) {
    EXPECT_TRUE(Near(Vec2(3, 4).Normalized(), {0.6f, 0.8f}, 1e-6f));
    EXPECT_EQ(Vec2(9e-6f, 0).Normalized(), Vec2::Zero);
    EXPECT_FLOAT_EQ(Vec2(3, 4).Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vec2::Distance({1, 1}, {4, 5}), 5.0f);
    EXPECT_EQ(Vec2::Dot({1, 2}, {3, 4}), 11.0f);
    EXPECT_EQ(Vec2::Scale({1, 2}, {3, 4}), (Vec2{3, 8}));
    EXPECT_EQ(Vec2::Lerp({0, 0}, {2, 4}, 2.0f), (Vec2{2, 4}));
    EXPECT_EQ(Vec2::LerpUnclamped({0, 0}, {2, 4}, 2.0f), (Vec2{4, 8}));
    // The distance is 5, so a step of 2.5 ends halfway.
    EXPECT_TRUE(Near(Vec2::MoveTowards({0, 0}, {3, 4}, 2.5f), {1.5f, 2.0f}, 1e-6f));
    EXPECT_EQ(Vec2::MoveTowards({0, 0}, {3, 4}, 5.0f), (Vec2{3, 4}));
    EXPECT_TRUE(Near(Vec2::ClampMagnitude({30, 40}, 5.0f), {3, 4}, 1e-5f));
    EXPECT_FLOAT_EQ(Vec2::Angle(Vec2::Right, Vec2::Up), 90.0f);
    // The angle carries no sign: Down is 90 degrees from Right, just as Up is.
    EXPECT_FLOAT_EQ(Vec2::Angle(Vec2::Right, Vec2::Down), 90.0f);
    EXPECT_FLOAT_EQ(Vec2::Angle(Vec2::Up, Vec2::Down), 180.0f);
    EXPECT_NEAR(Vec2::Angle({1, 0}, {1, 1e-4f}), 0.0057295779f, 1e-7f);
    EXPECT_EQ(-Vec2::Up, Vec2::Down);
    EXPECT_EQ(-Vec2::Right, Vec2::Left);
    EXPECT_EQ(Vec2::One - Vec2::Right, Vec2::Up);
}

TEST(Vec2, ConvertsToAndFromVec3) {
    // z is 0 unless it is given. The way back to Vec2 drops it, whatever its value.
    EXPECT_EQ(Vec3(Vec2{1, 2}), (Vec3{1, 2, 0}));
    EXPECT_EQ(Vec3(Vec2{1, 2}, 5.0f), (Vec3{1, 2, 5}));
    EXPECT_EQ(static_cast<Vec2>(Vec3{1, 2, 3}), (Vec2{1, 2}));
    const Vec2 dropped(Vec3{4, 5, 6});
    EXPECT_EQ(dropped, (Vec2{4, 5}));
}

TEST(Vec4, CarriesPointsAndDirections) {
    const Vec4 point(Vec3{1, 2, 3}, 1.0f);
    EXPECT_EQ(point, (Vec4{1, 2, 3, 1}));
    // XYZ leaves w out and does not divide by it; with w = 1 the two would look alike.
    EXPECT_EQ(point.XYZ(), (Vec3{1, 2, 3}));
    EXPECT_EQ(Vec4::Dot(point, {1, 1, 1, 1}), 7.0f);
    EXPECT_EQ(point * 2.0f - Vec4(1, 1, 1, 1), (Vec4{1, 3, 5, 1}));
    // Adding Vec4{} changes nothing, so a default Vec4 is all zeros, w included.
    EXPECT_EQ(-point / 2.0f + Vec4{}, (Vec4{-0.5f, -1, -1.5f, -0.5f}));
}

TEST(MathPrint, FailuresShowValuesNotBytes) {
    // GoogleTest finds PrintTo through the argument's namespace; without a printer it would fall
    // back to dumping bytes. The exact text is fixed here, so a change of format has to be made in
    // both places.
    EXPECT_EQ(::testing::PrintToString(Vec3{2, 0.5f, -1}), "(2, 0.5, -1)");
    EXPECT_EQ(::testing::PrintToString(Rgba{1, 0, 0.5f, 1}), "Rgba(1, 0, 0.5, 1)");
}

} // namespace
} // namespace platform
