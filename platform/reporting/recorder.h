// `Recorder`: the one place every SDK and haptics call of an engine is written down. Each call
// becomes an `SdkCall` in memory (what tests read) and one line in every sink (sdk_call.h gives
// the line). The recorder never sees a secret: the SDKs mask theirs before recording.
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
    void AddSink(std::unique_ptr<EventSink> sink);

    void Record(std::string_view sdk, std::string_view call, SdkArgs args = SdkArgs::object());

    const std::vector<SdkCall>& Calls() const { return m_calls; }
    // Every call's line, in order.
    std::vector<std::string> Lines() const;
    // Calls to one SDK, optionally only those of one name.
    std::vector<SdkCall> CallsTo(std::string_view sdk, std::string_view call = {}) const;

private:
    std::vector<SdkCall> m_calls;
    std::vector<std::unique_ptr<EventSink>> m_sinks;
};

} // namespace platform
