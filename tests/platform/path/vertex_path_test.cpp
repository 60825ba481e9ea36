// The sampled path's queries: closest point and distance against a walk over every segment, the
// end-of-path rules, directions round a corner, and the degenerate paths.
#include "platform/math/math_print.h"
#include "platform/math/mathf.h"
#include "platform/path/vertex_path.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

// The nearest point of every segment in turn: what the tree search must agree with.
struct BruteNearest {
    Vec3 point;
    // Distance from the start of the path to the point, measured along the segments.
    float along = 0.0f;
    // Starts at infinity so the first segment is taken whatever its distance; with fewer than two
    // points it stays infinite.
    float sqrDistance = mathf::Infinity;
};

BruteNearest Brute(const std::vector<Vec3>& points, Vec3 q) {
    BruteNearest best;
    float walked = 0.0f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 d = points[i + 1] - points[i];
        const float len2 = d.SqrMagnitude();
        // Projects the query onto the segment and clamps it to the ends. For a segment from 0 to 4
        // on x and a query at (1, 3, 0), t is 4 / 16 = 0.25 and the point is (1, 0, 0). A segment
        // of zero length uses its start, which avoids dividing zero by zero.
        const float t = len2 > 0.0f ? mathf::Clamp01(Vec3::Dot(q - points[i], d) / len2) : 0.0f;
        const Vec3 p = points[i] + d * t;
        const float sqr = (p - q).SqrMagnitude();
        // The strict comparison keeps the earlier segment on a tie.
        if (sqr < best.sqrDistance) {
            best = {p, walked + std::sqrt(len2) * t, sqr};
        }
        // Added only after the comparison, because the distance stored above needs the length
        // walked before this segment.
        walked += std::sqrt(len2);
    }
    return best;
}

// A road that winds over hills and doubles back on itself: many segments in every box.
std::vector<Vec3> WindingRoad(int count) {
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        // The sines have different periods and z also drifts by s, so the road crosses the same
        // area repeatedly without retracing itself.
        const float s = static_cast<float>(i) * 0.05f;
        points.emplace_back(30.0f * std::sin(s * 0.7f), 2.0f * std::sin(s * 3.0f),
                            20.0f * std::sin(s * 1.3f) + s);
    }
    return points;
}

TEST(VertexPath, ClosestPointAndDistanceAgreeWithAWalkOverEverySegment) {
    const std::vector<Vec3> points = WindingRoad(3000);
    const VertexPath path(points);
    // A fixed seed makes a failing query number repeatable from run to run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-40.0f, 40.0f);
    for (int i = 0; i < 500; ++i) {
        // Height is scaled down to within 8 of zero, since the road itself stays within 2.
        const Vec3 q(coordinate(random), coordinate(random) * 0.2f, coordinate(random));
        const BruteNearest expected = Brute(points, q);
        const Vec3 found = path.GetClosestPointOnPath(q);
        // The same distance to the path; where two stretches are equally near, either point.
        EXPECT_NEAR((found - q).SqrMagnitude(), expected.sqrDistance,
                    1e-4f * (1.0f + expected.sqrDistance))
            << "query " << i;
        // Distances along the path are comparable only if both searches chose the same spot; an
        // equally near point on another stretch may lie far along. The tolerance is looser because
        // many segment lengths are summed.
        if ((found - expected.point).Magnitude() < 1e-3f) {
            EXPECT_NEAR(path.GetClosestDistanceAlongPath(q), expected.along, 1e-2f) << i;
        }
    }
}

TEST(VertexPath, OfEquallyNearPointsTheEarliestAlongThePathWins) {
    // A U: the query in the middle is equally near both arms.
    const std::vector<Vec3> points{{-1, 0, 10}, {-1, 0, 0}, {1, 0, 0}, {1, 0, 10}};
    const VertexPath path(points);
    // Each arm is 1 away. The first is met 5 units down from its top, while the matching point on
    // the second lies 10 + 2 + 5 = 17 along.
    EXPECT_EQ(path.GetClosestPointOnPath({0, 0, 5}), Vec3(-1, 0, 5));
    EXPECT_FLOAT_EQ(path.GetClosestDistanceAlongPath({0, 0, 5}), 5.0f);
}

struct WrapCase {
    // Becomes the suffix of the generated test's name, so it must be unique and made of letters
    // and digits.
    std::string name;
    EndOfPathInstruction end;
    float distance;
    // Serves as both the wrapped distance and the x coordinate, which are equal because the test
    // path runs along x from the origin.
    float expected;
};

class VertexPathWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(VertexPathWrap, BringsADistanceOntoThePath) {
    // Straight along x, 10 long.
    const std::vector<Vec3> points{{0, 0, 0}, {4, 0, 0}, {10, 0, 0}};
    const VertexPath path(points);
    const WrapCase& c = GetParam();
    EXPECT_FLOAT_EQ(path.WrapDistance(c.distance, c.end), c.expected);
    // Given the raw distance, not the wrapped one, so the point query must apply the same end rule
    // itself.
    EXPECT_NEAR(path.GetPointAtDistance(c.distance, c.end).x, c.expected, 1e-5f);
}

