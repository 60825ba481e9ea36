// The bezier path object: its sampling at even spacing, closed paths, bad point lists, and the
// vertex path following the node and the settings.
#include "platform/log/log.h"
#include "platform/math/math_print.h"
#include "platform/path/bezier_path.h"
#include "platform/scene/engine.h"

#include <cmath>
#include <gtest/gtest.h>

namespace platform {
namespace {

class BezierPathTest : public ::testing::Test {
protected:
    BezierPathTest() {
        engine.SetConsoleLogging(false);
        engine.GetLogger().AddSink(&log);
    }

    // Declared before the engine so that it is destroyed after it: members go in reverse order,
    // and the engine's logger is given this sink's address in the constructor.
    LogCapture log;
    Engine engine;
    SceneNode& node = engine.CreateNode("Road");
    BezierPath& bezier = node.AddScript<BezierPath>();
};

TEST_F(BezierPathTest, SamplesEvenlyAlongTheCurveAndEndsOnIt) {
    // A straight segment with its controls on the line, 10 long, sampled every 0.25 and 0.3.
    bezier.SetPoints({{0, 0, 0}, {2, 0, 0}, {7, 0, 0}, {10, 0, 0}});
    // 10 / 0.25 is 40 steps, hence 41 points. The controls at 2 and 7 make speed along the curve
    // uneven, so equal steps of the curve parameter would fail the position check below.
    bezier.SetSpacing(0.25f);
    const VertexPath& path = bezier.Path();
    ASSERT_EQ(path.NumPoints(), 41u);
    EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
    for (std::size_t i = 0; i < path.NumPoints(); ++i) {
        EXPECT_NEAR(path.Points()[i].x, 0.25f * static_cast<float>(i), 1e-4f) << i;
    }
    // A new spacing must make the next Path() call resample. 10 / 0.3 gives 33 full steps ending
    // at 9.9, and the curve's end is added as one more point: 34 + 1 = 35.
    bezier.SetSpacing(0.3f);
    const VertexPath& resampled = bezier.Path();
    ASSERT_EQ(resampled.NumPoints(), 35u) << "33 full steps and a short last one";
    EXPECT_EQ(resampled.Points().back(), Vec3(10, 0, 0));
    EXPECT_NEAR(resampled.Points()[33].x, 9.9f, 1e-4f);
}

TEST_F(BezierPathTest, VerticesLieOnACurvedSegmentAtMostOneSpacingApart) {
    // A quarter-circle-like arc from (0,0,0) to (10,0,10).
    bezier.SetPoints({{0, 0, 0}, {0, 0, 5.5f}, {4.5f, 0, 10}, {10, 0, 10}});
    bezier.SetSpacing(0.5f);
    const VertexPath& path = bezier.Path();
    const auto points = path.Points();
    for (std::size_t i = 1; i < points.size(); ++i) {
        // A chord is never longer than the curve it spans, so spacing measured along the curve
        // also limits the straight distance. The extra 1e-4 only absorbs rounding.
        EXPECT_LE(Vec3::Distance(points[i - 1], points[i]), 0.5f + 1e-4f) << i;
    }
    // Straight chords are a little shorter than the curve they cut.
    EXPECT_GT(path.Length(), 14.0f);
    // The ends are about 14.14 apart in a straight line, and a true quarter circle of radius 10 is
    // about 15.7 long, so the two limits bracket the expected length.
    EXPECT_LT(path.Length(), 16.0f);
    EXPECT_EQ(points.front(), Vec3(0, 0, 0));
    EXPECT_NEAR((points.back() - Vec3(10, 0, 10)).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(BezierPathTest, AClosedPathReturnsToItsFirstAnchor) {
    // Closed lists hold three points per segment, because the last segment ends on the first
    // anchor. These six make two segments, the second running from (10, 0, 10) back to the origin.
    bezier.SetPoints({{0, 0, 0}, {0, 0, 5}, {5, 0, 10}, {10, 0, 10}, {15, 0, 10}, {10, 0, -5}});
    bezier.SetClosed(true);
    const VertexPath& path = bezier.Path();
    ASSERT_GT(path.NumPoints(), 10u);
    EXPECT_EQ(path.Points().front(), path.Points().back());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(BezierPathTest, APointListWithoutWholeSegmentsIsTheNodesPositionWithOneError) {
    node.SetPosition({1, 2, 3});
    // An open list needs 4, 7, 10 and so on points, which rules out 0, 3 and 5. The last case has
    // 4 points, valid when open but not when closed, where the count must be a multiple of 3.
    const struct {
        std::vector<Vec3> points;
        bool closed;
    } cases[] = {{{}, false},
                 {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false},
                 {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, false},
                 {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, true}};
    for (const auto& c : cases) {
        // The capture is shared by the whole loop, so it is emptied to count this case's errors
        // alone.
        log.Clear();
        bezier.SetPoints(c.points);
        bezier.SetClosed(c.closed);
        EXPECT_EQ(bezier.Path().GetClosestPointOnPath({9, 9, 9}), Vec3(1, 2, 3));
        // Reading the path again without a change must not log again, which is why the count below
        // stays at one.
        bezier.Path();
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.points.size() << " points";
        EXPECT_TRUE(log.Contains("'Road'")) << "the node is named";
    }
}

TEST_F(BezierPathTest, FollowsTheNodesTransform) {
    bezier.SetPoints({{0, 0, 0}, {0, 0, 3}, {0, 0, 7}, {0, 0, 10}});
    EXPECT_NEAR(bezier.Path().GetClosestPointOnPath({5, 0, 5}).x, 0.0f, 1e-5f);
    // The path has already been read once, so these moves must reach it although no setter of the
    // bezier itself is called.
    node.SetPosition({4, 0, 0});
    node.SetRotation(Quat::Euler(0, 90, 0)); // local forward now along world +x
    // Local z from 0 to 10 now maps to world x from 4 to 14 at z = 0, so the query drops straight
    // onto (9, 0, 0), inside the road and not at an end.
    const Vec3 closest = bezier.Path().GetClosestPointOnPath({9, 0, 5});
    EXPECT_NEAR((closest - Vec3(9, 0, 0)).Magnitude(), 0.0f, 1e-4f) << "the road now runs along x";
}

} // namespace
} // namespace platform
