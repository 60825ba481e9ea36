// The bot's one finger: presses, moves and releases the primary pointer through a scripted input
// source, and remembers where it is and whether it is down, so that the bot's plays never lose
// track of a press (a press left held would keep felting, or drag a piece, in the next step).
// Its taps alternate between the two a hand makes: one held for a frame, and a quick one whose
// press and release fall in one frame, so the bot's wins also prove that a quick tap is a tap.
// Relies on the input module's scripted source.
#pragma once

#include "platform/input/scripted_source.h"
#include "platform/math/vec2.h"

namespace tuft::autoplay {

class Finger {
public:
    explicit Finger(platform::ScriptedSource& input) : m_input(input) {}

    // Touches the screen at `point` (screen pixels, origin bottom left); a finger already down is
    // lifted first.
    void Press(platform::Vec2 point);
    // Slides the finger (down or not) to `point`.
    void MoveTo(platform::Vec2 point);
    // Lifts the finger where it is; nothing when it is up.
    void Release();
    // Moves to `point` and lifts the finger there, in the same frame (only moves when it is up).
    void ReleaseAt(platform::Vec2 point);
    // A tap at `point`: the first, third, ... are held (down until Release or ReleaseAt), the
    // second, fourth, ... quick (pressed and lifted in this frame, so Down() is false after it).
    void Tap(platform::Vec2 point);
    // How many taps were quick.
    long QuickTaps() const { return m_quickTaps; }

    bool Down() const { return m_down; }
    platform::Vec2 Position() const { return m_position; }

    // The source the finger pushes to, for the keys of the steps the bot cannot play by touch.
    platform::ScriptedSource& Input() { return m_input; }

private:
    platform::ScriptedSource& m_input;
    bool m_down = false;
    platform::Vec2 m_position;
    long m_taps = 0;
    long m_quickTaps = 0;
};

} // namespace tuft::autoplay
