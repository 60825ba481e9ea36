// The page's input and lifecycle; see page_input.h.
#include "platform/web/page_input.h"

#include "platform/web/dom_keys.h"
#include "platform/web/page_screen.h"

#include <emscripten/emscripten.h>

// clang-format off
// The canvas' place on the page: left, top, CSS width and height, then the drawing buffer's width
// and height, into out[0..5]. Zeros when there is no such canvas.
EM_JS(void, tuft_canvas_place, (const char* selector, double* out), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const values = [0, 0, 0, 0, 0, 0];
    if (canvas) {
        const rect = canvas.getBoundingClientRect();
        values.splice(0, 6, rect.left, rect.top, rect.width, rect.height, canvas.width,
                      canvas.height);
    }
    HEAPF64.set(values, out >> 3);
});

// The page's safe-area insets as they fall on the canvas, in CSS pixels from its edges: top,
// right, bottom, left into out[0..3]. CSS gives the viewport's insets only to styles, so a hidden
// element padded by them is measured; a canvas narrower than the viewport (a portrait column on a
// wide screen) is covered only by what reaches past its own edges.
EM_JS(void, tuft_safe_area_insets, (const char* selector, double* out), {
    let probe = document.getElementById("tuft-safe-area-probe");
    if (!probe) {
        probe = document.createElement("div");
        probe.id = "tuft-safe-area-probe";
        probe.style.cssText = "position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;" +
            "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
            "env(safe-area-inset-bottom) env(safe-area-inset-left);";
        document.body.appendChild(probe);
    }
    const style = window.getComputedStyle(probe);
    const inset = (value) => parseFloat(value) || 0;
    const canvas = document.querySelector(UTF8ToString(selector));
    const rect = canvas ? canvas.getBoundingClientRect()
                        : {left: 0, top: 0, right: window.innerWidth, bottom: window.innerHeight};
    HEAPF64.set([
        Math.max(0, inset(style.paddingTop) - rect.top),
        Math.max(0, inset(style.paddingRight) - (window.innerWidth - rect.right)),
        Math.max(0, inset(style.paddingBottom) - (window.innerHeight - rect.bottom)),
        Math.max(0, inset(style.paddingLeft) - rect.left),
    ], out >> 3);
});
// clang-format on

namespace platform {

namespace {

PageInsets ReadInsets(const std::string& canvas) {
    double values[4] = {};
    tuft_safe_area_insets(canvas.c_str(), values);
    return {static_cast<float>(values[0]), static_cast<float>(values[1]),
            static_cast<float>(values[2]), static_cast<float>(values[3])};
}

PageInput& Self(void* self) {
    return *static_cast<PageInput*>(self);
}

} // namespace

PageInput::PageInput(Engine& engine, std::string canvas)
    : m_engine(engine), m_canvas(std::move(canvas)) {
    const char* target = m_canvas.c_str();
    emscripten_set_touchstart_callback(target, this, EM_TRUE, &OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, &OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, &OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, &OnTouch);
    // Down on the canvas; moves and the release anywhere, so a drag that leaves the canvas still
    // ends.
    emscripten_set_mousedown_callback(target, this, EM_TRUE, &OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &OnVisibility);
}

PageInput::~PageInput() {
    const char* target = m_canvas.c_str();
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    if (m_engine.GetInput().Source() == this) {
        m_engine.GetInput().AttachSource(nullptr);
    }
}

PageInput::CanvasPlace PageInput::RefreshCanvas() {
    double values[6] = {};
    tuft_canvas_place(m_canvas.c_str(), values);
    CanvasPlace place{static_cast<float>(values[0]),
                      static_cast<float>(values[1]),
                      static_cast<float>(values[2]),
                      static_cast<float>(values[3]),
                      {static_cast<int>(values[4]), static_cast<int>(values[5])}};
    m_pointer.SetCanvas(place.cssWidth, place.cssHeight, place.buffer);
    return place;
}

void PageInput::CollectDue(double /*frameStartRealTime*/, std::vector<InputEvent>& out) {
    const CanvasPlace place = RefreshCanvas();
    // The insets are only measured when the canvas changed: reading a computed style each frame
    // would cost a style pass per frame for a value that only moves with the orientation.
    if (place.buffer.width > 0 && place.buffer.height > 0 &&
        (!m_screenSent || place.buffer != m_screen.size)) {
        m_screen =
            ScreenFromPage(place.buffer, place.cssWidth, place.cssHeight, ReadInsets(m_canvas));
        m_screenSent = true;
        out.push_back(InputEvent::Screen(m_screen));
    }
    out.insert(out.end(), m_queue.begin(), m_queue.end());
    m_queue.clear();
}

EM_BOOL PageInput::OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self) {
    PageInput& input = Self(self);
    const CanvasPlace place = input.RefreshCanvas();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (touch.isChanged == EM_FALSE) {
            continue;
        }
        const auto id = static_cast<int>(touch.identifier);
        const float x = static_cast<float>(touch.clientX) - place.left;
        const float y = static_cast<float>(touch.clientY) - place.top;
        switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            input.m_pointer.TouchStart(id, x, y, input.m_queue);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            input.m_pointer.TouchMove(id, x, y, input.m_queue);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            input.m_pointer.TouchEnd(id, x, y, input.m_queue);
            break;
        default:
            input.m_pointer.TouchCancel(id, input.m_queue);
            break;
        }
    }
    // Prevented, so the page neither scrolls, zooms nor follows with emulated mouse events.
    return EM_TRUE;
}

EM_BOOL PageInput::OnMouse(int eventType, const EmscriptenMouseEvent* event, void* self) {
    PageInput& input = Self(self);
    const CanvasPlace place = input.RefreshCanvas();
    const float x = static_cast<float>(event->clientX) - place.left;
    const float y = static_cast<float>(event->clientY) - place.top;
    switch (eventType) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        input.m_pointer.MouseDown(event->button, x, y, input.m_queue);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        input.m_pointer.MouseUp(event->button, x, y, input.m_queue);
        return EM_FALSE;
    default:
        input.m_pointer.MouseMove(x, y, input.m_queue);
        return EM_FALSE;
    }
}

EM_BOOL PageInput::OnKey(int eventType, const EmscriptenKeyboardEvent* event, void* self) {
    const std::optional<Key> key = KeyFromDomCode(event->code);
    if (!key) {
        return EM_FALSE;
    }
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    const bool modified = event->ctrlKey || event->altKey || event->metaKey;
    // A key pressed with a modifier is the browser's (reload, its shortcuts); its release always
    // reaches the game, so that no key stays held.
    if (down && modified) {
        return EM_FALSE;
    }
    if (event->repeat == EM_FALSE) {
        Self(self).m_queue.push_back(down ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key));
    }
    return modified ? EM_FALSE : EM_TRUE;
}

EM_BOOL PageInput::OnVisibility(int /*eventType*/, const EmscriptenVisibilityChangeEvent* event,
                                void* self) {
    Engine& engine = Self(self).m_engine;
    if (event->hidden != EM_FALSE) {
        engine.NotifyApplicationFocus(false);
        engine.NotifyApplicationPause(true);
    } else {
        engine.NotifyApplicationPause(false);
        engine.NotifyApplicationFocus(true);
    }
    return EM_FALSE;
}

} // namespace platform
