// The game on windows of phone, tablet and landscape sizes, drawn through a real GLES 3 context
// (scripts/with-display.sh): level 0 played by touch to the trim step and to the eyes step, and
// at each the two toggles in the top corners are read off the picture - the icon's darkest pixel
// against the background just around the toggle must reach the 3:1 contrast asked of graphics.
// Set TUFT_SCREENSHOT_DIR to keep the pictures. Skips with the reason where no window can be
// opened.
#include "gameflow/game_states.h"
#include "platform/ui/rect_transform.h"
#include "tests/app/level_by_touch.h"
#include "tests/platform/render/level_window_test.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace platform::render {
namespace {

using tuft::testing_support::LevelByTouch;

// Relative luminance of an sRGB pixel.
double Luminance(Rgba8 c) {
    const auto lin = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// The contrast of the darkest pixel inside `rect` against the median of a band around it.
double IconContrast(const FrameCapture& capture, const Rect& rect) {
    const auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < capture.width && y < capture.height;
    };
    double darkest = 1.0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
            if (inside(x, y)) {
                darkest = std::min(darkest, Luminance(capture.At(x, y)));
            }
        }
    }
    std::vector<double> around;
    const int band = 6;
    const int x0 = static_cast<int>(rect.x) - band;
    const int x1 = static_cast<int>(rect.x + rect.width) + band;
    const int y0 = static_cast<int>(rect.y) - band;
    const int y1 = static_cast<int>(rect.y + rect.height) + band;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const bool ring = x < rect.x - 1 || x > rect.x + rect.width || y < rect.y - 1 ||
                              y > rect.y + rect.height;
            if (ring && inside(x, y)) {
                around.push_back(Luminance(capture.At(x, y)));
            }
        }
    }
    if (around.empty()) {
        return 0.0;
    }
    std::nth_element(around.begin(), around.begin() + around.size() / 2, around.end());
    const double background = around[around.size() / 2];
    return (std::max(background, darkest) + 0.05) / (std::min(background, darkest) + 0.05);
}

struct WindowSize {
    const char* name;
    int width;
    int height;
};

class ScreenSizesScreenshot : public testing_support::LevelWindowTest,
                              public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        windowOptions.width = GetParam().width;
        windowOptions.height = GetParam().height;
        LevelWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        UseSystemFont();
        ASSERT_TRUE(GameEngine().LoadSceneNow(1));
        play.emplace(GameEngine(), input);
    }

    void ExpectToggleContrast(const FrameCapture& capture, const char* step) {
        for (const char* toggle : {"HapticsToggle", "SoundToggle"}) {
            const SceneNode& node = play->Node(std::string("Screens/PlayingScreen/") + toggle);
            const Rect rect = node.GetScript<RectTransform>()->ScreenRect();
            EXPECT_GE(IconContrast(capture, rect), 3.0)
                << toggle << " at the " << step << " step on " << GetParam().name;
        }
    }
};

TEST_P(ScreenSizesScreenshot, TheTogglesStandOutAtTheTrimAndEyesSteps) {
    std::string why;
    const std::string name = GetParam().name;
    ASSERT_TRUE(play->Until(
        [&] {
            return play->Step() == LevelByTouch::kFeltStep &&
                   play->Game().GameState() == gameflow::GameStates::Playing;
        },
        3.0));
    const gameflow::MeshLevel& level = play->Level();
    ASSERT_TRUE(play->Choose(play->Row(play->Game().ColorSelector), level.CorrectColor, why))
        << why;
    ASSERT_TRUE(play->Felt(why)) << why;
    play->Seconds(1.0);
    const FrameCapture trim = Capture();
    Keep(trim, name + "-trim.png");
    ExpectToggleContrast(trim, "trim");
    ASSERT_TRUE(play->PassTrim(why)) << why;
    ASSERT_TRUE(play->Choose(play->Row(play->Game().EyesSelector), level.CorrectEye, why)) << why;
    play->Seconds(0.5);
    const FrameCapture eyes = Capture();
    Keep(eyes, name + "-eyes.png");
    ExpectToggleContrast(eyes, "eyes");
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenSizesScreenshot,
                         ::testing::Values(WindowSize{"phone_390x844", 390, 844},
                                           WindowSize{"phone_360x640", 360, 640},
                                           WindowSize{"tablet_768x1024", 768, 1024},
                                           WindowSize{"landscape_844x390", 844, 390}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace platform::render
