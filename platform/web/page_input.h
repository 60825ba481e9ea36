// `PageInput`: the input source of a game running in a web page, and the page's lifecycle.
//
// Input: touches and the mouse on the canvas become the primary pointer (page_pointer.h), keys
// pressed anywhere in the window become the engine's keys by their physical code (dom_keys.h;
// auto-repeat dropped, the browser's own use of those keys prevented unless a modifier is held),
// and the canvas' drawing-buffer size is the screen, with the safe area from the page's
// safe-area insets. The page sizes the canvas; the size is read once per frame and sent as a
// Screen event whenever it changed (and on the first frame). Touches on the canvas have their
// default action prevented, so dragging there never scrolls or zooms the page.
// Lifecycle: the page being hidden (another tab, the phone locked) tells the engine
// NotifyApplicationFocus(false) then NotifyApplicationPause(true); being shown again
// NotifyApplicationPause(false) then NotifyApplicationFocus(true), as the desktop window does for
// focus. Events are queued by the page's event handlers between frames.
// One per page. Browser build only; relies on emscripten's html5 events, the engine and the input
// vocabulary.
#pragma once

#include "platform/input/input_source.h"
#include "platform/input/screen.h"
#include "platform/scene/engine.h"
#include "platform/web/page_pointer.h"

#include <emscripten/html5.h>
#include <string>
#include <vector>

namespace platform {

class PageInput final : public InputSource {
public:
    // Listens on the canvas that the CSS selector `canvas` names ("#canvas") and on the window.
    PageInput(Engine& engine, std::string canvas);
    ~PageInput() override;
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    void CollectDue(double frameStartRealTime, std::vector<InputEvent>& out) override;

    // The screen as last sent.
    const ScreenInfo& Screen() const { return m_screen; }

private:
    // Where the canvas is on the page (CSS pixels from the viewport's top-left) and its size in
    // CSS and drawing-buffer pixels.
    struct CanvasPlace {
        float left = 0.0f;
        float top = 0.0f;
        float cssWidth = 0.0f;
        float cssHeight = 0.0f;
        ScreenSize buffer;
    };
    CanvasPlace RefreshCanvas();

    static EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnVisibility(int eventType, const EmscriptenVisibilityChangeEvent* event,
                                void* self);

    Engine& m_engine;
    std::string m_canvas;
    PagePointer m_pointer;
    std::vector<InputEvent> m_queue;
    ScreenInfo m_screen;
    bool m_screenSent = false;
};

} // namespace platform
