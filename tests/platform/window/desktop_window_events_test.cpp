// The desktop window's own input path, fed the events a display server delivers (sent to the
// window through the X server, then polled by the window as it polls a mouse): the events of one
// poll reach the frame in order, each where it happened, so a click on a colour ball whose press
// and release fall in one frame selects the ball and leaves the camera framed at the start.
// Runs under scripts/with-display.sh (Xvfb); skips where no X display can be opened.
#include "gameflow/camera_manager.h"
#include "gameflow/game_manager.h"
#include "tests/app/level_by_touch.h"
#include "tests/platform/render/windowed_game_test.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <X11/Xlib.h>

// GLFW's X11 accessors, declared as its native header declares them: that header also pulls in
// the XRandR headers, which nothing here needs.
extern "C" {
Display* glfwGetX11Display(void);
Window glfwGetX11Window(GLFWwindow* window);
}
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace platform {

// Readable failures: "down (10, 940)".
void PrintTo(const PointerEvent& event, std::ostream* out) {
    static constexpr const char* kNames[] = {"down", "move", "up"};
    *out << kNames[static_cast<int>(event.kind)] << " (" << event.position.x << ", "
         << event.position.y << ")";
}

namespace {

using tuft::testing_support::LevelByTouch;

// What a mouse does to the window, at window pixels (origin top left, y down).
struct MouseEvent {
    enum class Kind { Move, Press, Release };
    Kind kind;
    int x;
    int y;
};

// Sends the events to the window the engine's window opened, through the X server.
void Send(const std::vector<MouseEvent>& events) {
    GLFWwindow* window = glfwGetCurrentContext();
    ASSERT_NE(window, nullptr);
    Display* display = glfwGetX11Display();
    const Window target = glfwGetX11Window(window);
    for (const MouseEvent& m : events) {
        XEvent event{};
        long mask = 0;
        if (m.kind == MouseEvent::Kind::Move) {
            event.xmotion.type = MotionNotify;
            event.xmotion.window = target;
            event.xmotion.root = DefaultRootWindow(display);
            event.xmotion.x = m.x;
            event.xmotion.y = m.y;
            event.xmotion.same_screen = True;
            mask = PointerMotionMask;
        } else {
            const bool press = m.kind == MouseEvent::Kind::Press;
            event.xbutton.type = press ? ButtonPress : ButtonRelease;
            event.xbutton.window = target;
            event.xbutton.root = DefaultRootWindow(display);
            event.xbutton.x = m.x;
            event.xbutton.y = m.y;
            event.xbutton.button = Button1;
            event.xbutton.state = press ? 0 : Button1Mask;
            event.xbutton.same_screen = True;
            mask = press ? ButtonPressMask : ButtonReleaseMask;
        }
        event.xany.display = display;
        XSendEvent(display, target, False, mask, &event);
    }
    XSync(display, False);
}

class DesktopWindowEvents : public render::testing_support::WindowedGameTest {
protected:
    void SetUp() override {
        WindowedGameTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        GameEngine().GetInput().AttachSource(window.get());
    }
    void TearDown() override {
        if (session && window) {
            GameEngine().GetInput().AttachSource(nullptr);
        }
    }
    // One frame of the window: its events polled, the engine stepped, the picture shown.
    void Frame() {
        window->PollEvents();
        GameEngine().Step(LevelByTouch::kFrame);
        window->SwapBuffers();
    }
    // Screen pixels (origin bottom left) to the window's (origin top left); the window is not
    // scaled under the virtual display.
    MouseEvent At(MouseEvent::Kind kind, Vec2 screen) const {
        return {kind, static_cast<int>(screen.x), size.height - static_cast<int>(screen.y)};
    }
};

TEST_F(DesktopWindowEvents, TheEventsOfOnePollReachTheFrameInOrderEachWhereItHappened) {
    LoadScene("Boot");
    Frame();
    Send({{MouseEvent::Kind::Move, 10, 20},
          {MouseEvent::Kind::Press, 10, 20},
          {MouseEvent::Kind::Move, 200, 300},
          {MouseEvent::Kind::Release, 200, 300}});
    Frame();
    using Kind = PointerEvent::Kind;
    const float top = static_cast<float>(size.height);
    const std::vector<PointerEvent> expected = {{Kind::Move, {10.0f, top - 20.0f}},
                                                {Kind::Down, {10.0f, top - 20.0f}},
                                                {Kind::Move, {200.0f, top - 300.0f}},
                                                {Kind::Up, {200.0f, top - 300.0f}}};
    const std::span<const PointerEvent> seen = GameEngine().InputNow().PointerEventsThisFrame();
    EXPECT_EQ(std::vector<PointerEvent>(seen.begin(), seen.end()), expected);
    EXPECT_FALSE(GameEngine().InputNow().PointerHeld());
}

TEST_F(DesktopWindowEvents, AClickWithinOneFrameOnAColourBallSelectsItAndKeepsTheFraming) {
    ASSERT_TRUE(GameEngine().LoadSceneNow(1));
    gameflow::GameManager* game = nullptr;
    for (int i = 0; i < 300; ++i) {
        Frame();
        game = gameflow::GameManager::Instance().Get();
        if (game->GameState() == gameflow::GameStates::Playing) {
            break;
        }
    }
    ASSERT_EQ(game->GameState(), gameflow::GameStates::Playing);
    ui::HorizontalScroller& row =
        gameflow::ConcreteScript<ui::HorizontalScroller>(game->ColorSelector);
    for (const int colour : {2, 5}) {
        SCOPED_TRACE(colour);
        ui::ScrollItem& item = *row.items.at(static_cast<std::size_t>(colour));
        for (int i = 0; i < 120 && !(item.Node().ActiveInHierarchy() && item.interactable); ++i) {
            Frame();
        }
        for (int i = 0; i < 30; ++i) {
            Frame(); // the row comes to rest
        }
        const Vec2 centre = LevelByTouch::CentreOf(item.Node());
        Send({At(MouseEvent::Kind::Move, centre), At(MouseEvent::Kind::Press, centre),
              At(MouseEvent::Kind::Release, centre)});
        Frame();
        EXPECT_EQ(row.m_currentItemSelected.Get(), &item);
        for (int i = 0; i < 60; ++i) {
            Frame();
        }
        EXPECT_EQ(gameflow::CameraManager::Instance()->CameraState(),
                  gameflow::CameraStates::Start);
    }
}

} // namespace
} // namespace platform
