// The app-metrics SDK, as a recorder: named events with or without parameters, and the flush of
// its buffer. Recorded under "appmetrics"; parameters keep the order they were given in.
// Relies on recorder.h.
#pragma once

#include "platform/reporting/recorder.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Parameter name and value, in the caller's order. A name given twice keeps its first place and
// its last value.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

class AppMetricsSdk {
public:
    explicit AppMetricsSdk(Recorder& recorder) : m_recorder(recorder) {}

    // Without parameters: "params" is left out.
    void ReportEvent(std::string_view name);
    void ReportEvent(std::string_view name, const EventParameters& parameters);
    void Flush();

private:
    Recorder& m_recorder;
};

} // namespace platform
