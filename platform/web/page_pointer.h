// `PagePointer`: the game's primary pointer from a page's touches and mouse.
//
// A page reports every finger and the mouse in CSS pixels from the canvas' top-left corner; the
// game has one pointer, in the canvas' drawing-buffer pixels with the origin bottom left and y up
// (screen.h). The first finger to touch while no pointer is held becomes the primary pointer until
// it lifts or is cancelled; other fingers are dropped meanwhile. The left mouse button does the
// same when no finger holds, and mouse moves are reported while the button is up too (as the
// desktop window reports the cursor), but only over the canvas. Browsers follow a touch with
// emulated mouse events; those are dropped while a finger holds. A cancelled touch (the system
// took it) releases the pointer where it last was.
// Relies on the input vocabulary only, so it is tested without a page.
#pragma once

#include "platform/input/input_event.h"
#include "platform/input/screen.h"

#include <vector>

namespace platform {

class PagePointer {
public:
    // The canvas is `cssWidth` x `cssHeight` CSS pixels on the page and `buffer` pixels in its
    // drawing buffer. Positions are converted with the size given last.
    void SetCanvas(float cssWidth, float cssHeight, ScreenSize buffer);

    // Each appends what the report means for the primary pointer (possibly nothing) to `out`.
    void TouchStart(int id, float cssX, float cssY, std::vector<InputEvent>& out);
    void TouchMove(int id, float cssX, float cssY, std::vector<InputEvent>& out);
    void TouchEnd(int id, float cssX, float cssY, std::vector<InputEvent>& out);
    void TouchCancel(int id, std::vector<InputEvent>& out);
    // `button` as the page numbers them: 0 is the main (left) button.
    void MouseDown(int button, float cssX, float cssY, std::vector<InputEvent>& out);
    void MouseMove(float cssX, float cssY, std::vector<InputEvent>& out);
    void MouseUp(int button, float cssX, float cssY, std::vector<InputEvent>& out);

    bool Held() const { return m_holder != Holder::None; }

private:
    enum class Holder { None, Touch, Mouse };

    bool Inside(float cssX, float cssY) const;
    float ScreenX(float cssX) const;
    float ScreenY(float cssY) const;

    Holder m_holder = Holder::None;
    int m_touchId = 0;
    float m_cssWidth = 1.0f;
    float m_cssHeight = 1.0f;
    ScreenSize m_buffer{1, 1};
};

} // namespace platform
