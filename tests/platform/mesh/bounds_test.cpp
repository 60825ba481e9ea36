// Bounds arithmetic, in particular the box a renderer reports for a transformed mesh.
#include "platform/mesh/bounds.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// Compared per component with a small absolute tolerance, since a rotated box goes through sine
// and cosine and rarely lands on exact floats.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(Bounds, EncapsulateContainsAndIntersects) {
    Bounds b = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
    // Only the faces the point lies beyond move: min x goes from 0 to -1 and max y from 1 to 2,
    // while z keeps 0 to 1 because 0.5 is already inside.
    b.Encapsulate(Vec3{-1, 2, 0.5f});
    EXPECT_EQ(b.Min(), Vec3(-1, 0, 0));
    EXPECT_EQ(b.Max(), Vec3(1, 2, 1));
    EXPECT_TRUE(b.Contains({1, 2, 1}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds::FromMinMax({1, 2, 1}, {3, 3, 3}))); // touching counts
    EXPECT_FALSE(b.Intersects(Bounds::FromMinMax({1.5f, 0, 0}, {3, 3, 3})));
}

TEST(Bounds, TransformedIsTheBoxOfTheEightCorners) {
    // The constructor takes a centre and a full size, so the corners lie at plus and minus 1.
    const Bounds unit({0, 0, 0}, {2, 2, 2});
    struct Case {
        const char* name;
        Mat4 matrix;
        Vec3 center, size;
    };
    // The corner (1, y, 1) is sqrt(2) from the y axis, and a 45 degree turn brings it onto an
    // axis, so x and z each span 2 * sqrt(2).
    const float diagonal = 2.0f * std::sqrt(2.0f);
    const Case cases[] = {
        {"translate", Mat4::Translate({5, 0, -1}), {5, 0, -1}, {2, 2, 2}},
        {"scale", Mat4::Scale({1, 3, 0.5f}), {0, 0, 0}, {2, 6, 1}},
        {"turn 45 about y",
         Mat4::TRS({1, 2, 3}, Quat::Euler({0, 45, 0}), Vec3::One),
         {1, 2, 3},
         {diagonal, 2, diagonal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bounds b = unit.Transformed(c.matrix);
        ExpectNear(b.center, c.center);
        ExpectNear(b.Size(), c.size);
    }
}

} // namespace
} // namespace platform::testing
