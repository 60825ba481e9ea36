// Quat: the Euler convention (z, then x, then y) and its read-back, composition order, look and
// from-to rotations with their degenerate inputs, and the normalised blends.
#include "platform/math/quat.h"
#include "platform/random/random.h"
#include "tests/platform/math/math_test_support.h"

#include <cmath>
#include <gtest/gtest.h>

namespace platform {
namespace {

// Judges quaternions mostly by what they do to vectors, so that a slip in sign or handedness shows
// up as an axis turned the wrong way. Rotations are compared with SameRotation, which takes q and
// -q as equal and rests on Quat::Angle; exact equality is kept for results that must match
// component for component, such as the identity fallbacks. The look and blend tests use Euler for
// their expected values, so a fault in the Euler convention shows there as well. This tolerance
// bounds each component of a rotated vector.
constexpr float kVecTolerance = 1e-5f;

// Dividing by a zero length leaves NaN or infinity in a component, and one such component is
// enough to fail.
bool IsFinite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The single-axis rows fix the sign of each angle, and the {90, 90, 90} rows fix the order. With y
// applied first, Right would go to Back, then Up, then Left, and not end at Right.
TEST(QuatEuler, TurnsTheAxesOfALeftHandedYUpSpace) {
    struct Case {
        Vec3 degrees;
        Vec3 input;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vec3::Forward, Vec3::Right},
        {{0, 90, 0}, Vec3::Right, Vec3::Back},
        {{0, -90, 0}, Vec3::Forward, Vec3::Left},
        {{0, 180, 0}, Vec3::Forward, Vec3::Back},
        {{90, 0, 0}, Vec3::Forward, Vec3::Down},
        {{90, 0, 0}, Vec3::Up, Vec3::Forward},
        {{-90, 0, 0}, Vec3::Forward, Vec3::Up},
        {{0, 0, 90}, Vec3::Right, Vec3::Up},
        {{0, 0, 90}, Vec3::Up, Vec3::Left},
        {{0, 0, 90}, Vec3::Forward, Vec3::Forward},
        // z first (Right -> Up), then x (Up -> Forward), then y (Forward -> Right).
        {{90, 90, 90}, Vec3::Right, Vec3::Right},
        // z leaves Forward alone, x turns it Down, y cannot move Down.
        {{90, 90, 90}, Vec3::Forward, Vec3::Down},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quat::Euler(c.degrees) * c.input, c.expected, kVecTolerance))
            << "Euler" << Printed(c.degrees) << " * " << Printed(c.input);
    }
}

// A product applies its right operand first, so qy * qx * qz turns about z, then x, then y. The
// three factors come from AngleAxis, which ties Euler to a second way of building the same turn.
TEST(QuatEuler, AppliesZThenXThenY) {
    const Quat qx = Quat::AngleAxis(30.0f, Vec3::Right);
    const Quat qy = Quat::AngleAxis(45.0f, Vec3::Up);
    const Quat qz = Quat::AngleAxis(60.0f, Vec3::Forward);
    const Quat q = Quat::Euler(30.0f, 45.0f, 60.0f);
    // The Vec3 overload and the three-float overload must agree exactly, not just within a
    // tolerance.
    EXPECT_EQ(Quat::Euler(Vec3{30, 45, 60}), q);
    EXPECT_TRUE(SameRotation(q, qy * qx * qz, 1e-4f));
    for (const Vec3 v : {Vec3{1, 2, 3}, Vec3::Forward, Vec3{-4, 0.5f, 2}}) {
        EXPECT_TRUE(Near(q * v, qy * (qx * (qz * v)), kVecTolerance)) << Printed(v);
    }
    // Any other order lands elsewhere.
    EXPECT_FALSE(SameRotation(q, qz * qx * qy, 1.0f));
}

