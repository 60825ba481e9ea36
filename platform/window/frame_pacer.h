// `FramePacer`: real frame times for a live loop, held to a target frame rate.
//
// Once per frame, before the frame runs, NextFrame(targetFrameRate) waits until the frame is due
// and returns the real time since the previous frame began, which is the dt the engine steps by.
// Frames are due one period (1 / target) apart on a fixed schedule, so a short sleep is made up
// by the next frame; a loop that falls more than a period behind restarts the schedule from now
// instead of rushing frames to catch up. A target of 0 or less means as fast as possible.
// The first frame returns one period (1/60 s uncapped). Time comes from a `PacingClock`, so tests
// step a clock of their own instead of sleeping. Relies on the standard library.
#pragma once

namespace platform {

class PacingClock {
public:
    virtual ~PacingClock() = default;
    // Seconds since some fixed start.
    virtual double Now() = 0;
    // Returns at or after `time` (at once when it has passed).
    virtual void WaitUntil(double time) = 0;

protected:
    PacingClock() = default;
    PacingClock(const PacingClock&) = default;
    PacingClock& operator=(const PacingClock&) = default;
};

// The steady clock of the machine; waiting sleeps the thread.
class SteadyPacingClock final : public PacingClock {
public:
    double Now() override;
    void WaitUntil(double time) override;
};

class FramePacer {
public:
    explicit FramePacer(PacingClock& clock) : m_clock(clock) {}

    // Waits for the frame's turn; returns the seconds since the previous frame began.
    double NextFrame(int targetFrameRate);

private:
    PacingClock& m_clock;
    bool m_started = false;
    double m_lastStart = 0.0;
    double m_nextDue = 0.0;
};

} // namespace platform
