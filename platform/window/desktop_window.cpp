// The GLFW window and its input; see desktop_window.h.
#include "platform/window/desktop_window.h"

#include "platform/window/glfw_keys.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <tuple>

namespace platform {

namespace {

// Puts GLFW's last error after `what`, or returns `what` alone when there is none. Reading the
// error also clears it.
std::string LastGlfwError(const char* what) {
    const char* description = nullptr;
    glfwGetError(&description);
    return std::string(what) + (description != nullptr ? std::string(": ") + description : "");
}

// Valid in every callback, because the constructor sets the user pointer before it registers them.
DesktopWindow* Owner(GLFWwindow* window) {
    return static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
}

} // namespace

// Once glfwInit has succeeded, a glfwTerminate is owed: the failure path below calls it, and on
// success the window's destructor does.
std::unique_ptr<DesktopWindow> DesktopWindow::Open(Engine& engine, const WindowOptions& options,
                                                   std::string& error) {
    if (glfwInit() != GLFW_TRUE) {
        error = LastGlfwError("no display to open a window on");
        return nullptr;
    }
    // Hints stay set between window creations, so they start from the defaults here.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    GLFWwindow* window =
        glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (window == nullptr) {
        // Some drivers give GLES only through EGL.
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        // The hints above are still in force, so this second attempt differs from the first only
        // in how the context is created.
        window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr,
                                  nullptr);
    }
    if (window == nullptr) {
        // The message is taken before glfwTerminate shuts the library down.
        error = LastGlfwError("no OpenGL ES 3.0 window could be made");
        glfwTerminate();
        return nullptr;
    }
    // The swap interval applies to the current context, so this has to come before it.
    glfwMakeContextCurrent(window);
    // The engine paces frames itself (FramePacer), so the swap does not wait for the display.
    glfwSwapInterval(0);
    std::unique_ptr<DesktopWindow> result(new DesktopWindow(engine, window));
    result->m_title = options.title;
    return result;
}

DesktopWindow::DesktopWindow(Engine& engine, GLFWwindow* window)
    : m_engine(engine), m_window(window) {
    glfwSetWindowUserPointer(m_window, this);
    glfwSetFramebufferSizeCallback(m_window, &OnFramebufferSize);
    glfwSetMouseButtonCallback(m_window, &OnMouseButton);
    glfwSetCursorPosCallback(m_window, &OnCursor);
    glfwSetKeyCallback(m_window, &OnKey);
    glfwSetWindowFocusCallback(m_window, &OnWindowFocus);
    // GLFW reports the framebuffer's size only when it changes, so the starting size is queued by
    // hand for the first CollectDue.
    const ScreenSize size = FramebufferSize();
    QueueScreen(size.width, size.height);
}

DesktopWindow::~DesktopWindow() {
    // Detaches only itself; a source attached in its place stays.
    if (m_engine.GetInput().Source() == this) {
        m_engine.GetInput().AttachSource(nullptr);
    }
    glfwDestroyWindow(m_window);
    glfwTerminate();
}

bool DesktopWindow::ShouldClose() const {
    return glfwWindowShouldClose(m_window) == GLFW_TRUE;
}

void DesktopWindow::PollEvents() {
    // The static callbacks below run inside this call and only fill m_queue; the engine gets their
    // events at the next CollectDue.
    glfwPollEvents();
}

void DesktopWindow::SwapBuffers() {
    glfwSwapBuffers(m_window);
}

void DesktopWindow::Show() {
    glfwShowWindow(m_window);
}

void DesktopWindow::SetTitle(const std::string& title) {
    m_title = title;
    glfwSetWindowTitle(m_window, title.c_str());
}

ScreenSize DesktopWindow::FramebufferSize() const {
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(m_window, &width, &height);
    return {width, height};
}

// Hands over the window's own events first, then those of the forwarded source, if there is one,
// converted to this window's pixels.
void DesktopWindow::CollectDue(double frameStartRealTime, std::vector<InputEvent>& out) {
    out.insert(out.end(), m_queue.begin(), m_queue.end());
    m_queue.clear();
    if (m_forwarded == nullptr) {
        return;
    }
    const std::size_t first = out.size();
    m_forwarded->CollectDue(frameStartRealTime, out);
    const ScreenSize fb = FramebufferSize();
    std::size_t kept = first;
    // Filters in place: `kept` never passes `i`, so no unread event is overwritten. With Screen,
    // Down and Up appended at index 5, Down moves to 5, Up to 6, and the resize to 7 cuts the
    // leftover.
    for (std::size_t i = first; i < out.size(); ++i) {
        InputEvent event = out[i];
        if (event.kind == InputEventKind::Screen) {
            // The window's framebuffer remains the engine's screen, so the source's own size is
            // not passed on. It is remembered across frames as the scale for the positions that
            // follow.
            m_forwardedScreen = event.screen.size;
            continue;
        }
        if (event.hasPosition && m_forwardedScreen && m_forwardedScreen->width > 0 &&
            m_forwardedScreen->height > 0) {
            // From a forwarded screen 1080 wide to a framebuffer 540 wide, x = 200 becomes 100.
            event.x *= static_cast<float>(fb.width) / static_cast<float>(m_forwardedScreen->width);
            event.y *=
                static_cast<float>(fb.height) / static_cast<float>(m_forwardedScreen->height);
        }
        out[kept++] = event;
    }
    out.resize(kept);
}