// Each x in the table lies between 0 and 90 or between 270 and 360, where the read-back gives the
// same triple. Beyond that band a rotation is read back as a different but equivalent triple, as
// the 120 degree case below shows.
TEST(QuatEuler, EulerAnglesRoundTripsAndStaysInRange) {
    const Vec3 triples[] = {
        {0, 0, 0},     {10, 20, 30},   {350, 10, 200}, {80, 300, 45}, {300, 120, 330},
        {45, 45, 45},  {0, 359.5f, 0}, {0, 0, 180},    {0, 180, 0},   {89, 10, 20},
        {271, 200, 5}, {30, 0, 359},   {1, 1, 1},
    };
    for (const Vec3 t : triples) {
        const Vec3 e = Quat::Euler(t).EulerAngles();
        // Angles are compared on the circle: 359.9999 read back for 0 is a gap of 0.0001, where a
        // plain difference would be almost 360.
        EXPECT_LT(AngleGap(e.x, t.x), 1e-3f) << Printed(t) << " read back as " << Printed(e);
        EXPECT_LT(AngleGap(e.y, t.y), 1e-3f) << Printed(t) << " read back as " << Printed(e);
        EXPECT_LT(AngleGap(e.z, t.z), 1e-3f) << Printed(t) << " read back as " << Printed(e);
        for (const float angle : {e.x, e.y, e.z}) {
            EXPECT_GE(angle, 0.0f);
            // The bound is strict. A tiny negative angle plus 360 can round to exactly 360.0f, so
            // the wrap has to handle that too.
            EXPECT_LT(angle, 360.0f);
        }
    }
    // Angles outside [0, 360) come back wrapped; x beyond 90 comes back as the equivalent
    // rotation with x in range.
    const Vec3 wrapped = Quat::Euler(-30, 400, -10).EulerAngles();
    // Each angle is wrapped by one full turn: -30 + 360 = 330, 400 - 360 = 40 and -10 + 360 = 350.
    EXPECT_TRUE(Near(wrapped, {330, 40, 350}, 1e-3f)) << Printed(wrapped);
    const Vec3 flipped = Quat::Euler(120, 0, 0).EulerAngles();
    // Pitching by 120 equals pitching by 180 - 120 = 60 with y and z both turned by 180.
    EXPECT_TRUE(Near(flipped, {60, 180, 180}, 1e-3f)) << Printed(flipped);
    // The sign of the quaternion does not matter.
    const Quat q = Quat::Euler(10, 20, 30);
    const Vec3 negated = Quat{-q.x, -q.y, -q.z, -q.w}.EulerAngles();
    EXPECT_TRUE(Near(negated, {10, 20, 30}, 1e-3f)) << Printed(negated);
    EXPECT_EQ(Quat::Identity.EulerAngles(), Vec3::Zero);
}

// With x at 90 or 270, y and z turn about the same line, so their separate values cannot be
// recovered. At 90 only y - z counts: 50 - 20 = 30, and 0 - 90 = -90, which wraps to 270. At 270
// it is y + z: 40 + 30 = 70.
TEST(QuatEuler, GimbalLockPutsTheFreeTurnIntoY) {
    struct Case {
        Vec3 degrees;
        Vec3 expected; // with z folded into y
    };
    const Case cases[] = {
        {{90, 30, 0}, {90, 30, 0}},   {{90, 50, 20}, {90, 30, 0}},   {{90, 0, 90}, {90, 270, 0}},
        {{270, 10, 0}, {270, 10, 0}}, {{270, 40, 30}, {270, 70, 0}}, {{-90, 0, 0}, {270, 0, 0}},
    };
    for (const Case& c : cases) {
        const Quat q = Quat::Euler(c.degrees);
        const Vec3 e = q.EulerAngles();
        EXPECT_LT(AngleGap(e.x, c.expected.x), 1e-3f) << Printed(c.degrees) << " -> " << Printed(e);
        EXPECT_LT(AngleGap(e.y, c.expected.y), 1e-3f) << Printed(c.degrees) << " -> " << Printed(e);
        // z is compared exactly, because it is set to zero at the lock and not computed.
        EXPECT_EQ(e.z, 0.0f) << Printed(c.degrees) << " -> " << Printed(e);
        EXPECT_TRUE(SameRotation(Quat::Euler(e), q, 1e-3f)) << Printed(c.degrees);
    }
    // Just off the lock the angles are still told apart, and the rotation is kept.
    for (const Vec3 t : {Vec3{89.9f, 30, 40}, Vec3{89.999f, 30, 40}, Vec3{270.01f, 100, 250}}) {
        const Quat q = Quat::Euler(t);
        // Only the rebuilt rotation is checked. This close to the lock, rounding can shift y and z
        // noticeably while their combined turn hardly changes.
        EXPECT_TRUE(SameRotation(Quat::Euler(q.EulerAngles()), q, 1e-3f)) << Printed(t);
    }
}

