// An input source driven from code: tests and the autoplay bot push events, and the next frame
// applies all of them, in the order pushed.
//
// Pushing is independent of time: whatever was pushed before a BeginFrame belongs to that frame,
// so a test presses, steps one frame, checks, releases, steps again. Relies on input_source.h.
#pragma once

#include "platform/input/input_event.h"
#include "platform/input/input_source.h"
#include "platform/input/keys.h"
#include "platform/input/screen.h"

#include <cstddef>
#include <vector>

namespace platform {

class ScriptedSource final : public InputSource {
public:
    void PressPointer(float x, float y) { Push(InputEvent::PointerDown(x, y)); }
    void MovePointer(float x, float y) { Push(InputEvent::PointerMove(x, y)); }
    // Releases where the pointer is.
    void ReleasePointer() { Push(InputEvent::PointerUp()); }
    // Moves the pointer to (x, y), then releases it there.
    void ReleasePointer(float x, float y) { Push(InputEvent::PointerUp(x, y)); }
    void PressKey(Key key) { Push(InputEvent::KeyDown(key)); }
    void ReleaseKey(Key key) { Push(InputEvent::KeyUp(key)); }
    void SetScreen(const ScreenInfo& screen) { Push(InputEvent::Screen(screen)); }
    void Push(const InputEvent& event) { m_pending.push_back(event); }

    // Events pushed and not yet handed to a frame.
    std::size_t PendingCount() const { return m_pending.size(); }

    // Hands out everything pushed since the last call, whatever the time.
    void CollectDue(double frameStartRealTime, std::vector<InputEvent>& out) override;

private:
    std::vector<InputEvent> m_pending;
};

} // namespace platform
