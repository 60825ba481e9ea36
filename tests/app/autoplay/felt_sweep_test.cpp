#include "app/autoplay/felt_sweep.h"

#include <gtest/gtest.h>
#include <vector>

namespace tuft::autoplay {
namespace {

using platform::Vec2;
using platform::Vec3;

// A 3 x 3 grid listed out of order, with an unlisted vertex in the middle of the list's range.
class FeltSweepGrid : public ::testing::Test {
protected:
    void SetUp() override {
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                vertices.push_back(Vec3(static_cast<float>(x), static_cast<float>(y), 0.5f));
            }
        }
        vertices.push_back(Vec3(9.0f, 9.0f, 0.0f)); // not listed
        listed = {8, 0, 4, 2, 6, 1, 3, 5, 7};
        sweep.Plan(vertices, listed, 1.0f);
    }

    std::vector<Vec2> Order() const {
        std::vector<Vec2> points;
        for (std::size_t i = 0; i < sweep.Size(); ++i) {
            points.push_back(sweep.PointOf(i));
        }
        return points;
    }

    std::vector<Vec3> vertices;
    std::vector<int> listed;
    FeltSweep sweep;
};

TEST_F(FeltSweepGrid, SweepsBandsBottomUpAlternatingDirection) {
    const std::vector<Vec2> expected{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1},
                                     {0, 1}, {0, 2}, {1, 2}, {2, 2}};
    ASSERT_EQ(Order().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Order()[i].x, expected[i].x) << i;
        EXPECT_EQ(Order()[i].y, expected[i].y) << i;
        // The entry names its vertex by position in the list, as the fixed flags are kept.
        const Vec3& v = vertices[static_cast<std::size_t>(listed[sweep.ListPositionOf(i)])];
        EXPECT_EQ(v.x, expected[i].x) << i;
        EXPECT_EQ(v.y, expected[i].y) << i;
    }
}

TEST_F(FeltSweepGrid, CursorSkipsShapedPointsAndEndsWhenAllAreShaped) {
    std::vector<bool> fixed(listed.size(), false);
    ASSERT_EQ(sweep.NextUnfixed(fixed), 0u);
    // Stays on the same point until it is shaped.
    EXPECT_EQ(sweep.NextUnfixed(fixed), 0u);

    // Shaping the next two in the path (list positions 1 = (0,0) and 5 = (1,0)) moves past them.
    fixed[1] = true;
    fixed[5] = true;
    EXPECT_EQ(sweep.NextUnfixed(fixed), 2u);

    // Giving up on a point moves past it even though it is not shaped.
    sweep.Skip();
    EXPECT_EQ(sweep.NextUnfixed(fixed), 3u);

    fixed.assign(fixed.size(), true);
    EXPECT_EQ(sweep.NextUnfixed(fixed), std::nullopt);
}

TEST(FeltSweep, EmptyListHasNoPath) {
    FeltSweep sweep;
    const std::vector<Vec3> vertices{Vec3(0, 0, 0)};
    sweep.Plan(vertices, {}, 0.35f);
    EXPECT_EQ(sweep.Size(), 0u);
    EXPECT_EQ(sweep.NextUnfixed({}), std::nullopt);
}

} // namespace
} // namespace tuft::autoplay
