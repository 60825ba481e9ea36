// The timed run's pointer; see circling_pointer.h.
#include "app/frame_timing/circling_pointer.h"

#include <cmath>

namespace tuft::timing {

void CirclingPointer::CollectDue(double frameStartRealTime,
                                 std::vector<platform::InputEvent>& out) {
    // Asked again each frame until a Screen event arrives; the backend's other events are dropped
    // here.
    if (m_screens != nullptr && !m_haveScreen) {
        m_backend.clear();
        m_screens->CollectDue(frameStartRealTime, m_backend);
        for (const platform::InputEvent& event : m_backend) {
            if (event.kind == platform::InputEventKind::Screen) {
                m_size = event.screen.size;
                m_haveScreen = true;
                out.push_back(event);
            }
        }
    }
    const float cx = static_cast<float>(m_size.width) * 0.5f;
    const float cy = static_cast<float>(m_size.height) * 0.5f;
    const float r = static_cast<float>(m_size.width) * 0.25f;
    const float a = static_cast<float>(m_step++) * 0.05f;
    const float x = cx + r * std::cos(a);
    const float y = cy + r * std::sin(a);
    // m_step was already advanced above, so 1 means the first call, at angle 0: on a 540 x 960
    // screen the pointer goes down at (405, 480). Later calls only move it, and no release is ever
    // sent.
    out.push_back(m_step == 1 ? platform::InputEvent::PointerDown(x, y)
                              : platform::InputEvent::PointerMove(x, y));
}

} // namespace tuft::timing
