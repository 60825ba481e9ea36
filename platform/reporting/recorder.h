// `Recorder`: the one place every SDK and haptics call of an engine is written down. Each call
// becomes one line in every sink (sdk_call.h gives the line) and an `SdkCall` in memory (what
// tests read). Memory keeps the recent calls only - at least the last kKeptCalls, never more than
// twice that - so a session of many levels does not grow; the sinks keep every one. The recorder
// never sees a secret: the SDKs mask theirs before recording.
// Relies on sdk_call.h and event_sink.h.
#pragma once

#include "platform/reporting/event_sink.h"
#include "platform/reporting/sdk_call.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Recorder {
public:
    static constexpr std::size_t kKeptCalls = 2048;

    void AddSink(std::unique_ptr<EventSink> sink);

    void Record(std::string_view sdk, std::string_view call, SdkArgs args = SdkArgs::object());

    // The recent calls, oldest first.
    const std::vector<SdkCall>& Calls() const { return m_calls; }
    // The line of every call in Calls(), in order.
    std::vector<std::string> Lines() const;
    // Calls to one SDK, optionally only those of one name.
    std::vector<SdkCall> CallsTo(std::string_view sdk, std::string_view call = {}) const;

private:
    std::vector<SdkCall> m_calls;
    std::vector<std::unique_ptr<EventSink>> m_sinks;
};

} // namespace platform
