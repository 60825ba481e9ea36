// Playing a timeline frame by frame.
#include "platform/input/timeline_source.h"

#include <algorithm>
#include <utility>

namespace platform {

TimelineSource::TimelineSource(InputTimeline timeline) : m_timeline(std::move(timeline)) {
    for (const TimelineEvent& event : m_timeline.events) {
        m_lastEventTime = std::max(m_lastEventTime, event.time);
    }
}

void TimelineSource::CollectDue(double frameStartRealTime, std::vector<InputEvent>& out) {
    if (!m_screenSent) {
        out.push_back(InputEvent::Screen(ScreenInfo::Whole(m_timeline.screen)));
        m_screenSent = true;
    }
    const std::vector<TimelineEvent>& events = m_timeline.events;
    // The loop stops at the first event that is not yet due. With times 0, 2, 1 in document order,
    // a frame starting at 1 takes only the first event, and a frame starting at 2 takes the other
    // two.
    while (m_next < events.size() && events[m_next].time <= frameStartRealTime) {
        out.push_back(events[m_next].event);
        ++m_next;
    }
}

} // namespace platform
