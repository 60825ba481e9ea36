/*
 * Lets the inner source append to the caller's vector, then copies the new events into the
 * timeline under the frame's start time.
 */
#include "app/autoplay/input_recorder.h"

namespace tuft::autoplay {

InputRecorder::InputRecorder(platform::InputSource& inner, platform::ScreenSize screen,
                             platform::InputTimeline* record)
    : m_inner(inner), m_record(record) {
    if (m_record != nullptr) {
        m_record->screen = screen;
    }
}

void InputRecorder::CollectDue(double frameStartRealTime, std::vector<platform::InputEvent>& out) {
    // `out` may already hold events: with 3 in it, copying starts at index 3, so those are not
    // recorded.
    const std::size_t first = out.size();
    m_inner.CollectDue(frameStartRealTime, out);
    if (m_record == nullptr) {
        return;
    }
    for (std::size_t i = first; i < out.size(); ++i) {
        if (out[i].kind != platform::InputEventKind::Screen) {
            m_record->events.push_back({frameStartRealTime, out[i]});
        }
    }
}

} // namespace tuft::autoplay
