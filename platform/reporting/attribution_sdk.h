// The attribution SDK, as a recorder: an instance obtained for an API key, a connect call and
// named events with an optional text value. Recorded under "attribution", the key as "***".
//
// The SDK is off without a configured key (sdk_availability.h); then every call is refused. A key
// handed to GetInstance must be well formed (32 characters A-Z, 0-9); a malformed one is refused
// with one error line that does not quote it. Connect and TrackEvent need an instance: before one
// was obtained they are refused with an error line.
// Relies on recorder.h and sdk_availability.h.
#pragma once

#include "platform/reporting/recorder.h"
#include "platform/reporting/sdk_availability.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AttributionSdk {
public:
    AttributionSdk(Recorder& recorder, SdkAvailability& availability)
        : m_recorder(recorder), m_availability(availability) {}

    bool IsOn() const { return m_availability.AttributionOn(); }
    // Whether an instance was obtained.
    bool HasInstance() const { return m_hasInstance; }

    // Returns whether an instance is now available.
    bool GetInstance(std::string_view apiKey);
    void Connect();
    void TrackEvent(std::string_view name, std::optional<std::string> value = std::nullopt);

private:
    bool Refuse(std::string_view call);

    Recorder& m_recorder;
    SdkAvailability& m_availability;
    bool m_hasInstance = false;
};

} // namespace platform
