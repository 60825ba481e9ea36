// The bot's trim path: rows that cover the box for a tool of the planned reach, a cursor that
// glides at the given step and starts over, counting passes.
#include "app/autoplay/trim_sweep.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace tuft::autoplay {
namespace {

using platform::Vec2;

float Distance(Vec2 a, Vec2 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

TEST(TrimSweep, RowsRunFromTheFarEdgeBackAndForthWithinTheMargin) {
    TrimSweep sweep;
    sweep.Plan({-2.0f, -2.0f}, {2.0f, 2.0f}, 1.0f, 0.25f);
    const std::vector<Vec2>& p = sweep.Points();
    // 3.5 units between the outer rows at most 1 apart: 5 rows, 2 points each.
    ASSERT_EQ(p.size(), 10u);
    EXPECT_EQ(p[0], Vec2(-1.75f, 1.75f));
    EXPECT_EQ(p[1], Vec2(1.75f, 1.75f));
    EXPECT_EQ(p[2], Vec2(1.75f, 0.875f));
    EXPECT_EQ(p[3], Vec2(-1.75f, 0.875f));
    EXPECT_EQ(p[9], Vec2(1.75f, -1.75f));
    EXPECT_EQ(sweep.Position(), p[0]);
}

TEST(TrimSweep, EveryPointOfTheBoxIsWithinReachOfThePath) {
    const float reach = 0.35f;
    TrimSweep sweep;
    sweep.Plan({-2.1f, -1.3f}, {1.9f, 2.2f}, 1.4f * reach, 0.5f * reach);
    std::vector<Vec2> walked{sweep.Position()};
    while (sweep.Passes() == 0) {
        walked.push_back(sweep.Advance(0.05f));
    }
    for (float x = -2.1f; x <= 1.9f; x += 0.1f) {
        for (float z = -1.3f; z <= 2.2f; z += 0.1f) {
            float nearest = 1e9f;
            for (const Vec2& w : walked) {
                nearest = std::min(nearest, Distance(w, {x, z}));
            }
            ASSERT_LT(nearest, reach) << x << ", " << z;
        }
    }
}

TEST(TrimSweep, TheCursorGlidesByTheStepThroughCornersAndStartsOver) {
    TrimSweep sweep;
    sweep.Plan({0.0f, 0.0f}, {2.0f, 1.0f}, 1.0f, 0.0f);
    // Rows at z = 1 and z = 0: (0,1) -> (2,1) -> (2,0) -> (0,0), then back to (0,1).
    EXPECT_EQ(sweep.Advance(1.5f), Vec2(1.5f, 1.0f));
    EXPECT_EQ(sweep.Advance(1.0f), Vec2(2.0f, 0.5f)) << "round the corner";
    EXPECT_EQ(sweep.Passes(), 0);
    EXPECT_EQ(sweep.Advance(2.5f), Vec2(0.0f, 0.0f));
    EXPECT_EQ(sweep.Advance(0.5f), Vec2(0.0f, 0.5f));
    EXPECT_EQ(sweep.Passes(), 1);
    EXPECT_EQ(sweep.Advance(0.0f), Vec2(0.0f, 0.5f));
    EXPECT_EQ(sweep.Advance(-1.0f), Vec2(0.0f, 0.5f));
}

TEST(TrimSweep, ADegenerateBoxIsOneRow) {
    TrimSweep sweep;
    sweep.Plan({1.0f, 3.0f}, {1.0f, 3.0f}, 0.5f, 0.2f);
    ASSERT_EQ(sweep.Points().size(), 2u);
    EXPECT_EQ(sweep.Advance(1.0f), Vec2(1.0f, 3.0f));
    EXPECT_FALSE(TrimSweep().Planned());
}

} // namespace
} // namespace tuft::autoplay
