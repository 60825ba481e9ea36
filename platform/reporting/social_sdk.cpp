// Recording the social SDK's calls, with its ids masked.
#include "platform/reporting/social_sdk.h"

#include "platform/core/game_code_boundary.h"

namespace platform {

namespace {
// Records the social SDK's calls and keeps the little state it has, whether Init has run and the
// hide callback. Each method first asks the availability object whether the SDK is on; if not, it
// notes the refusal and returns before recording or changing anything.
constexpr std::string_view kSdk = "social";
} // namespace

bool SocialSdk::IsInitialized() {
    if (!IsOn()) {
        m_availability.NoteRefusedCall();
        return false;
    }
    // The query is recorded whichever answer it gives.
    m_recorder.Record(kSdk, "is_initialized");
    return m_initialized;
}

// The id and token passed in are not read: the settings decide whether the SDK is on, and the
// record holds only the mask. A repeated Init is recorded again and replaces the hide callback.
void SocialSdk::Init(std::string_view /*appId*/, std::string_view /*clientToken*/,
                     const SocialInitOptions& options, std::function<void()> onInitComplete,
                     std::function<void(bool)> onHide) {
    if (!IsOn()) {
        m_availability.NoteRefusedCall();
        return;
    }
    SdkArgs recordedOptions = SdkArgs::object();
    recordedOptions["cookies"] = options.cookies;
    recordedOptions["logging"] = options.logging;
    recordedOptions["status"] = options.status;
    recordedOptions["parseMarkup"] = options.parseMarkup;
    recordedOptions["frictionlessRequests"] = options.frictionlessRequests;
    if (options.authResponse) {
        recordedOptions["authResponse"] = *options.authResponse;
    }
    recordedOptions["locale"] = options.locale;
    SdkArgs args = SdkArgs::object();
    args["appId"] = std::string(kMaskedSecret);
    args["clientToken"] = std::string(kMaskedSecret);
    args["options"] = std::move(recordedOptions);
    m_recorder.Record(kSdk, "init", std::move(args));
    // Set before the completion callback runs, so that a callback asking IsInitialized gets true.
    m_initialized = true;
    m_onHide = std::move(onHide);
    if (onInitComplete) {
        GuardedCall("social SDK init callback", static_cast<const GameCodeTarget*>(nullptr),
                    onInitComplete);
    }
}

void SocialSdk::ActivateApp() {
    if (!IsOn()) {
        m_availability.NoteRefusedCall();
        return;
    }
    // Needs no earlier Init; only IsOn is checked.
    m_recorder.Record(kSdk, "activate_app");
}

} // namespace platform
