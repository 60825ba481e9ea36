// `DesktopWindow`: the game's window on a desktop - a GLFW window with a GLES 3.0 context made
// current on the opening thread, and the input source of the engine it was opened for.
//
// Input: the left mouse button is the primary pointer (systems that turn touches into mouse
// events reach the game the same way; other buttons are dropped), the cursor moves it, the keys
// the engine knows go down and up, and the framebuffer's size is the screen (sent once at open
// and on every resize), with pixel positions converted to the framebuffer's bottom-left origin.
// Every event is queued in the order the window system gave it, a button at the cursor position
// its events had reached (not where the cursor is by the time the events are polled), so a press
// and a drag polled together start where the press was. A held button is released when the
// window loses focus, since its release may then go to another window.
// A forwarded source (a recorded timeline) can take over pointer and keys; the screen stays the
// window's so layout follows the framebuffer either way, and the source's pointer positions are
// scaled from the screen it announces (a timeline's "screen") to the framebuffer.
// Focus: losing it tells the engine NotifyApplicationFocus(false) then
// NotifyApplicationPause(true); regaining it NotifyApplicationPause(false) then
// NotifyApplicationFocus(true). These run during PollEvents, between frames. One window per process
// (GLFW is initialised and ended with it). Relies on GLFW, the engine and the input vocabulary.
#pragma once

#include "platform/input/input_source.h"
#include "platform/input/screen.h"
#include "platform/scene/engine.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct GLFWwindow;

namespace platform {

struct WindowOptions {
    // A phone-like portrait window by default.
    int width = 540;
    int height = 960;
    std::string title = "tuftlings";
    bool visible = true;
};

class DesktopWindow final : public InputSource {
public:
    // The window, or nullptr with `error` saying why (no display, no GLES 3 context...).
    static std::unique_ptr<DesktopWindow> Open(Engine& engine, const WindowOptions& options,
                                               std::string& error);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool ShouldClose() const;
    // Handles the window system's events; input is queued for the next frame.
    void PollEvents();
    void SwapBuffers();
    // Shows a window opened hidden (WindowOptions::visible false); nothing when it is shown.
    void Show();
    void SetTitle(const std::string& title);
    const std::string& Title() const { return m_title; }
    ScreenSize FramebufferSize() const;

    // Pointer and keys from `source` instead of the window (null: the window's own again).
    void SetForwardedSource(InputSource* source) {
        m_forwarded = source;
        m_forwardedScreen.reset();
    }

    void CollectDue(double frameStartRealTime, std::vector<InputEvent>& out) override;

private:
    DesktopWindow(Engine& engine, GLFWwindow* window);

    void QueueScreen(int width, int height);
    void QueuePointer(InputEventKind kind, double windowX, double windowY);
    void OnFocus(bool focused);

    static void OnFramebufferSize(GLFWwindow* window, int width, int height);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursor(GLFWwindow* window, double x, double y);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnWindowFocus(GLFWwindow* window, int focused);

    Engine& m_engine;
    GLFWwindow* m_window;
    std::string m_title;
    InputSource* m_forwarded = nullptr;
    // The screen the forwarded source's positions are in, once it said.
    std::optional<ScreenSize> m_forwardedScreen;
    std::vector<InputEvent> m_queue;
    // The cursor as its events left it (window coordinates), once one came.
    std::optional<std::pair<double, double>> m_cursor;
    bool m_buttonHeld = false;
};

} // namespace platform
