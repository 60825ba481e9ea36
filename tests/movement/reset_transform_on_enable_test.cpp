// ResetTransformOnEnable: back to the authored local position on every enabling and disabling,
// with the error line on disabling.
#include "movement/reset_transform_on_enable.h"
#include "tests/movement/movement_fixture.h"

namespace movement {
namespace {

using platform::Vec3;

class ResetTransformTest : public movement_testing::MovementTest {
protected:
    ResetTransformTest() {
        // Off the origin, so local and world positions differ: a child reset to local (1, 2, 3)
        // stands at world (11, 2, 3).
        parent.SetPosition({10, 0, 0});
        child.SetLocalPosition({5, 5, 5});
    }

    platform::SceneNode& parent = engine.CreateNode("Parent");
    platform::SceneNode& child = engine.CreateNode("Child", &parent);
};

TEST_F(ResetTransformTest, ResetsOnEnableAndDisableAndLogsTheDisable) {
    // AddScript enables the script at once, while m_Transform is still empty, which logs the
    // expected error; the log is cleared afterwards so the counts below start at zero.
    auto& reset = parent.AddScript<ResetTransformOnEnable>();
    ASSERT_TRUE(log.Contains("MissingReferenceError")) << "enabled before its target was set";
    log.Clear();
    reset.m_Position = {1, 2, 3};
    reset.m_Transform.Reset(&child);
    reset.SetEnabled(false);
    EXPECT_EQ(child.LocalPosition(), Vec3(1, 2, 3));
    child.SetLocalPosition({5, 5, 5});
    reset.SetEnabled(true);
    EXPECT_EQ(child.LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    child.SetLocalPosition({7, 7, 7});
    // Deactivating the node disables its script too, which brings the second "Disable called"
    // line. The child is moved away first, so the reset can be seen.
    parent.SetActive(false);
    EXPECT_EQ(child.LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(log.CountText("Disable called"), 2u);
    child.SetLocalPosition({7, 7, 7});
    parent.SetActive(true);
    EXPECT_EQ(child.LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2u) << "enabling logs nothing";
}

} // namespace
} // namespace movement