void DesktopWindow::QueueScreen(int width, int height) {
    // A minimised window can report a size of zero; nothing is queued then, and the last screen
    // stands.
    if (width > 0 && height > 0) {
        m_queue.push_back(InputEvent::Screen(ScreenInfo::Whole({width, height})));
    }
}

void DesktopWindow::QueuePointer(InputEventKind kind, double windowX, double windowY) {
    // While a source is forwarded, its pointer replaces the real mouse. Screen events are still
    // queued.
    if (m_forwarded != nullptr) {
        return;
    }
    int windowWidth = 0;
    int windowHeight = 0;
    glfwGetWindowSize(m_window, &windowWidth, &windowHeight);
    const ScreenSize fb = FramebufferSize();
    if (windowWidth <= 0 || windowHeight <= 0) {
        return;
    }
    // Cursor positions come in window coordinates, which differ from framebuffer pixels on scaled
    // displays.
    const double sx = static_cast<double>(fb.width) / windowWidth;
    const double sy = static_cast<double>(fb.height) / windowHeight;
    const auto x = static_cast<float>(windowX * sx);
    // Flips y to run up from the bottom. In an 800x600 window with a 1600x1200 framebuffer, the
    // cursor at (100, 150) gives x = 200 and y = 1200 - 300 = 900.
    const auto y = static_cast<float>(fb.height - windowY * sy);
    switch (kind) {
    case InputEventKind::PointerDown:
        m_queue.push_back(InputEvent::PointerDown(x, y));
        break;
    case InputEventKind::PointerUp:
        m_queue.push_back(InputEvent::PointerUp(x, y));
        break;
    default:
        m_queue.push_back(InputEvent::PointerMove(x, y));
        break;
    }
}

void DesktopWindow::OnFocus(bool focused) {
    // A press still held when focus goes is ended here, with a release that carries no position.
    if (!focused && m_buttonHeld) {
        m_buttonHeld = false;
        if (m_forwarded == nullptr) {
            m_queue.push_back(InputEvent::PointerUp());
        }
    }
    // The two orders mirror each other: the pause is lifted before focus returns, and focus is
    // taken before the pause begins.
    if (focused) {
        m_engine.NotifyApplicationPause(false);
        m_engine.NotifyApplicationFocus(true);
    } else {
        m_engine.NotifyApplicationFocus(false);
        m_engine.NotifyApplicationPause(true);
    }
}

void DesktopWindow::OnFramebufferSize(GLFWwindow* window, int width, int height) {
    Owner(window)->QueueScreen(width, height);
}

void DesktopWindow::OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) {
        return;
    }
    DesktopWindow& self = *Owner(window);
    // Asking for the cursor now would give where it is after every event of this poll.
    double x = 0.0;
    double y = 0.0;
    // The last position the cursor callback gave is where the button event happened; GLFW is asked
    // only if no move has been seen yet.
    if (self.m_cursor) {
        std::tie(x, y) = *self.m_cursor;
    } else {
        glfwGetCursorPos(window, &x, &y);
    }
    // Tracked even while a source is forwarded, as QueuePointer does the dropping.
    self.m_buttonHeld = action == GLFW_PRESS;
    self.QueuePointer(
        action == GLFW_PRESS ? InputEventKind::PointerDown : InputEventKind::PointerUp, x, y);
}

void DesktopWindow::OnCursor(GLFWwindow* window, double x, double y) {
    DesktopWindow& self = *Owner(window);
    // Stored before queueing, so the position stays current even when the move itself is dropped.
    self.m_cursor.emplace(x, y);
    self.QueuePointer(InputEventKind::PointerMove, x, y);
}

void DesktopWindow::OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
    DesktopWindow& self = *Owner(window);
    // Auto-repeat is dropped, so a held key gives one KeyDown until its KeyUp.
    if (self.m_forwarded != nullptr || action == GLFW_REPEAT) {
        return;
    }
    // Keys without an engine counterpart queue nothing.
    if (const std::optional<Key> k = KeyFromGlfw(key)) {
        self.m_queue.push_back(action == GLFW_PRESS ? InputEvent::KeyDown(*k)
                                                    : InputEvent::KeyUp(*k));
    }
}

void DesktopWindow::OnWindowFocus(GLFWwindow* window, int focused) {
    Owner(window)->OnFocus(focused == GLFW_TRUE);
}

} // namespace platform
