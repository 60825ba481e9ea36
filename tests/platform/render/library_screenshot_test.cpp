// The library's demo scenes drawn through a real GL context (under Xvfb through
// scripts/with-display.sh): each scene after a second of play, checked where its layout puts its
// widgets, exhibits and buttons. One scene per process (CTest runs one case each), as Xvfb serves
// one window per process reliably. TUFT_SCREENSHOT_DIR keeps the pictures.
#include "platform/camera/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/render/frame_compare.h"
#include "tests/platform/render/windowed_game_test.h"

#include <cmath>
#include <gtest/gtest.h>

namespace platform::render {
namespace {

using testing_support::Distance;

class LibraryScreenshot : public testing_support::WindowedGameTest {
protected:
    // Loads `scene` by name with the window's own input and plays a second of it.
    void Show(const std::string& scene) {
        GameEngine().GetInput().AttachSource(window.get());
        LoadScene(scene);
        for (int i = 0; i < 60; ++i) {
            GameEngine().Step(1.0 / 60.0);
        }
        shot = CaptureWindow();
        clear = renderer->ClearColor().ToRgba8();
        Keep(shot, "library-" + scene + ".png");
    }

    Rgba8 At(Vec2 pixel) const {
        return shot.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }
    // The centre of a UI element, and a point a fraction across its width.
    Vec2 Across(const char* name, float fraction) {
        SceneNode* node = GameEngine().FindNode(name);
        EXPECT_NE(node, nullptr) << name;
        const Rect rect = node->GetScript<RectTransform>()->ScreenRect();
        return {rect.x + rect.width * fraction, rect.y + rect.height * 0.5f};
    }
    Rgba8 ColorOf(const char* name) {
        return GameEngine().FindNode(name)->GetScript<Image>()->Color().ToRgba8();
    }
    // Where a world node's centre is drawn.
    Vec2 Projected(const char* name) {
        const Vec3 p = Camera::Main()->WorldToScreenPoint(GameEngine().FindNode(name)->Position());
        return {p.x, p.y};
    }

    FrameCapture shot;
    Rgba8 clear;
};

TEST_F(LibraryScreenshot, Widgets) {
    Show("Widgets");
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    // A second of the demo: the bar is filled 6 % from its left, the rest is its track.
    EXPECT_LE(Distance(At(Across("ProgressBar", 0.02f)), ColorOf("FillBackground")), 8);
    EXPECT_LE(Distance(At(Across("ProgressBar", 0.8f)), ColorOf("ProgressBar")), 8);
    // The reverse bar starts full.
    EXPECT_LE(Distance(At(Across("ReverseBar", 0.8f)), Rgba{0.95f, 0.6f, 0.25f, 1}.ToRgba8()), 8);
    EXPECT_GT(Distance(At(Across("ProgressCircle", 0.5f)), clear), 40) << "the circle";
    EXPECT_LE(Distance(At(Across("StepButton", 0.2f)), ColorOf("StepButton")), 8);
    EXPECT_GT(Distance(At(Across("dot_0", 0.5f)), clear), 40) << "the first built dot";
}

TEST_F(LibraryScreenshot, Generators) {
    Show("Generators");
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    for (const char* exhibit :
         {"IcospherePlanet", "RingSphere", "RoundedCube", "Grid", "SpherifiedCube", "PushOut"}) {
        EXPECT_GT(Distance(At(Projected(exhibit)), clear), 40) << exhibit << " is drawn";
    }
    EXPECT_LE(Distance(At(Across("PlanetButton", 0.2f)), ColorOf("PlanetButton")), 8);
}

TEST_F(LibraryScreenshot, PoolsAndSaves) {
    Show("PoolsAndSaves");
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    EXPECT_LE(Distance(At(Across("SaveButton", 0.2f)), ColorOf("SaveButton")), 8);
    const Rgba box = GameEngine().FindNode("SavePanelBox")->GetScript<Image>()->Color();
    const Rgba blended = Rgba::LerpUnclamped(renderer->ClearColor(), box, box.a);
    EXPECT_LE(Distance(At(Across("SavePanelBox", 0.03f)),
                       Rgba{blended.r, blended.g, blended.b, 1.0f}.ToRgba8()),
              8)
        << "the panel, blended over the clear colour";
    EXPECT_LE(Distance(At({shot.width * 0.5f, shot.height * 0.5f}), clear), 3)
        << "no piece is out before a tap";
}

TEST_F(LibraryScreenshot, AnalyticsDemo) {
    Show("AnalyticsDemo");
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    for (const char* button : {"StartButton", "WinButton", "FailButton"}) {
        EXPECT_LE(Distance(At(Across(button, 0.1f)), ColorOf(button)), 8) << button;
    }
}

} // namespace
} // namespace platform::render