// With length 10, Loop takes the remainder shifted into 0 to 10, so -1 becomes 9 and 10 itself
// becomes 0. Reverse repeats every 20: 11 comes back to 20 - 11 = 9, and 21 has passed a full
// round trip and stands at 1. Stop clamps to the ends.
INSTANTIATE_TEST_SUITE_P(
    Rules, VertexPathWrap,
    ::testing::Values(WrapCase{"LoopInside", EndOfPathInstruction::Loop, 3.0f, 3.0f},
                      WrapCase{"LoopPastTheEnd", EndOfPathInstruction::Loop, 11.0f, 1.0f},
                      WrapCase{"LoopBeforeTheStart", EndOfPathInstruction::Loop, -1.0f, 9.0f},
                      WrapCase{"LoopAtTheEndIsTheStart", EndOfPathInstruction::Loop, 10.0f, 0.0f},
                      WrapCase{"ReversePastTheEnd", EndOfPathInstruction::Reverse, 11.0f, 9.0f},
                      WrapCase{"ReverseTwiceRound", EndOfPathInstruction::Reverse, 21.0f, 1.0f},
                      WrapCase{"StopPastTheEnd", EndOfPathInstruction::Stop, 11.0f, 10.0f},
                      WrapCase{"StopBeforeTheStart", EndOfPathInstruction::Stop, -1.0f, 0.0f}),
    [](const ::testing::TestParamInfo<WrapCase>& param) { return param.param.name; });

TEST(VertexPath, DirectionsTurnSmoothlyRoundACornerAndRotationsLookAlongThem) {
    // Ahead along z, then right along x: the corner vertex's tangent is half way between.
    const std::vector<Vec3> points{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    const VertexPath path(points);
    EXPECT_FLOAT_EQ(path.Length(), 20.0f);
    const Vec3 start = path.GetDirectionAtDistance(0.0f);
    const Vec3 corner = path.GetDirectionAtDistance(10.0f);
    // Stop keeps 20 at the last vertex; Loop would wrap the full length to 0 and give the starting
    // direction.
    const Vec3 end = path.GetDirectionAtDistance(20.0f, EndOfPathInstruction::Stop);
    EXPECT_NEAR((start - Vec3::Forward).Magnitude(), 0.0f, 1e-6f);
    EXPECT_NEAR((corner - Vec3(1, 0, 1).Normalized()).Magnitude(), 0.0f, 1e-6f);
    EXPECT_NEAR((end - Vec3::Right).Magnitude(), 0.0f, 1e-6f);
    // Midway between the vertex directions (0, 0, 1) and about (0.71, 0, 0.71) the plain average
    // is (0.35, 0, 0.85), only 0.92 long, so the unit length check shows the result is normalised
    // after blending.
    const Vec3 halfway = path.GetDirectionAtDistance(5.0f);
    EXPECT_NEAR(halfway.Magnitude(), 1.0f, 1e-6f);
    EXPECT_GT(halfway.x, 0.0f);
    EXPECT_GT(halfway.z, halfway.x) << "leaning toward the corner's turn, not yet past it";

    const Quat rotation = path.GetRotationAtDistance(10.0f);
    EXPECT_NEAR((rotation * Vec3::Forward - corner).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((rotation * Vec3::Up - Vec3::Up).Magnitude(), 0.0f, 1e-5f) << "no roll";
}

TEST(VertexPath, AClosedPathsEndsShareOneTangent) {
    // Repeating the first point at the end is what marks the path as closed. It leaves along +z
    // and arrives along -x, so the shared tangent is halfway between, (-1, 0, 1) normalised.
    const std::vector<Vec3> square{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}, {0, 0, 0}};
    const VertexPath path(square);
    const Vec3 start = path.GetDirectionAtDistance(0.0f);
    const Vec3 end = path.GetDirectionAtDistance(40.0f, EndOfPathInstruction::Stop);
    EXPECT_NEAR((start - end).Magnitude(), 0.0f, 1e-6f);
    EXPECT_NEAR((start - Vec3(-1, 0, 1).Normalized()).Magnitude(), 0.0f, 1e-6f);
}

TEST(VertexPath, DegeneratePathsAreAPointOrTheOrigin) {
    const VertexPath empty;
    EXPECT_EQ(empty.GetClosestPointOnPath({3, 4, 5}), Vec3::Zero);
    EXPECT_EQ(empty.GetPointAtDistance(2.0f), Vec3::Zero);
    EXPECT_EQ(empty.Length(), 0.0f);
    const std::vector<Vec3> one{{1, 2, 3}};
    // One vertex gives a length of zero, so there is no segment to take a direction from and no
    // length to wrap by. Direction falls back to forward, and even Loop must answer 0 where a
    // remainder by zero would give NaN.
    const VertexPath point(one);
    EXPECT_EQ(point.GetClosestPointOnPath({9, 9, 9}), Vec3(1, 2, 3));
    EXPECT_EQ(point.GetClosestDistanceAlongPath({9, 9, 9}), 0.0f);
    EXPECT_EQ(point.GetDirectionAtDistance(4.0f), Vec3::Forward);
    EXPECT_EQ(point.WrapDistance(4.0f, EndOfPathInstruction::Loop), 0.0f);
}

} // namespace
} // namespace platform
