/*
 * Drives CanvasHelper through a scripted screen and checks its static change events, its anchoring
 * of the safe area and its static size queries. A test chooses phone or desktop, builds canvases
 * through MakeCanvas, steps a frame so that the helpers settle, then changes the screen and steps
 * again. Two counters subscribed to the events show which kind of change was reported and how
 * often, so a second helper that also polled would appear as a double count.
 */
#include "foundation/helpers/canvas_helper.h"
#include "foundation/helpers/mobile_platform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/foundation/scene_fixture.h"

#include <gtest/gtest.h>

namespace VexmorLibrary::Helpers {
namespace {

using platform::PixelRect;
using platform::RectTransform;
using platform::SceneNode;
using platform::ScreenInfo;
using platform::ScreenSize;
using platform::Vec2;

class CanvasHelperTest : public foundation::testing::SceneFixture {
protected:
    struct Counter {
        int calls = 0;
        void Count() { ++calls; }
    };

    CanvasHelperTest() {
        CanvasHelper::onOrientationChange().Add<&Counter::Count>(&orientations);
        CanvasHelper::onResolutionChange().Add<&Counter::Count>(&resolutions);
    }

    // A canvas node with a helper and a "SafeArea" child whose anchors start at (0.5, 0.5).
    CanvasHelper& MakeCanvas(platform::Engine& e, platform::Scene& s, const char* name) {
        SceneNode& node = e.CreateNode(name, s);
        node.AddScript<platform::Canvas>();
        SceneNode& safe = e.CreateNode(CanvasHelper::kSafeAreaName, s, &node);
        RectTransform& rect = safe.AddScript<RectTransform>();
        // With no size of its own the rectangle takes its size from the anchors alone, which lets
        // the size checks below follow from the anchor values.
        rect.SetSizeDelta({0.0f, 0.0f});
        return node.AddScript<CanvasHelper>();
    }

    // One frame is enough: the polling helper sees the new screen during that step and notifies
    // before the call returns.
    void Screen(ScreenSize size, PixelRect safe) {
        input.SetScreen(ScreenInfo{size, safe});
        Frames(1);
    }

    Counter orientations;
    Counter resolutions;
};

void ExpectAnchors(const CanvasHelper& helper, Vec2 min, Vec2 max) {
    // A failed ASSERT returns from this function only; it guards the dereferences below, while the
    // calling test goes on.
    ASSERT_TRUE(helper.safeAreaTransform);
    EXPECT_NEAR(helper.safeAreaTransform->AnchorMin().x, min.x, 1e-6f);
    EXPECT_NEAR(helper.safeAreaTransform->AnchorMin().y, min.y, 1e-6f);
    EXPECT_NEAR(helper.safeAreaTransform->AnchorMax().x, max.x, 1e-6f);
    EXPECT_NEAR(helper.safeAreaTransform->AnchorMax().y, max.y, 1e-6f);
}

TEST_F(CanvasHelperTest, ASafeAreaChangeOnAPhoneReanchorsEveryHelpersSafeArea) {
    OverrideMobilePlatform(true);
    // The safe rectangle is x, y, width, height, so y runs from 100 / 2000 = 0.05 to (100 + 1800)
    // / 2000 = 0.95.
    input.SetScreen(ScreenInfo{{1000, 2000}, {0, 100, 1000, 1800}});
    Frames(1);
    CanvasHelper* first = nullptr;
    CanvasHelper* second = nullptr;
    Load([&](platform::Engine& e, platform::Scene& s) {
        first = &MakeCanvas(e, s, "First");
        second = &MakeCanvas(e, s, "Second");
    });
    Frames(1);
    ExpectAnchors(*first, {0.0f, 0.05f}, {1.0f, 0.95f});
    ExpectAnchors(*second, {0.0f, 0.05f}, {1.0f, 0.95f});

    // Now x runs from 50 / 1000 = 0.05 to 950 / 1000 = 0.95, and y from 200 / 2000 = 0.1 to 1900 /
    // 2000 = 0.95.
    Screen({1000, 2000}, {50, 200, 900, 1700});
    ExpectAnchors(*first, {0.05f, 0.1f}, {0.95f, 0.95f});
    ExpectAnchors(*second, {0.05f, 0.1f}, {0.95f, 0.95f});
    EXPECT_EQ(orientations.calls, 0);
    EXPECT_EQ(resolutions.calls, 0) << "a phone reports turns, not resolutions";

    // The laid-out safe area of the first helper, in canvas units (scale factor 1).
    const Vec2 size = CanvasHelper::GetSafeAreaSize();
    // The anchors span 0.9 of 1000 and 0.85 of 2000.
    EXPECT_NEAR(size.x, 900.0f, 1e-3f);
    EXPECT_NEAR(size.y, 1700.0f, 1e-3f);
    EXPECT_EQ(CanvasHelper::GetCanvasSize(), (Vec2{1000.0f, 2000.0f}));
}

TEST_F(CanvasHelperTest, ATurnOnAPhoneIsReportedOnceWithoutReanchoring) {
    OverrideMobilePlatform(true);
    CanvasHelper* first = nullptr;
    Load([&](platform::Engine& e, platform::Scene& s) {
        first = &MakeCanvas(e, s, "First");
        MakeCanvas(e, s, "Second");
    });
    Frames(1);
    ExpectAnchors(*first, {0.0f, 0.0f}, {1.0f, 1.0f});
    // Turned, with a safe area of the same size shifted: only the turn is seen.
    Screen({1920, 1080}, {0, 0, 1920, 1080});
    EXPECT_EQ(orientations.calls, 1) << "only the first helper polls";
    EXPECT_TRUE(CanvasHelper::isLandscape());
    // The screen stays the same, so a count above one would mean that the state is reported per
    // frame, not per change.
    Frames(3);
    EXPECT_EQ(orientations.calls, 1);
}

TEST_F(CanvasHelperTest, OnTheDesktopAResizeIsAResolutionChange) {
    OverrideMobilePlatform(false);
    Load([&](platform::Engine& e, platform::Scene& s) {
        MakeCanvas(e, s, "First");
        MakeCanvas(e, s, "Second");
    });
    Frames(1);
    Screen({800, 600}, {0, 0, 800, 600});
    EXPECT_EQ(resolutions.calls, 1);
    EXPECT_EQ(orientations.calls, 0);
    EXPECT_TRUE(CanvasHelper::isLandscape());
    // Setting identical values is not a change, even though the screen was set again.
    Screen({800, 600}, {0, 0, 800, 600});
    EXPECT_EQ(resolutions.calls, 1);

    // Removal must be immediate, because the very next frame has to be polled by the remaining
    // helper.
    engine.DestroyImmediate(*engine.FindNode("First"));
    Screen({600, 800}, {0, 0, 600, 800});
    EXPECT_EQ(resolutions.calls, 2) << "the next helper polls once the first is gone";
    EXPECT_FALSE(CanvasHelper::isLandscape());
}

TEST_F(CanvasHelperTest, SizesWithoutAnyHelperAreZero) {
    // With no canvas in the scene there is no first helper to measure, and the queries fall back
    // to a zero vector.
    Load([](platform::Engine&, platform::Scene&) {});
    EXPECT_EQ(CanvasHelper::GetCanvasSize(), Vec2{});
    EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), Vec2{});
}

} // namespace
} // namespace VexmorLibrary::Helpers
