// MoveOnPathScript on the waypoints of the "Path" node: placed on its waypoint at start, still
// while not started, walking and turning toward each waypoint, and looping back to waypoint 0.
#include "movement/editor_path_script.h"
#include "movement/move_on_path_script.h"
#include "tests/movement/movement_fixture.h"

namespace movement {
namespace {

using platform::Vec3;

class MoveOnPathTest : public movement_testing::MovementTest {
protected:
    MoveOnPathTest() {
        const Vec3 points[] = {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}};
        for (const Vec3& p : points) {
            platform::SceneNode& waypoint = engine.CreateNode("Waypoint", &pathNode);
            waypoint.SetPosition(p);
        }
        editor.RebuildPathObjects();
        walker.speed = 2.0f;
        walker.reachDistance = 0.5f;
    }

    platform::SceneNode& pathNode = engine.CreateNode("Path");
    EditorPathScript& editor = pathNode.AddScript<EditorPathScript>();
    platform::SceneNode& node = engine.CreateNode("Walker");
    MoveOnPathScript& walker = node.AddScript<MoveOnPathScript>();
};

TEST_F(MoveOnPathTest, TheEditorListIsTheHierarchyButItsOwnNode) {
    ASSERT_EQ(editor.theArray.size(), 4u);
    EXPECT_EQ(editor.theArray[0], &pathNode);
    ASSERT_EQ(editor.path_objs.size(), 3u);
    EXPECT_EQ(editor.path_objs[0], &pathNode.Child(0));
}

TEST_F(MoveOnPathTest, NotStartedItStaysOnItsFirstWaypoint) {
    walker.CurrentWayPointID = 1;
    node.SetPosition({9, 9, 9});
    Frames(30);
    EXPECT_EQ(node.Position(), Vec3(0, 0, 4));
    EXPECT_EQ(walker.last_position, Vec3(0, 0, 4));
    EXPECT_EQ(walker.PathToFollow.Get(), &editor);
    EXPECT_EQ(walker.Path.Get(), &pathNode);
    EXPECT_EQ(walker.CurrentWayPointID, 1);
}

TEST_F(MoveOnPathTest, WalksTheWaypointsAndLoopsBackToTheFirst) {
    walker.isStart = true;
    Frame(0.25); // on waypoint 0: reached at once, heads for 1 from the next frame
    EXPECT_EQ(walker.CurrentWayPointID, 1);
    Frame(0.25);
    EXPECT_NEAR((node.Position() - Vec3(0, 0, 0.5f)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_GT(node.Forward().z, 0.0f) << "turning toward waypoint 1";
    // 3.5 to go at 0.5 a frame: reached from within 0.5, measured before that frame's step.
    Frames(6, 0.25);
    EXPECT_EQ(walker.CurrentWayPointID, 1) << "0.5 away now: reached in the next frame";
    Frame(0.25);
    EXPECT_EQ(walker.CurrentWayPointID, 2);
    EXPECT_EQ(node.Position(), Vec3(0, 0, 4)) << "landed exactly";
    Frames(8, 0.25);
    EXPECT_EQ(walker.CurrentWayPointID, 0) << "after the last waypoint, back to the first";
    EXPECT_EQ(node.Position(), Vec3(4, 0, 4));
    Frame(0.25);
    EXPECT_NEAR((node.Position() - Vec3(4 - 0.3535534f, 0, 4 - 0.3535534f)).Magnitude(), 0.0f,
                1e-4f)
        << "heading for waypoint 0";
}

} // namespace
} // namespace movement
