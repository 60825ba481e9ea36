// CursorMove: offset from the pointer, tilt while held, tint while the space key is held.
#include "crafting/cursor_move.h"
#include "platform/input/scripted_source.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

namespace crafting::testing {
namespace {

using platform::Rgba;
using platform::Vec3;

// The three cases run on one engine and one cursor, each starting from the state the last one
// left: the second shows the tilt going back to 0 on release, the third shows it returning while
// the tint holds.
TEST(CursorMoveTest, FollowsTiltsAndTints) {
    platform::LogCapture log;
    platform::ScriptedSource input;
    platform::Engine engine;
    engine.SetConsoleLogging(false);
    // Attached before any node exists, so the closing check also counts errors logged during
    // setup.
    engine.GetLogger().AddSink(&log);
    engine.GetInput().AttachSource(&input);
    platform::SceneNode& node = engine.CreateNode("Cursor");
    auto& image = node.AddScript<platform::Image>();
    auto& cursor = node.AddScript<CursorMove>();
    cursor.x = 10.0f;
    cursor.y = 20.0f;
    const Rgba normal{1.0f, 1.0f, 1.0f, 1.0f};
    const Rgba spaced{1.0f, 0.0f, 0.0f, 1.0f};
    cursor.c = {normal, spaced};

    struct Case {
        bool press;
        bool space;
        float tilt;
        Rgba tint;
    };
    for (const Case c : {Case{true, false, 40.0f, normal}, Case{false, true, 0.0f, spaced},
                         Case{true, true, 40.0f, spaced}}) {
        SCOPED_TRACE(::testing::Message() << "pointer " << c.press << ", space " << c.space);
        if (c.press) {
            input.PressPointer(100.0f, 200.0f);
        } else {
            // The release carries the same position as the press, so one expected position serves
            // held and unheld cases.
            input.ReleasePointer(100.0f, 200.0f);
        }
        if (c.space) {
            input.PressKey(platform::Key::Space);
        } else {
            input.ReleaseKey(platform::Key::Space);
        }
        engine.Step(0.01);
        // 100 + 10 across and 200 − 20 up: the vertical offset is subtracted.
        EXPECT_EQ(node.Position(), Vec3(110.0f, 180.0f, 0.0f));
        // The angle is read back from a rotation, so it gets a tolerance.
        EXPECT_NEAR(node.EulerAngles().z, c.tilt, 1e-3f);
        EXPECT_EQ(image.Color(), c.tint);
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

} // namespace
} // namespace crafting::testing