TEST(QuatEuler, EulerAnglesRebuildTheSameRotationForRandomInputs) {
    // The seed is fixed so that a failing input can be met again on the next run.
    Random random(42);
    for (int i = 0; i < 500; ++i) {
        // Braces evaluate their initialisers from left to right, so the draws fill x, y, z and w
        // in a fixed order; function arguments would not promise that. The range admits both signs
        // of w.
        const Quat q = Quat{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                            random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)}
                           .Normalized();
        const Vec3 e = q.EulerAngles();
        // ASSERT stops at the first bad rotation, where EXPECT could repeat the message up to 500
        // times.
        ASSERT_TRUE(SameRotation(Quat::Euler(e), q, 2e-3f)) << Printed(e);
        ASSERT_TRUE(e.x >= 0.0f && e.x < 360.0f && e.y >= 0.0f && e.y < 360.0f && e.z >= 0.0f &&
                    e.z < 360.0f)
            << Printed(e);
        // The pitch is kept within a quarter turn of level, which makes the triple unique away
        // from the lock.
        ASSERT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << Printed(e);
    }
}

TEST(Quat, ProductAppliesTheRightOperandFirst) {
    const Quat yaw = Quat::Euler(0, 90, 0);
    const Quat pitch = Quat::Euler(90, 0, 0);
    // Pitch first turns Forward down, and the yaw cannot move Down.
    EXPECT_TRUE(Near((yaw * pitch) * Vec3::Forward, Vec3::Down, kVecTolerance));
    // Yaw first turns Forward right, and the pitch (about Right) cannot move it.
    EXPECT_TRUE(Near((pitch * yaw) * Vec3::Forward, Vec3::Right, kVecTolerance));
    const Vec3 v{1, -2, 3};
    EXPECT_TRUE(Near((yaw * pitch) * v, yaw * (pitch * v), kVecTolerance));
    // The identity must leave the other factor exactly as it was, not just close to it.
    EXPECT_EQ(Quat::Identity * yaw, yaw);
    // A default-constructed Quat is the identity and not four zeros.
    EXPECT_EQ(Quat{} * v, v);
}

TEST(Quat, InverseUndoesTheRotation) {
    const Quat q = Quat::Euler(30, -70, 110);
    const Vec3 v{1, 2, 3};
    // The inverse goes on the left, so it is applied after q and brings v back.
    EXPECT_TRUE(Near(Quat::Inverse(q) * (q * v), v, kVecTolerance));
    EXPECT_TRUE(SameRotation(q * Quat::Inverse(q), Quat::Identity, 1e-4f));
}

TEST(Quat, AngleAxisNormalisesTheAxis) {
    EXPECT_TRUE(SameRotation(Quat::AngleAxis(90, Vec3::Up), Quat::Euler(0, 90, 0), 1e-4f));
    // The length of the axis does not scale the turn: (0, 5, 0) gives exactly the quaternion of
    // the unit axis.
    EXPECT_EQ(Quat::AngleAxis(90, {0, 5, 0}), Quat::AngleAxis(90, Vec3::Up));
    EXPECT_TRUE(UnitLength(Quat::AngleAxis(73, {1, 2, 3})));
    // A zero axis has no direction to turn about, so the result is no rotation at all.
    EXPECT_EQ(Quat::AngleAxis(90, Vec3::Zero), Quat::Identity);
    // A third of a turn about the diagonal (1, 1, 1) cycles the axes: Right to Up, Up to Forward,
    // Forward to Right.
    EXPECT_TRUE(Near(Quat::AngleAxis(120, Vec3::One) * Vec3::Right, Vec3::Up, kVecTolerance));
}

