// Mat4: column-major layout, TRS order, inverses, point/vector transforms, camera views and the
// left-handed projections with depth from -1 (near) to +1 (far).
#include "platform/math/mat4.h"
#include "platform/random/random.h"
#include "tests/platform/math/math_test_support.h"

#include <cmath>
#include <gtest/gtest.h>

namespace platform {
namespace {

// Enough for a few float operations on values of ordinary size; checks that chain more of them use
// 1e-4f.
constexpr float kTolerance = 1e-5f;

Mat4 RandomMatrix(Random& random) {
    Mat4 m;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Entries are drawn row by row, so for a given seed this loop order decides which
            // matrices come out.
            m(row, column) = random.Range(-2.0f, 2.0f);
        }
    }
    return m;
}

TEST(Mat4, StoresColumnAfterColumn) {
    const Mat4 m = Mat4::Translate({1, 2, 3});
    // An element sits at column * 4 + row, so the translation in column 3 fills indices 12 to 14.
    const float* data = m.Data();
    EXPECT_EQ(data[12], 1.0f);
    EXPECT_EQ(data[13], 2.0f);
    EXPECT_EQ(data[14], 3.0f);
    EXPECT_EQ(data[15], 1.0f);
    EXPECT_EQ(m(0, 3), 1.0f);
    EXPECT_EQ(m.Column(3), (Vec4{1, 2, 3, 1}));
    EXPECT_EQ(m.Row(0), (Vec4{1, 0, 0, 1}));
    EXPECT_EQ(m.Translation(), (Vec3{1, 2, 3}));
    EXPECT_EQ(Mat4{}, Mat4::Identity);

    const Mat4 columns =
        Mat4::FromColumns({1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16});
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(columns.Data()[i], static_cast<float>(i + 1));
    }
    // Row 1 of column 2 is index 2 * 4 + 1 = 9, and the values start at 1, hence 10. A row-major
    // mix-up would give 7.
    EXPECT_EQ(columns(1, 2), 10.0f);
    EXPECT_EQ(columns.Transpose()(2, 1), 10.0f);
    EXPECT_EQ(columns.Transpose().Column(0), columns.Row(0));
    EXPECT_EQ(columns.Transpose().Transpose(), columns);
}

TEST(Mat4, TrsScalesThenRotatesThenTranslates) {
    const Vec3 position{4, 5, 6};
    const Quat rotation = Quat::Euler(30, 45, 60);
    const Vec3 scale{2, 3, 4};
    const Mat4 trs = Mat4::TRS(position, rotation, scale);
    for (const Vec3 p : {Vec3{1, 2, 3}, Vec3::Zero, Vec3{-1, 0.5f, 7}}) {
        // Worked out without a matrix, so it is an independent reference for the order. The zero
        // point must land exactly on the position, since scale and rotation leave it alone.
        const Vec3 expected = position + rotation * Vec3::Scale(p, scale);
        EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected, kTolerance)) << Printed(p);
        EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected, kTolerance)) << Printed(p);
        // A direction gets the same scale and rotation but no position.
        EXPECT_TRUE(Near(trs.MultiplyVector(p), rotation * Vec3::Scale(p, scale), kTolerance));
    }
    EXPECT_TRUE(Near(trs, Mat4::Translate(position) * Mat4::Rotate(rotation) * Mat4::Scale(scale),
                     kTolerance));
    EXPECT_TRUE(
        Near(Mat4::TRS(position, Quat::Identity, Vec3::One), Mat4::Translate(position), 0.0f));
}

TEST(Mat4, RotateMatchesTheQuaternion) {
    for (const Vec3 euler :
         {Vec3{0, 90, 0}, Vec3{90, 0, 0}, Vec3{10, 200, 330}, Vec3{-45, 5, 80}}) {
        const Quat q = Quat::Euler(euler);
        const Mat4 r = Mat4::Rotate(q);
        for (const Vec3 v : {Vec3::Forward, Vec3::Up, Vec3{1, -2, 3}}) {
            EXPECT_TRUE(Near(r.MultiplyVector(v), q * v, kTolerance)) << Printed(euler);
        }
        // A drifted quaternion still gives the same pure rotation.
        EXPECT_TRUE(
            Near(Mat4::Rotate({q.x * 1.5f, q.y * 1.5f, q.z * 1.5f, q.w * 1.5f}), r, kTolerance));
        // A determinant of 1 rules out any leftover scale as well as mirroring. Without
        // normalising, the factor 1.5 above would enter the matrix squared, as 2.25.
        EXPECT_NEAR(r.Determinant(), 1.0f, kTolerance);
    }
    // A zero quaternion has no length to divide by, so it falls back to no rotation instead of
    // producing NaN.
    EXPECT_EQ(Mat4::Rotate({0, 0, 0, 0}), Mat4::Identity);
}

