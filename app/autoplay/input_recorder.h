// An input source that passes another source's events on and, when given a timeline to record
// into, keeps them there, each event at the start time of the frame it went to. Replayed with the
// same frame length (`tuft run --input`), the timeline gives every frame the same input again,
// which is how a bot's run becomes a replay a person can watch or a test can check. Without a
// timeline nothing is kept, so a long run's memory does not grow with the input it was given.
// Relies on the input module's sources and timelines.
#pragma once

#include "platform/input/input_source.h"
#include "platform/input/screen.h"
#include "platform/input/timeline.h"

#include <cstddef>
#include <vector>

namespace tuft::autoplay {

class InputRecorder final : public platform::InputSource {
public:
    // `record` may be null: the events are then only passed on. The timeline's screen becomes
    // `screen`; screen changes are not kept, a timeline has one screen.
    InputRecorder(platform::InputSource& inner, platform::ScreenSize screen,
                  platform::InputTimeline* record);

    void CollectDue(double frameStartRealTime, std::vector<platform::InputEvent>& out) override;

private:
    platform::InputSource& m_inner;
    platform::InputTimeline* m_record;
};

} // namespace tuft::autoplay