TEST(Quat, AngleMeasuresTheRelativeRotation) {
    EXPECT_NEAR(Quat::Angle(Quat::Identity, Quat::Euler(0, 90, 0)), 90.0f, 1e-4f);
    // The headings 10 and 350 are 340 degrees apart one way and 20 the other; the smaller one
    // counts.
    EXPECT_NEAR(Quat::Angle(Quat::Euler(0, 10, 0), Quat::Euler(0, 350, 0)), 20.0f, 1e-4f);
    EXPECT_NEAR(Quat::Angle(Quat::Identity, Quat::Euler(0, 180, 0)), 180.0f, 1e-4f);
    const Quat q = Quat::Euler(20, 30, 40);
    // The dot product of q and -q is -1, which would read as a full 360 degree turn unless the
    // sign is ignored.
    EXPECT_NEAR(Quat::Angle(q, Quat{-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-5f);
    // Small angles stay exact (acos of a dot product would round this to 0).
    EXPECT_NEAR(Quat::Angle(Quat::Identity, Quat::AngleAxis(0.01f, Vec3::Up)), 0.01f, 1e-5f);
}

TEST(Quat, NormalizedRestoresUnitLength) {
    EXPECT_EQ((Quat{0, 0, 0, 2}).Normalized(), Quat::Identity);
    EXPECT_TRUE(UnitLength(Quat{1, 2, 3, 4}.Normalized()));
    // Four zeros have no length to divide by, so they fall back to the identity.
    EXPECT_EQ((Quat{0, 0, 0, 0}).Normalized(), Quat::Identity);
}

TEST(QuatLookRotation, PointsForwardAlongTheGivenDirection) {
    EXPECT_TRUE(Near(Quat::LookRotation(Vec3::Right) * Vec3::Forward, Vec3::Right, kVecTolerance));
    EXPECT_EQ(Quat::LookRotation({0, 0, 1}, {0, 1, 0}), Quat::Identity);
    EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Right), Quat::Euler(0, 90, 0), 1e-4f));
    EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::Back), Quat::Euler(0, 180, 0), 1e-4f));
    // A direction pointing down by 45 degrees matches a pitch of +45, since positive x turns
    // Forward towards Down.
    EXPECT_TRUE(SameRotation(Quat::LookRotation({0, -1, 1}), Quat::Euler(45, 0, 0), 1e-4f));
    // Neither argument has to be a unit vector: lengths of 7 and 3 give the same result as 1 and
    // 1.
    EXPECT_TRUE(SameRotation(Quat::LookRotation({0, 0, 7}, {0, 3, 0}), Quat::Identity, 1e-4f));
}

// Forward is matched in full, and the hint only settles the roll about it. The hint need not be
// perpendicular to forward: for {1, 2, 3} with Vec3::Up, the resulting up is the hint with its
// part along forward removed, then normalised.
TEST(QuatLookRotation, HonoursTheUpHint) {
    struct Case {
        Vec3 forward;
        Vec3 up;
    };
    const Case cases[] = {
        {Vec3::Forward, Vec3::Right}, {Vec3::Forward, {1, 1, 0}},        {{1, 2, 3}, Vec3::Up},
        {{1, 2, 3}, {0, 0, -1}},      {{-4, 0.5f, -2}, {0.3f, 1, 0.2f}}, {Vec3::Up, Vec3::Forward},
    };
    for (const Case& c : cases) {
        const Quat q = Quat::LookRotation(c.forward, c.up);
        const Vec3 forward = q * Vec3::Forward;
        const Vec3 up = q * Vec3::Up;
        EXPECT_TRUE(UnitLength(q)) << Printed(c.forward);
        EXPECT_TRUE(Near(forward, c.forward.Normalized(), kVecTolerance)) << Printed(c.forward);
        // Closest to the hint: the hint lies in the forward-up plane, on the up side.
        EXPECT_NEAR(Vec3::Dot(q * Vec3::Right, c.up), 0.0f, kVecTolerance) << Printed(c.forward);
        // The zero dot product with Right would also hold for an upside-down result; the sign of
        // this one rules that out.
        EXPECT_GT(Vec3::Dot(up, c.up), 0.0f) << Printed(c.forward);
    }
    // A hint pointing sideways rolls the frame by a quarter turn, and Down, in the next check, by
    // a half turn.
    EXPECT_TRUE(Near(Quat::LookRotation(Vec3::Forward, Vec3::Right) * Vec3::Up, Vec3::Right,
                     kVecTolerance));
    EXPECT_TRUE(
        Near(Quat::LookRotation(Vec3::Forward, Vec3::Down) * Vec3::Up, Vec3::Down, kVecTolerance));
}