TEST(Mat4, ProductAppliesTheRightOperandFirst) {
    const Mat4 move = Mat4::Translate({10, 0, 0});
    const Mat4 turn = Mat4::Rotate(Quat::Euler(0, 90, 0));
    // Turn first: Forward becomes Right, then moves along x.
    EXPECT_TRUE(Near((move * turn).MultiplyPoint3x4(Vec3::Forward), {11, 0, 0}, kTolerance));
    // Move first, then turn the moved point about the origin: (10, 0, 1) -> (1, 0, -10).
    EXPECT_TRUE(Near((turn * move).MultiplyPoint3x4(Vec3::Forward), {1, 0, -10}, kTolerance));
    const Vec4 v{1, 2, 3, 1};
    // Multiplying the matrices first or applying them one at a time must agree, which is what
    // allows a chain to be folded into a single matrix.
    EXPECT_TRUE(Near(((move * turn) * v).XYZ(), (move * (turn * v)).XYZ(), kTolerance));
}

TEST(Mat4, InverseTimesMatrixIsIdentity) {
    // The fixed seed keeps the draws the same from run to run, so a failure can be repeated.
    Random random(7);
    int inverted = 0;
    for (int i = 0; i < 100; ++i) {
        const Mat4 m = RandomMatrix(random);
        if (std::fabs(m.Determinant()) < 0.1f) {
            continue; // badly conditioned draws would only measure float noise
        }
        ++inverted;
        const std::optional<Mat4> inverse = m.TryInverse();
        // Stops the test here, as the optional is dereferenced below.
        ASSERT_TRUE(inverse.has_value());
        EXPECT_TRUE(Near(*inverse * m, Mat4::Identity, 1e-4f)) << Printed(m);
        // Checked from both sides, as rounding can differ between the two products.
        EXPECT_TRUE(Near(m * *inverse, Mat4::Identity, 1e-4f)) << Printed(m);
        EXPECT_NEAR(inverse->Determinant() * m.Determinant(), 1.0f, 1e-4f);
    }
    // Guards the skip above: if most draws were dropped, the loop would pass while testing very
    // little.
    EXPECT_GT(inverted, 50);

    const Mat4 trs = Mat4::TRS({1, -2, 3}, Quat::Euler(20, 70, -30), {2, 0.5f, 3});
    // The determinant is the product of the scales, 2 * 0.5 * 3 = 3; rotation contributes 1 and
    // translation nothing.
    EXPECT_NEAR(trs.Determinant(), 3.0f, kTolerance);
    EXPECT_TRUE(Near(trs.Inverse() * trs, Mat4::Identity, kTolerance));
    // A projection's last row is not (0, 0, 0, 1), so this needs the general inverse and not the
    // affine one.
    const Mat4 projection = Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    EXPECT_TRUE(Near(projection.Inverse() * projection, Mat4::Identity, 1e-4f));
}

