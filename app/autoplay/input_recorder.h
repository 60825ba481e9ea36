// An input source that passes another source's events on and keeps them as an input timeline,
// each event at the start time of the frame it went to. Replayed with the same frame length
// (`tuft run --input`), the timeline gives every frame the same input again, which is how a bot's
// run becomes a replay a person can watch or a test can check.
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
    InputRecorder(platform::InputSource& inner, platform::ScreenSize screen);

    void CollectDue(double frameStartRealTime, std::vector<platform::InputEvent>& out) override;

    // Screen changes are not kept: a timeline has one screen, the one given at construction.
    const platform::InputTimeline& Timeline() const { return m_timeline; }

private:
    platform::InputSource& m_inner;
    platform::InputTimeline m_timeline;
};

} // namespace tuft::autoplay
