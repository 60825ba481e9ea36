/*
 * Feeds screens to canvases built in code and checks what CanvasHelper makes of them: safe-area
 * anchors, change events and the static size getters. A test picks phone or desktop with
 * OverrideMobilePlatform, loads a scene, then hands a new screen to the scripted input; the
 * helpers notice it while the engine steps, so results are read after a frame. Helpers share their
 * events and getters, and one of them polls on behalf of the rest.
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

    // Separate counters let a test assert both that the expected event fired and that the other
    // one stayed silent.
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
        // With no size delta the laid-out size is the anchors' span alone, which the safe-area
        // size check relies on.
        rect.SetSizeDelta({0.0f, 0.0f});
        // Added last, when the canvas and the named child are already there; nothing in the tests
        // sets safeAreaTransform, the helper has to find it.
        return node.AddScript<CanvasHelper>();
    }

    void Screen(ScreenSize size, PixelRect safe) {
        input.SetScreen(ScreenInfo{size, safe});
        Frames(1);
    }

    Counter orientations;
    Counter resolutions;
};

void ExpectAnchors(const CanvasHelper& helper, Vec2 min, Vec2 max) {
    // A fatal assertion returns from this function, so a helper without a safe area fails here
    // instead of dereferencing null below.
    ASSERT_TRUE(helper.safeAreaTransform);
    EXPECT_NEAR(helper.safeAreaTransform->AnchorMin().x, min.x, 1e-6f);
    EXPECT_NEAR(helper.safeAreaTransform->AnchorMin().y, min.y, 1e-6f);
    EXPECT_NEAR(helper.safeAreaTransform->AnchorMax().x, max.x, 1e-6f);
    EXPECT_NEAR(helper.safeAreaTransform->AnchorMax().y, max.y, 1e-6f);
}

TEST_F(CanvasHelperTest, ASafeAreaChangeOnAPhoneReanchorsEveryHelpersSafeArea) {
    OverrideMobilePlatform(true);
    // Set and stepped before the load, so the helpers start on this screen. The later change keeps
    // 1000 x 2000 and alters the safe area alone. Anchors are fractions of the screen: 100 / 2000
    // = 0.05 at the bottom, (100 + 1800) / 2000 = 0.95 at the top.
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

    Screen({1000, 2000}, {50, 200, 900, 1700});
    ExpectAnchors(*first, {0.05f, 0.1f}, {0.95f, 0.95f});
    ExpectAnchors(*second, {0.05f, 0.1f}, {0.95f, 0.95f});
    EXPECT_EQ(orientations.calls, 0);
    EXPECT_EQ(resolutions.calls, 0) << "a phone reports turns, not resolutions";

    // The laid-out safe area of the first helper, in canvas units (scale factor 1).
    const Vec2 size = CanvasHelper::GetSafeAreaSize();
    // The anchors' span times the canvas: (0.95 - 0.05) * 1000 = 900 and (0.95 - 0.1) * 2000 =
    // 1700.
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
    // The screen stays turned for three more frames, and the count must not grow: a turn is an
    // event, not a state reported per frame.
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
    // The same screen again is no change, so the count stays at 1.
    Screen({800, 600}, {0, 0, 800, 600});
    EXPECT_EQ(resolutions.calls, 1);

    // Gone before the next step, so the new size can only be noticed by the second helper.
    engine.DestroyImmediate(*engine.FindNode("First"));
    Screen({600, 800}, {0, 0, 600, 800});
    EXPECT_EQ(resolutions.calls, 2) << "the next helper polls once the first is gone";
    EXPECT_FALSE(CanvasHelper::isLandscape());
}

TEST_F(CanvasHelperTest, SizesWithoutAnyHelperAreZero) {
    Load([](platform::Engine&, platform::Scene&) {});
    EXPECT_EQ(CanvasHelper::GetCanvasSize(), Vec2{});
    EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), Vec2{});
}

// A canvas that fits the safe area: the 1080 x 1920 reference fits whole inside the safe area at
// the smaller ratio, the canvas lays out in the safe area, and the helper's "SafeArea" child
// fills the canvas rather than taking the insets a second time.
TEST_F(CanvasHelperTest, ACanvasThatFitsTheSafeAreaScalesTheReferenceIntoIt) {
    OverrideMobilePlatform(true);
    struct Case {
        const char* name;
        ScreenInfo screen;
        float scale;
        platform::Rect safeAreaOnScreen;
    };
    // The expected scale is the smaller of safe width / 1080 and safe height / 1920. For 390 x 844
    // that is 0.361 against 0.440, so the width decides; for 768 x 1024 it is 0.711 against 0.533,
    // so the height does.
    const Case cases[] = {
        {"narrow phone: the width decides",
         ScreenInfo::Whole({390, 844}),
         390.0f / 1080.0f,
         {0, 0, 390, 844}},
        {"tablet: the height decides",
         ScreenInfo::Whole({768, 1024}),
         1024.0f / 1920.0f,
         {0, 0, 768, 1024}},
        {"landscape", ScreenInfo::Whole({1280, 720}), 720.0f / 1920.0f, {0, 0, 1280, 720}},
        {"notched phone",
         ScreenInfo{{1170, 2532}, {0, 102, 1170, 2289}},
         1170.0f / 1080.0f,
         {0, 102, 1170, 2289}},
        {"notch on the left in landscape",
         ScreenInfo{{2532, 1170}, {141, 63, 2250, 1107}},
         1107.0f / 1920.0f,
         {141, 63, 2250, 1107}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input.SetScreen(c.screen);
        Frames(1);
        CanvasHelper* helper = nullptr;
        Load([&](platform::Engine& e, platform::Scene& s) {
            helper = &MakeCanvas(e, s, "Canvas");
            helper->Node().GetScript<platform::Canvas>()->SetReferenceResolution({1080, 1920},
                                                                                 0.5f);
            helper->Node().GetScript<platform::Canvas>()->SetFitSafeArea(true);
        });
        Frames(1);
        const platform::Canvas& canvas = *helper->Node().GetScript<platform::Canvas>();
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
        // In screen pixels. Insets taken twice would show on the notched phone: y would be about
        // 102 + 102 / 2532 * 2289 = 194 instead of 102.
        const platform::Rect onScreen = helper->safeAreaTransform->ScreenRect();
        EXPECT_NEAR(onScreen.x, c.safeAreaOnScreen.x, 0.01f);
        EXPECT_NEAR(onScreen.y, c.safeAreaOnScreen.y, 0.01f);
        EXPECT_NEAR(onScreen.width, c.safeAreaOnScreen.width, 0.01f);
        EXPECT_NEAR(onScreen.height, c.safeAreaOnScreen.height, 0.01f);
        // In canvas units the reference must fit whole: 390 x 844 at scale 0.361 gives 1080 x
        // 2337, exact in the deciding direction and roomier in the other.
        EXPECT_GE(canvas.CanvasRect().width, 1080.0f - 0.01f);
        EXPECT_GE(canvas.CanvasRect().height, 1920.0f - 0.01f);
    }
}

} // namespace
} // namespace VexmorLibrary::Helpers