TEST(Mat4, SingularMatricesHaveNoInverse) {
    // Zero scale on y flattens space onto a plane, so heights are lost and nothing can undo it.
    const Mat4 flat = Mat4::Scale({1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    EXPECT_EQ(flat.TryInverse(), std::nullopt);
    // The plain forms report failure as a zero matrix, which would silently send every point to
    // the origin. Callers that must notice the failure need TryInverse.
    EXPECT_EQ(flat.Inverse(), Mat4::Zero);
    EXPECT_EQ(flat.InverseAffine(), Mat4::Zero);
    // Two equal columns make the determinant zero although no column is zero.
    const Mat4 repeated = Mat4::FromColumns({1, 2, 3, 4}, {1, 2, 3, 4}, {0, 1, 0, 0}, {0, 0, 0, 1});
    EXPECT_EQ(repeated.TryInverse(), std::nullopt);
    EXPECT_EQ(Mat4::Zero.TryInverse(), std::nullopt);
}

TEST(Mat4, InverseAffineMatchesTheGeneralInverse) {
    // The uneven scale matters: simply transposing the upper 3x3 part inverts a pure rotation but
    // not this matrix.
    const Mat4 trs = Mat4::TRS({4, -5, 6}, Quat::Euler(35, -120, 10), {2, 0.25f, 5});
    EXPECT_TRUE(Near(trs.InverseAffine(), trs.Inverse(), kTolerance));
    EXPECT_TRUE(Near(trs.InverseAffine() * trs, Mat4::Identity, kTolerance));
    const Vec3 p{1, 2, 3};
    EXPECT_TRUE(Near(trs.InverseAffine().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p, 1e-4f));
}

TEST(Mat4, PointsTranslateAndDirectionsDoNot) {
    const Mat4 m = Mat4::Translate({1, 2, 3}) * Mat4::Scale({2, 2, 2});
    // The scale on the right acts first: 1 * 2 + 1 = 3, 1 * 2 + 2 = 4, 1 * 2 + 3 = 5. With w = 0
    // the added part drops out, which gives (2, 2, 2) below.
    EXPECT_EQ(m.MultiplyPoint3x4({1, 1, 1}), (Vec3{3, 4, 5}));
    EXPECT_EQ(m.MultiplyVector({1, 1, 1}), (Vec3{2, 2, 2}));
    EXPECT_EQ(m * Vec4(Vec3{1, 1, 1}, 0.0f), (Vec4{2, 2, 2, 0}));
    // MultiplyPoint divides by w; MultiplyPoint3x4 ignores the last row.
    Mat4 homogeneous = Mat4::Identity;
    // Makes w equal 2 for any point, so the dividing version halves (2, 4, 6) and the other
    // returns it unchanged.
    homogeneous(3, 3) = 2.0f;
    EXPECT_EQ(homogeneous.MultiplyPoint({2, 4, 6}), (Vec3{1, 2, 3}));
    EXPECT_EQ(homogeneous.MultiplyPoint3x4({2, 4, 6}), (Vec3{2, 4, 6}));
}

TEST(Mat4Projection, PerspectiveMapsNearToMinusOneAndFarToPlusOne) {
    const float fov = 60.0f;
    const float aspect = 2.0f;
    const float zNear = 0.5f;
    const float zFar = 100.0f;
    const Mat4 p = Mat4::Perspective(fov, aspect, zNear, zFar);
    // Half the view's height at distance 1; the field of view is vertical, and the aspect ratio
    // widens x.
    const float halfHeight = std::tan(fov * 0.5f * mathf::Deg2Rad);

    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, zNear}), {0, 0, -1}, kTolerance));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, zFar}), {0, 0, 1}, kTolerance));
    // The frustum's corners land on the NDC corners, at either depth.
    for (const float z : {zNear, 3.0f, zFar}) {
        // The visible area grows in step with z. At z = 3 the half height is about 0.577 * 3 =
        // 1.73 and the half width twice that, 3.46, and both must still map to 1.
        const Vec3 corner{halfHeight * aspect * z, halfHeight * z, z};
        const Vec3 ndc = p.MultiplyPoint(corner);
        EXPECT_NEAR(ndc.x, 1.0f, kTolerance) << z;
        EXPECT_NEAR(ndc.y, 1.0f, kTolerance) << z;
        const Vec3 opposite = p.MultiplyPoint({-corner.x, -corner.y, z});
        EXPECT_NEAR(opposite.x, -1.0f, kTolerance) << z;
        EXPECT_NEAR(opposite.y, -1.0f, kTolerance) << z;
    }
    // Depth grows with distance in front of the camera; clip w is the view depth.
    float previous = -2.0f;
    for (const float z : {0.5f, 1.0f, 2.0f, 10.0f, 50.0f, 100.0f}) {
        const float depth = p.MultiplyPoint({0, 0, z}).z;
        // The start value of -2 lies below the near depth of -1, so the first comparison passes.
        // The steps are far from even: z = 1 already has a depth of about 0.005, so half the depth
        // range is spent between 0.5 and 1.
        EXPECT_GT(depth, previous) << z;
        previous = depth;
        EXPECT_FLOAT_EQ((p * Vec4{0, 0, z, 1}).w, z);
    }
    // Behind the camera is outside the clip range.
    EXPECT_GT(std::fabs(p.MultiplyPoint({0, 0, -1}).z), 1.0f);
}

