// The social SDK, as a recorder: the "is it initialized" query, initialization with an application
// id, a client token and options, and the app-activation report. Recorded under "social", the id
// and the token as "***".
//
// Off without a configured application id and client token (sdk_availability.h): calls are
// refused, IsInitialized answers false and no callback runs. Initialization succeeds at once: the
// completion callback runs before Init returns (through the game-code boundary). Nothing here ever
// covers the game, so the hide callback is kept but never called.
// Relies on recorder.h and sdk_availability.h.
#pragma once

#include "platform/reporting/recorder.h"
#include "platform/reporting/sdk_availability.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct SocialInitOptions {
    bool cookies = true;
    bool logging = true;
    bool status = true;
    bool parseMarkup = false;
    bool frictionlessRequests = true;
    std::optional<std::string> authResponse; // left out of the record when none
    std::string locale = "en_US";
};

class SocialSdk {
public:
    SocialSdk(Recorder& recorder, SdkAvailability& availability)
        : m_recorder(recorder), m_availability(availability) {}

    bool IsOn() const { return m_availability.SocialOn(); }

    bool IsInitialized();
    void Init(std::string_view appId, std::string_view clientToken,
              const SocialInitOptions& options, std::function<void()> onInitComplete = {},
              std::function<void(bool)> onHide = {});
    void ActivateApp();

private:
    Recorder& m_recorder;
    SdkAvailability& m_availability;
    bool m_initialized = false;
    std::function<void(bool)> m_onHide;
};

} // namespace platform
