// Pacing live frames; see frame_pacer.h.
#include "platform/window/frame_pacer.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
// Stands in for the first frame's dt when there is no target: no earlier start exists to measure
// from, and the period is 0.
constexpr double kUncappedFirstFrame = 1.0 / 60.0;
}

double SteadyPacingClock::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyPacingClock::WaitUntil(double time) {
    using namespace std::chrono;
    const double remaining = time - Now();
    if (remaining > 0.0) {
        std::this_thread::sleep_for(duration<double>(remaining));
    }
}

double FramePacer::NextFrame(int targetFrameRate) {
    const double period = targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0;
    if (!m_started) {
        m_started = true;
        m_lastStart = m_clock.Now();
        m_nextDue = m_lastStart + period;
        return period > 0.0 ? period : kUncappedFirstFrame;
    }
    if (period > 0.0) {
        m_clock.WaitUntil(m_nextDue);
    }
    const double now = m_clock.Now();
    const double dt = now - m_lastStart;
    m_lastStart = now;
    // The due time advances by the period, not from the wake-up, so oversleeping does not add up.
    // At 50 frames a second, waking at 0.023 instead of 0.020 returns 0.023; the next frame is
    // still due at 0.040 and returns 0.017.
    m_nextDue += period;
    if (m_nextDue < now) {
        // More than a period late (or uncapped): the schedule restarts from this frame.
        m_nextDue = now + period;
    }
    return dt;
}

} // namespace platform
