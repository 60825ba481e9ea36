// Where a frame's input events come from: a scripted timeline, the in-code scripted source, and
// later a desktop window or a browser page.
//
// The frame model asks the attached source once per frame for everything due by the frame's start;
// the source decides what "due" means (a timeline by its event times, a live backend by what it has
// queued since the last ask). Relies on input_event.h.
#pragma once

#include "platform/input/input_event.h"

#include <vector>

namespace platform {

class InputSource {
public:
    virtual ~InputSource() = default;

    // Appends to `out`, in the order they must apply, the events due at or before
    // `frameStartRealTime` (seconds of real time since the run started) that were not handed out
    // before. Never clears `out`: the caller owns the buffer and keeps its capacity across frames.
    virtual void CollectDue(double frameStartRealTime, std::vector<InputEvent>& out) = 0;

protected:
    InputSource() = default;
    InputSource(const InputSource&) = default;
    InputSource& operator=(const InputSource&) = default;
};

} // namespace platform
