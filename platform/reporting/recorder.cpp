// Keeping recorded calls and handing each one's line to the sinks.
#include "platform/reporting/recorder.h"

namespace platform {

void Recorder::AddSink(std::unique_ptr<EventSink> sink) {
    if (sink) {
        m_sinks.push_back(std::move(sink));
    }
}

void Recorder::Record(std::string_view sdk, std::string_view call, SdkArgs args) {
    if (m_calls.size() >= 2 * kKeptCalls) {
        // Dropped a half at a time, so keeping the window costs nothing per call on average.
        m_calls.erase(m_calls.begin(), m_calls.end() - static_cast<std::ptrdiff_t>(kKeptCalls));
    }
    SdkCall& recorded =
        m_calls.emplace_back(SdkCall{std::string(sdk), std::string(call), std::move(args)});
    if (m_sinks.empty()) {
        return;
    }
    const std::string line = FormatSdkCallLine(recorded);
    for (const auto& sink : m_sinks) {
        sink->WriteLine(line);
    }
}

std::vector<std::string> Recorder::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(m_calls.size());
    for (const SdkCall& call : m_calls) {
        lines.push_back(FormatSdkCallLine(call));
    }
    return lines;
}

std::vector<SdkCall> Recorder::CallsTo(std::string_view sdk, std::string_view call) const {
    std::vector<SdkCall> found;
    for (const SdkCall& recorded : m_calls) {
        if (recorded.sdk == sdk && (call.empty() || recorded.call == call)) {
            found.push_back(recorded);
        }
    }
    return found;
}

} // namespace platform
