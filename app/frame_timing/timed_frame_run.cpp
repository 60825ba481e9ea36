// The timed run's frames and their summary; see timed_frame_run.h.
#include "app/frame_timing/timed_frame_run.h"

#include <algorithm>
#include <chrono>
#include <numeric>

namespace tuft::timing {

namespace {
double NowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

void TimedFrameRun::Mark::Render() {
    atMs = NowMs();
}

TimedFrameRun::TimedFrameRun(platform::Engine& engine) : m_engine(engine) {
    // Reserved up front so that no vector grows in the middle of the measured frames.
    m_timesMs.reserve(kMeasuredFrames);
    m_drawMs.reserve(kMeasuredFrames);
    m_engine.AddFrameSystem(&m_drawStart);
}

TimedFrameRun::~TimedFrameRun() {
    // The engine was handed pointers to these two members, so they are withdrawn before they die;
    // the engine must outlive the run.
    m_engine.RemoveFrameSystem(&m_drawStart);
    m_engine.RemoveFrameSystem(&m_drawEnd);
}

void TimedFrameRun::BracketRenderer() {
    m_engine.AddFrameSystem(&m_drawEnd);
    m_bracketed = true;
}

void TimedFrameRun::Step() {
    if (Done()) {
        return;
    }
    // Read before the frame is counted: frames 0 to 149 go untimed, 150 to 449 are recorded.
    const bool timed = WarmedUp();
    const double start = NowMs();
    m_engine.Step(kFrameDt);
    const double end = NowMs();
    ++m_frames;
    if (timed) {
        m_timesMs.push_back(end - start);
        // A zero is pushed when there is no bracket, so both vectors keep the same length and
        // UpdateTimesMs can pair them by index.
        m_drawMs.push_back(m_bracketed ? m_drawEnd.atMs - m_drawStart.atMs : 0.0);
    }
}

std::vector<double> TimedFrameRun::UpdateTimesMs() const {
    std::vector<double> update(m_timesMs.size());
    for (std::size_t i = 0; i < update.size(); ++i) {
        update[i] = m_timesMs[i] - m_drawMs[i];
    }
    return update;
}

// Takes its own copy because it sorts, leaving the caller's frame order intact. For 300 times the
// median is the mean of sorted entries 149 and 150, and the 95th percentile is entry 285. An empty
// input gives an all-zero summary.
FrameTimeSummary TimedFrameRun::Summarise(std::vector<double> timesMs) {
    FrameTimeSummary summary;
    if (timesMs.empty()) {
        return summary;
    }
    std::sort(timesMs.begin(), timesMs.end());
    const std::size_t n = timesMs.size();
    summary.frames = static_cast<int>(n);
    summary.medianMs = n % 2 == 1 ? timesMs[n / 2] : (timesMs[n / 2 - 1] + timesMs[n / 2]) / 2.0;
    summary.meanMs = std::accumulate(timesMs.begin(), timesMs.end(), 0.0) / static_cast<double>(n);
    summary.p95Ms =
        timesMs[std::min(n - 1, static_cast<std::size_t>(0.95 * static_cast<double>(n)))];
    summary.maxMs = timesMs.back();
    return summary;
}

} // namespace tuft::timing
