// The input source that plays a parsed timeline: each event goes to the first frame that starts at
// or after its time, in document order.
//
// Document order wins over time: an event listed after one that is not yet due waits for it, so
// an event listed later with an earlier "t" applies together with or after the ones before it,
// never before them. The timeline's screen is handed out first, at the first frame. Relies on
// input_source.h and timeline.h.
#pragma once

#include "platform/input/input_event.h"
#include "platform/input/input_source.h"
#include "platform/input/timeline.h"

#include <cstddef>
#include <vector>

namespace platform {

class TimelineSource final : public InputSource {
public:
    explicit TimelineSource(InputTimeline timeline);

    void CollectDue(double frameStartRealTime, std::vector<InputEvent>& out) override;

    // Whether everything, the screen included, has been handed out.
    bool Exhausted() const { return m_screenSent && m_next == m_timeline.events.size(); }
    // The latest "t" of the timeline (0 when it has no events): the runner runs on for a while
    // after it so that the last event's effects can play out.
    double LastEventTime() const { return m_lastEventTime; }

    const InputTimeline& Timeline() const { return m_timeline; }

private:
    InputTimeline m_timeline;
    std::size_t m_next = 0;
    bool m_screenSent = false;
    double m_lastEventTime = 0.0;
};

} // namespace platform
