/*
 * Pushes each press, move and release to the scripted source and mirrors it in m_down and
 * m_position, so a release is pushed only while a press is open.
 */
#include "app/autoplay/finger.h"

namespace tuft::autoplay {

void Finger::Press(platform::Vec2 point) {
    Release();
    m_input.PressPointer(point.x, point.y);
    m_down = true;
    m_position = point;
}

void Finger::MoveTo(platform::Vec2 point) {
    m_input.MovePointer(point.x, point.y);
    m_position = point;
}

void Finger::Release() {
    if (m_down) {
        m_input.ReleasePointer();
        m_down = false;
    }
}

void Finger::ReleaseAt(platform::Vec2 point) {
    if (!m_down) {
        MoveTo(point);
        return;
    }
    m_input.ReleasePointer(point.x, point.y);
    m_down = false;
    m_position = point;
}

void Finger::Tap(platform::Vec2 point) {
    Press(point);
    // Counted before the test: tap 1 leaves a remainder of 1 and stays down, tap 2 leaves 0 and
    // lifts at once.
    if (++m_taps % 2 == 0) {
        ReleaseAt(point);
        ++m_quickTaps;
    }
}

} // namespace tuft::autoplay
