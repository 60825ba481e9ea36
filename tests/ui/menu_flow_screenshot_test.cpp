// The menu-flow scene as a player sees it, drawn through a real GLES 3 context (Xvfb and Mesa's
// software GL in CI, through scripts/with-display.sh): the start screen with its title, tap hint
// and the red cube; then, tapped through by touch, the colour row of the first scroller step with
// its validate button hidden until a colour is chosen. Skips with the reason where no window can
// be opened.
#include "platform/scene/scene_node.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/render/frame_compare.h"
#include "tests/platform/render/windowed_game_test.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace platform::render {
namespace {

constexpr double kFrame = 1.0 / 60.0;

using testing_support::Distance;

class MenuFlowScreenshot : public testing_support::WindowedGameTest {
protected:
    void SetUp() override {
        WindowedGameTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        UseSystemFont();
        LoadScene("Menu flow");
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            GameEngine().Step(kFrame);
        }
    }
    void Tap(float x, float y) {
        input.PressPointer(x, y);
        Frames(1);
        input.ReleasePointer(x, y);
        Frames(1);
    }
    // The centre of a node's rectangle on screen, in pixels from the bottom left; `path` starts
    // at a root of the scene.
    Vec2 Centre(const std::string& path) {
        const std::size_t slash = path.find('/');
        SceneNode* root = GameEngine().FindNode(path.substr(0, slash));
        SceneNode* node = root != nullptr ? root->FindChild(path.substr(slash + 1)) : nullptr;
        EXPECT_NE(node, nullptr) << path;
        if (node == nullptr) {
            return {};
        }
        const Rect rect = node->GetScript<RectTransform>()->ScreenRect();
        return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    }
    static Rgba8 At(const FrameCapture& shot, Vec2 point) {
        return shot.At(static_cast<int>(point.x), static_cast<int>(point.y));
    }
    // How many pixels of a band across the frame differ from the clear colour.
    int DrawnInBand(const FrameCapture& shot, int y0, int y1) const {
        const Rgba8 clear = renderer->ClearColor().ToRgba8();
        int drawn = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                drawn += Distance(shot.At(x, y), clear) > 60 ? 1 : 0;
            }
        }
        return drawn;
    }
};

TEST_F(MenuFlowScreenshot, TheStartScreenShowsTitleHintAndARedCube) {
    Frames(30);
    const FrameCapture shot = CaptureWindow();
    Keep(shot, "menu-start.png");
    const Rgba8 clear = renderer->ClearColor().ToRgba8();
    // The cube sits in the middle of the frame, red where it faces the camera.
    const Rgba8 cube = shot.At(shot.width / 2 - 20, shot.height / 2 + 20);
    EXPECT_GT(cube.r, 150);
    EXPECT_LT(cube.g, 60);
    EXPECT_LT(cube.b, 60);
    // The title's and the hint's letters are drawn in their bands; above the title nothing is.
    const auto band = [&](const std::string& path) {
        const int y = static_cast<int>(Centre(path).y);
        return DrawnInBand(shot, y - 10, y + 10);
    };
    EXPECT_GT(band("MenuCanvas/StartScreen/Title"), 100);
    EXPECT_GT(band("MenuCanvas/StartScreen/Steps/TapToStart/Hint"), 100);
    EXPECT_EQ(DrawnInBand(shot, shot.height - 20, shot.height), 0);
    EXPECT_LE(Distance(shot.At(4, 4), clear), 3);
}

TEST_F(MenuFlowScreenshot, TheColourRowAppearsByTouchAndAChoiceRevealsValidate) {
    Frames(10);
    Tap(static_cast<float>(size.width) / 2.0f, static_cast<float>(size.height) / 2.0f);
    // The fade to black and back.
    Frames(40);
    const std::string step = "MenuCanvas/GameScreen/Steps/PickColour/";
    const Vec2 item = Centre(step + "Row/Item2");
    const Vec2 validate = Centre(step + "Validate");
    const Rgba8 clear = renderer->ClearColor().ToRgba8();
    FrameCapture shot = CaptureWindow();
    Keep(shot, "menu-colours.png");
    // The third colour (mint) in its unselected plate; no validate button yet.
    const Rgba8 mint = At(shot, item);
    EXPECT_GT(mint.g, mint.r + 40);
    EXPECT_GT(Distance(At(shot, {item.x, item.y + 50.0f * size.height / 1920.0f}), clear), 30)
        << "the item's plate";
    EXPECT_LE(Distance(At(shot, validate), clear), 3);

    Tap(item.x, item.y);
    Frames(2);
    shot = CaptureWindow();
    Keep(shot, "menu-colour-chosen.png");
    // The validate button is green now, and the chosen item's plate gold.
    const Rgba8 button = At(shot, validate);
    EXPECT_GT(button.g, button.r + 60);
    const Rgba8 plate = At(shot, {item.x, item.y + 52.0f * size.height / 1920.0f});
    EXPECT_GT(plate.r, 200);
    EXPECT_LT(plate.b, 150);
}

} // namespace
} // namespace platform::render