TEST(Mat4Projection, OrthographicMapsTheBoxOntoTheNdcCube) {
    const Mat4 o = Mat4::Orthographic(-4, 6, -1, 3, 0.5f, 10.5f);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -1, 0.5f}), {-1, -1, -1}, kTolerance));
    EXPECT_TRUE(Near(o.MultiplyPoint({6, 3, 10.5f}), {1, 1, 1}, kTolerance));
    // The middle of the box: x = (-4 + 6) / 2 = 1, y = (-1 + 3) / 2 = 1 and z = (0.5 + 10.5) / 2 =
    // 5.5.
    EXPECT_TRUE(Near(o.MultiplyPoint({1, 1, 5.5f}), {0, 0, 0}, kTolerance));
    // w stays 1, so distance does not shrink anything.
    EXPECT_EQ((o * Vec4{6, 3, 10.5f, 1}).w, 1.0f);
}

// Each call spoils one parameter: equal near and far planes, zero aspect, or a field of view
// outside 0 to 180 degrees, then a box with no width, height or depth. Identity comes back instead
// of a matrix filled by a division by zero.
TEST(Mat4Projection, DegenerateParametersGiveIdentity) {
    EXPECT_EQ(Mat4::Perspective(60, 1, 1, 1), Mat4::Identity);
    EXPECT_EQ(Mat4::Perspective(60, 0, 0.1f, 100), Mat4::Identity);
    EXPECT_EQ(Mat4::Perspective(0, 1, 0.1f, 100), Mat4::Identity);
    EXPECT_EQ(Mat4::Perspective(180, 1, 0.1f, 100), Mat4::Identity);
    EXPECT_EQ(Mat4::Perspective(-30, 1, 0.1f, 100), Mat4::Identity);
    EXPECT_EQ(Mat4::Orthographic(1, 1, 0, 1, 0, 1), Mat4::Identity);
    EXPECT_EQ(Mat4::Orthographic(0, 1, 2, 2, 0, 1), Mat4::Identity);
    EXPECT_EQ(Mat4::Orthographic(0, 1, 0, 1, 3, 3), Mat4::Identity);
}

TEST(Mat4View, IsTheInverseOfTheCameraTransform) {
    const Vec3 position{3, 4, -5};
    const Quat rotation = Quat::Euler(20, 135, 5);
    const Mat4 view = Mat4::View(position, rotation);
    // A camera has no scale, so unit scale is used; the view undoes its rotation and position.
    EXPECT_TRUE(Near(view, Mat4::TRS(position, rotation, Vec3::One).Inverse(), kTolerance));
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(position), Vec3::Zero, kTolerance));
    // Five units along the camera's forward is five units down view-space +z.
    const Vec3 ahead = position + rotation * Vec3::Forward * 5.0f;
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(ahead), {0, 0, 5}, 1e-4f));
    const Vec3 above = position + rotation * Vec3::Up * 2.0f;
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(above), {0, 2, 0}, 1e-4f));
}

TEST(Mat4View, LookAtPutsTheTargetStraightAhead) {
    const Vec3 eye{0, 10, -10};
    const Vec3 target{0, 0, 0};
    const Mat4 view = Mat4::LookAt(eye, target);
    // The target lies on the view's z axis at its true distance, here sqrt(200), about 14.14.
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(target), {0, 0, (target - eye).Magnitude()}, 1e-4f));
    // World up stays on the upper half of the view.
    EXPECT_GT(view.MultiplyVector(Vec3::Up).y, 0.0f);
    // Eye and target share the same x, so the camera is only pitched, by 45 degrees, and its right
    // stays the world's right.
    EXPECT_NEAR(view.MultiplyVector(Vec3::Right).x, 1.0f, kTolerance);
    // Seen through a projection, the target sits in the middle of the screen.
    const Mat4 camera = Mat4::Perspective(60, 1.5f, 0.3f, 100) * view;
    const Vec3 ndc = camera.MultiplyPoint(target);
    EXPECT_NEAR(ndc.x, 0.0f, kTolerance);
    EXPECT_NEAR(ndc.y, 0.0f, kTolerance);
    // 14.14 lies between the near plane at 0.3 and the far plane at 100, so the depth is strictly
    // inside the range.
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

} // namespace
} // namespace platform
