// Recording the attribution SDK's calls, with its key masked and its refusals logged.
#include "platform/reporting/attribution_sdk.h"

#include "platform/log/log.h"

namespace platform {

namespace {
// Gates each call through Refuse before anything is recorded, so a refused call leaves no trace in
// the recorder. GetInstance has to succeed once before the other calls pass.
constexpr std::string_view kSdk = "attribution";
} // namespace

bool AttributionSdk::Refuse(std::string_view call) {
    if (!IsOn()) {
        m_availability.NoteRefusedCall();
        return true;
    }
    // get_instance is exempt because it is the call that sets m_hasInstance; without the exemption
    // no instance could ever be obtained.
    if (call != "get_instance" && !m_hasInstance) {
        Log::Error("attribution: " + std::string(call) +
                   " before get_instance: there is no instance to send it to");
        return true;
    }
    return false;
}

bool AttributionSdk::GetInstance(std::string_view apiKey) {
    if (Refuse("get_instance")) {
        return false;
    }
    if (!IsWellFormedAttributionKey(apiKey)) {
        Log::Error("attribution: get_instance refused a malformed API key (" +
                   std::string(kAttributionKeyRule) + ")");
        // A malformed key doesn't undo an earlier success: with an instance already held this
        // returns true, otherwise false.
        return m_hasInstance;
    }
    SdkArgs args = SdkArgs::object();
    // The mask replaces the key before the arguments reach the recorder, so no sink sees the real
    // one.
    args["apiKey"] = std::string(kMaskedSecret);
    m_recorder.Record(kSdk, "get_instance", std::move(args));
    m_hasInstance = true;
    return true;
}

void AttributionSdk::Connect() {
    if (Refuse("connect")) {
        return;
    }
    m_recorder.Record(kSdk, "connect");
}

void AttributionSdk::TrackEvent(std::string_view name, std::optional<std::string> value) {
    if (Refuse("track_event")) {
        return;
    }
    SdkArgs args = SdkArgs::object();
    args["name"] = std::string(name);
    if (value) {
        args["value"] = std::move(*value);
    }
    m_recorder.Record(kSdk, "track_event", std::move(args));
}

} // namespace platform