TEST(QuatLookRotation, DegenerateInputsGiveFiniteRotations) {
    EXPECT_EQ(Quat::LookRotation(Vec3::Zero), Quat::Identity);
    // Too short to count as a direction: Vec3::Normalized already sends 9e-6 to zero.
    EXPECT_EQ(Quat::LookRotation({1e-7f, 0, 0}), Quat::Identity);
    struct Case {
        Vec3 forward;
        Vec3 up;
    };
    // A hint that is parallel to forward, or zero, has a zero cross product with it and so gives
    // no sideways axis. A stand-by axis is then needed, or the normalisation would divide by zero.
    const Case parallel[] = {
        {Vec3::Up, Vec3::Up},       {Vec3::Down, Vec3::Up}, {{0, 5, 0}, {0, -2, 0}},
        {Vec3::Right, Vec3::Right}, {{1, 2, 3}, {2, 4, 6}}, {{1, 2, 3}, Vec3::Zero},
    };
    for (const Case& c : parallel) {
        const Quat q = Quat::LookRotation(c.forward, c.up);
        EXPECT_TRUE(IsFinite(q)) << Printed(c.forward) << " " << Printed(c.up);
        EXPECT_TRUE(UnitLength(q)) << Printed(c.forward);
        // Forward must still be met. The roll is left open for these rows, apart from the Up and
        // Down cases checked after the loop.
        EXPECT_TRUE(Near(q * Vec3::Forward, c.forward.Normalized(), kVecTolerance))
            << Printed(c.forward);
    }
    // Looking straight up tilts the camera back, as tilting up from Forward would.
    EXPECT_TRUE(Near(Quat::LookRotation(Vec3::Up) * Vec3::Up, Vec3::Back, kVecTolerance));
    // Looking straight down is a pitch of 90 from Forward, which carries Up to Forward.
    EXPECT_TRUE(Near(Quat::LookRotation(Vec3::Down) * Vec3::Up, Vec3::Forward, kVecTolerance));
}

TEST(QuatFromToRotation, TurnsOneDirectionOntoTheOther) {
    struct Case {
        Vec3 from;
        Vec3 to;
    };
    // The rows cover general pairs, parallel ones and exactly opposite ones. {1e-4f, 0, -1} is
    // almost opposite to Forward: the cross product still gives an axis, but a very short one, so
    // precision is at its worst there.
    const Case cases[] = {
        {Vec3::Forward, Vec3::Right}, {Vec3::Up, {1, 1, 0}},           {{1, 2, 3}, {-3, 0.5f, 2}},
        {{0, 0, 9}, {0, 0, 2}},       {Vec3::Forward, {1e-4f, 0, -1}}, {{1, 1, 1}, {-1, -1, -1}},
        {Vec3::Forward, Vec3::Back},  {Vec3::Up, Vec3::Down},          {{3, 0, 4}, {-3, 0, -4}},
    };
    for (const Case& c : cases) {
        const Quat q = Quat::FromToRotation(c.from, c.to);
        EXPECT_TRUE(UnitLength(q)) << Printed(c.from) << " " << Printed(c.to);
        // Both sides are normalised because only directions matter: (0, 0, 9) onto (0, 0, 2) is no
        // turn.
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized(), kVecTolerance))
            << Printed(c.from) << " " << Printed(c.to);
        // Shortest: the angle turned equals the angle between the directions.
        EXPECT_NEAR(Quat::Angle(Quat::Identity, q), Vec3::Angle(c.from, c.to), 1e-2f)
            << Printed(c.from) << " " << Printed(c.to);
    }
    // Turning round: horizontal directions turn about Up, vertical ones about Right.
    EXPECT_TRUE(
        Near(Quat::FromToRotation(Vec3::Forward, Vec3::Back) * Vec3::Up, Vec3::Up, kVecTolerance));
    // Exactly opposite directions leave the axis free, so the choice is pinned by the vector that
    // stays put: here Right is unmoved and is therefore the axis.
    EXPECT_TRUE(
        Near(Quat::FromToRotation(Vec3::Up, Vec3::Down) * Vec3::Right, Vec3::Right, kVecTolerance));
    // A zero vector on either side names no direction, so nothing is turned.
    EXPECT_EQ(Quat::FromToRotation(Vec3::Zero, Vec3::Up), Quat::Identity);
    EXPECT_EQ(Quat::FromToRotation(Vec3::Up, Vec3::Zero), Quat::Identity);
}

