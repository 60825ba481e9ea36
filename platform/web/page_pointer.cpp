// The primary pointer of a page; see page_pointer.h.
#include "platform/web/page_pointer.h"

namespace platform {

// Each handler checks m_holder, converts CSS positions with ScreenX and ScreenY, and appends to
// the caller's vector. A press takes the pointer only from None, and a matching release or cancel
// gives it back, so a second press in between is dropped. SetCanvas has to be given the current
// size before a report is converted. It ignores a size with a zero or negative side and keeps the
// previous one, so the divisions never meet zero.
void PagePointer::SetCanvas(float cssWidth, float cssHeight, ScreenSize buffer) {
    if (cssWidth > 0.0f && cssHeight > 0.0f && buffer.width > 0 && buffer.height > 0) {
        m_cssWidth = cssWidth;
        m_cssHeight = cssHeight;
        m_buffer = buffer;
    }
}

// The right and bottom edges are outside: on a canvas 400 CSS pixels wide, 399.5 is inside and 400
// is not.
bool PagePointer::Inside(float cssX, float cssY) const {
    return cssX >= 0.0f && cssY >= 0.0f && cssX < m_cssWidth && cssY < m_cssHeight;
}

float PagePointer::ScreenX(float cssX) const {
    return cssX * static_cast<float>(m_buffer.width) / m_cssWidth;
}

// Flips the axis as it scales: with an 800-pixel buffer shown 400 CSS pixels high, cssY 100 gives
// 800 - 100 * 800 / 400 = 600.
float PagePointer::ScreenY(float cssY) const {
    return static_cast<float>(m_buffer.height) -
           cssY * static_cast<float>(m_buffer.height) / m_cssHeight;
}

void PagePointer::TouchStart(int id, float cssX, float cssY, std::vector<InputEvent>& out) {
    if (m_holder != Holder::None) {
        return;
    }
    m_holder = Holder::Touch;
    m_touchId = id;
    out.push_back(InputEvent::PointerDown(ScreenX(cssX), ScreenY(cssY)));
}

void PagePointer::TouchMove(int id, float cssX, float cssY, std::vector<InputEvent>& out) {
    if (m_holder == Holder::Touch && id == m_touchId) {
        out.push_back(InputEvent::PointerMove(ScreenX(cssX), ScreenY(cssY)));
    }
}

void PagePointer::TouchEnd(int id, float cssX, float cssY, std::vector<InputEvent>& out) {
    if (m_holder == Holder::Touch && id == m_touchId) {
        m_holder = Holder::None;
        out.push_back(InputEvent::PointerUp(ScreenX(cssX), ScreenY(cssY)));
    }
}

void PagePointer::TouchCancel(int id, std::vector<InputEvent>& out) {
    if (m_holder == Holder::Touch && id == m_touchId) {
        m_holder = Holder::None;
        out.push_back(InputEvent::PointerUp());
    }
}

void PagePointer::MouseDown(int button, float cssX, float cssY, std::vector<InputEvent>& out) {
    if (button != 0 || m_holder != Holder::None || !Inside(cssX, cssY)) {
        return;
    }
    m_holder = Holder::Mouse;
    out.push_back(InputEvent::PointerDown(ScreenX(cssX), ScreenY(cssY)));
}

void PagePointer::MouseMove(float cssX, float cssY, std::vector<InputEvent>& out) {
    const bool hovering = m_holder == Holder::None && Inside(cssX, cssY);
    // A held button reports moves beyond the canvas too, so positions can be negative or exceed
    // the buffer.
    if (m_holder == Holder::Mouse || hovering) {
        out.push_back(InputEvent::PointerMove(ScreenX(cssX), ScreenY(cssY)));
    }
}

void PagePointer::MouseUp(int button, float cssX, float cssY, std::vector<InputEvent>& out) {
    // There is no Inside test here, so a drag released off the canvas still frees the pointer.
    if (button == 0 && m_holder == Holder::Mouse) {
        m_holder = Holder::None;
        out.push_back(InputEvent::PointerUp(ScreenX(cssX), ScreenY(cssY)));
    }
}

} // namespace platform
