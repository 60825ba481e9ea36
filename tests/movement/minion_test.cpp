// Minion on a bezier path: the closest point to its target, its turn along the road without roll
// and with angles in [0, 360), and the road test.
#include "movement/minion.h"
#include "platform/path/bezier_path.h"
#include "tests/movement/movement_fixture.h"

#include <string>

namespace movement {
namespace {

using platform::Vec3;

class MinionTest : public movement_testing::MovementTest {
protected:
    MinionTest() {
        minion.pathObject.Reset(&bezier);
        minion.target.Reset(&runner);
    }
    // A straight road from `from` to `to`, its controls on the line.
    void Road(Vec3 from, Vec3 to) {
        bezier.SetPoints({from, from + (to - from) * 0.25f, from + (to - from) * 0.75f, to});
    }

    platform::SceneNode& road = engine.CreateNode("Road");
    platform::BezierPath& bezier = road.AddScript<platform::BezierPath>();
    platform::SceneNode& runner = engine.CreateNode("Runner");
    platform::SceneNode& node = engine.CreateNode("Minion");
    Minion& minion = node.AddScript<Minion>();
};

TEST_F(MinionTest, SitsAtTheClosestPointTurnedAlongTheRoad) {
    Road({0, 0, 0}, {0, 0, 20});
    runner.SetPosition({3, 1, 7});
    Frame();
    EXPECT_NEAR((node.Position() - Vec3(0, 0, 7)).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(node.EulerAngles().y, 0.0f, 1e-3f);
    runner.SetPosition({-3, 0, 40});
    Frame();
    EXPECT_NEAR((node.Position() - Vec3(0, 0, 20)).Magnitude(), 0.0f, 1e-4f) << "held at the end";
}

TEST_F(MinionTest, AnglesAreKeptInZeroTo360AndRollIsDropped) {
    // Heading toward -x and climbing: yaw 270 (not -90), pitch up is a small negative x angle,
    // which becomes just under 360.
    Road({20, 0, 0}, {0, 2, 0});
    runner.SetPosition({10, 1, 4});
    Frame();
    const Vec3 euler = node.EulerAngles();
    EXPECT_NEAR(euler.y, 270.0f, 1e-2f);
    EXPECT_GT(euler.x, 350.0f);
    EXPECT_LT(euler.x, 360.0f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
    EXPECT_NEAR((node.Forward() - Vec3(-20, 2, 0).Normalized()).Magnitude(), 0.0f, 1e-4f);
}

struct RoadCase {
    std::string name;
    Vec3 position;
    bool out;
};

class MinionRoad : public MinionTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(MinionRoad, APointIsOffTheRoadPastItsHalfWidth) {
    Road({0, 0, 0}, {0, 0, 20});
    runner.SetPosition({0, 0, 5});
    Frame();
    const RoadCase& c = GetParam();
    EXPECT_EQ(minion.ItsOutOfTheRoad(c.position), c.out);
    EXPECT_NEAR((minion.m_v3RelativePositionFromMinion - (c.position - Vec3(0, 0, 5))).Magnitude(),
                0.0f, 1e-4f);
    runner.SetPosition(c.position);
    EXPECT_EQ(minion.ItsOutOfTheRoad(runner), c.out) << "the same for a node";
}

INSTANTIATE_TEST_SUITE_P(Cases, MinionRoad,
                         ::testing::Values(RoadCase{"Centre", {0, 0, 5}, false},
                                           RoadCase{"AtTheEdge", {9, 0, 5}, false},
                                           RoadCase{"PastTheRightEdge", {9.01f, 0, 5}, true},
                                           RoadCase{"PastTheLeftEdge", {-9.5f, 0, 8}, true},
                                           RoadCase{"FarAheadButOnTheRoad", {2, 5, 30}, false}),
                         [](const ::testing::TestParamInfo<RoadCase>& param) {
                             return param.param.name;
                         });

} // namespace
} // namespace movement
