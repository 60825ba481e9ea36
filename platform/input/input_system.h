// The input frame model: once per frame, before any script runs, it asks the attached source for
// the events due and plays them into the snapshot the frame's scripts read.
//
// One call per frame: BeginFrame(frameStartRealTime) collects the source's due events, clears the
// previous frame's "this frame" flags, then applies the events in order. Without a source the
// snapshot only loses its per-frame flags. The event buffer is kept between frames, so a frame
// allocates nothing once the busiest frame so far has been seen. Relies on input_source.h and
// input_state.h.
#pragma once

#include "platform/input/input_event.h"
#include "platform/input/input_source.h"
#include "platform/input/input_state.h"

#include <vector>

namespace platform {

class InputSystem {
public:
    // The source is borrowed: it must outlive the system or be detached first (null detaches).
    // Switching sources keeps the snapshot as it is: what is held stays held.
    void AttachSource(InputSource* source) { m_source = source; }
    InputSource* Source() const { return m_source; }

    void BeginFrame(double frameStartRealTime);

    // What an on-screen stick reports for an axis; see InputState::SetStickAxis.
    void SetStickAxis(Axis axis, float value) { m_state.SetStickAxis(axis, value); }
    // What an on-screen key reports (platform/ui/key_button.h): the key goes down or up in the
    // snapshot at once, after the frame's own events, so the frame's scripts see it as pressed or
    // released this frame, and it stays held until released.
    void SetOnScreenKey(Key key, bool held) {
        m_state.Apply(held ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
    }

    // The snapshot of the current frame.
    const InputState& State() const { return m_state; }

private:
    InputSource* m_source = nullptr;
    InputState m_state;
    std::vector<InputEvent> m_due;
};

} // namespace platform
