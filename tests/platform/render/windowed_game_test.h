// The window tests' common set-up: the game session on a fresh data folder of the test's own, a
// desktop window with the renderer on it, and scripted input over the window's framebuffer, so
// that what the camera projects lands on the captured pixels. Where no window opens, SetUp skips
// the test with the reason, or fails it where scripts/with-display.sh started a display for it
// (a green run then means the pictures were really drawn).
//
// The members are declared so that they go in the right order: the renderer before the window's
// GL context, both before the engine, the folder last.
#pragma once

#include "platform/input/scripted_source.h"
#include "platform/render/frame_capture.h"
#include "platform/render/scene_renderer.h"
#include "platform/scene/engine.h"
#include "platform/window/desktop_window.h"
#include "tests/app/test_game_session.h"
#include "tests/platform/render/window_expected.h"
#include "tests/platform/storage/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::render::testing_support {

class WindowedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        session = tuft::testing_support::OpenTestGameSession(folder.Path(), error);
        ASSERT_TRUE(session) << error;
        GameEngine().SetConsoleLogging(false);
        window = DesktopWindow::Open(GameEngine(), windowOptions, error);
        if (!window) {
            if (WindowExpected()) {
                FAIL() << "no window: " << error;
            }
            GTEST_SKIP() << "no window: " << error;
        }
        renderer.emplace(GameEngine());
        ASSERT_EQ(renderer->Initialise(), "");
        size = window->FramebufferSize();
        input.SetScreen(ScreenInfo::Whole(size));
        GameEngine().GetInput().AttachSource(&input);
    }

    Engine& GameEngine() { return *session->engine; }

    // Loads the build list's scene called `name` at once.
    void LoadScene(std::string_view name) {
        const int index = GameEngine().BuildIndexOf(name);
        ASSERT_GE(index, 0) << "no scene \"" << name << "\" in the build list";
        ASSERT_TRUE(GameEngine().LoadSceneNow(index));
    }

    // The content brings no font: text is drawn with the system's, as `tuft play` does.
    void UseSystemFont() {
        std::ifstream font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        renderer->SetFallbackFont(
            {std::istreambuf_iterator<char>(font), std::istreambuf_iterator<char>()});
    }

    FrameCapture CaptureWindow() const { return CaptureFramebuffer(size.width, size.height); }

    // Writes `capture` as NAME into $TUFT_SCREENSHOT_DIR when that is set, to look at.
    static void Keep(const FrameCapture& capture, std::string_view name) {
        if (const char* dir = std::getenv("TUFT_SCREENSHOT_DIR")) {
            EXPECT_EQ(WritePng(capture, std::string(dir) + "/" + std::string(name)), "");
        }
    }

    platform::testing_support::TempFolder folder;
    // Set before SetUp for a window of another size.
    WindowOptions windowOptions;
    std::optional<tuft::cli::GameSession> session;
    std::unique_ptr<DesktopWindow> window;
    std::optional<SceneRenderer> renderer;
    ScreenSize size;
    ScriptedSource input;
};

} // namespace platform::render::testing_support