// bNegated is the same rotation as b, but its dot product with a is negative. Blending the raw
// components would take the 270 degree way round, so one side has to be flipped first.
TEST(QuatBlend, LerpIsNormalisedAndTakesTheShortWay) {
    const Quat a = Quat::Identity;
    const Quat b = Quat::Euler(0, 90, 0);
    const Quat bNegated{-b.x, -b.y, -b.z, -b.w};
    for (const float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        const Quat blended = Quat::Lerp(a, bNegated, t);
        EXPECT_TRUE(UnitLength(blended)) << t;
        // The short way stays within the 90 degrees between the two.
        EXPECT_LE(Quat::Angle(a, blended) + Quat::Angle(blended, b), 90.0f + 1e-3f) << t;
    }
    EXPECT_TRUE(SameRotation(Quat::Lerp(a, bNegated, 0.5f), Quat::Euler(0, 45, 0), 1e-3f));
    // Lerp clamps t to [0, 1], so 3 ends at b and, below, -3 stays at a.
    EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, 3.0f), b, 1e-4f));
    EXPECT_TRUE(SameRotation(Quat::Lerp(a, b, -3.0f), a, 1e-4f));
    EXPECT_TRUE(UnitLength(Quat::LerpUnclamped(a, b, 1.5f)));
    // Just passing b is asserted. A straight-line blend does not turn evenly, so at 1.5 it does
    // not land on 135 degrees.
    EXPECT_GT(Quat::Angle(a, Quat::LerpUnclamped(a, b, 1.5f)), 90.0f);
}

// The two yaws are 120 degrees apart, so t = 0.25 must give 10 + 30 = 40. That gap is wide enough
// to tell Slerp from Lerp, which at the same t has turned only about 28 of the 30 degrees.
TEST(QuatBlend, SlerpTurnsAtConstantSpeedTheShortWay) {
    const Quat a = Quat::Euler(0, 10, 0);
    const Quat b = Quat::Euler(0, 130, 0);
    const Quat bNegated{-b.x, -b.y, -b.z, -b.w};
    for (const float t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        const Quat expected = Quat::Euler(0, 10 + 120 * t, 0);
        EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, t), expected, 1e-3f)) << t;
        EXPECT_TRUE(SameRotation(Quat::Slerp(a, bNegated, t), expected, 1e-3f)) << t;
        EXPECT_TRUE(UnitLength(Quat::Slerp(a, b, t))) << t;
    }
    // A plain normalised lerp does not keep the speed even; this is what Slerp is for.
    EXPECT_GT(Quat::Angle(Quat::Lerp(a, b, 0.25f), Quat::Euler(0, 40, 0)), 1.0f);
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 2.0f), b, 1e-4f));
    // Half as far again past b: 10 + 1.5 * 120 = 190.
    EXPECT_TRUE(SameRotation(Quat::SlerpUnclamped(a, b, 1.5f), Quat::Euler(0, 190, 0), 1e-3f));
    // Nearly equal rotations take the linear path without dividing by a vanishing sine.
    const Quat close = Quat::Euler(0, 10.001f, 0);
    const Quat mid = Quat::Slerp(a, close, 0.5f);
    EXPECT_TRUE(IsFinite(mid));
    EXPECT_TRUE(UnitLength(mid));
    EXPECT_TRUE(SameRotation(mid, Quat::Euler(0, 10.0005f, 0), 1e-3f));
}

TEST(QuatBlend, RotateTowardsStepsByTheLimitAndLandsExactly) {
    const Quat from = Quat::Identity;
    const Quat to = Quat::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quat::RotateTowards(from, to, 30.0f), Quat::Euler(0, 30, 0), 1e-3f));
    EXPECT_TRUE(SameRotation(Quat::RotateTowards(from, to, 90.0f), to, 1e-4f));
    // A step longer than what is left returns the target itself, so exact equality holds.
    EXPECT_EQ(Quat::RotateTowards(from, to, 500.0f), to);
    // With no angle left to turn, there must be no division by it.
    EXPECT_EQ(Quat::RotateTowards(to, to, 5.0f), to);
    // A negative step turns away from the target, 30 degrees to the other side.
    EXPECT_TRUE(SameRotation(Quat::RotateTowards(from, to, -30.0f), Quat::Euler(0, -30, 0), 1e-3f));
}

} // namespace
} // namespace platform
