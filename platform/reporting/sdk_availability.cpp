// Deciding which SDKs are on, and the one warning for those that are not.
#include "platform/reporting/sdk_availability.h"

#include "platform/log/log.h"

namespace platform {

// Decides at construction whether attribution and the social SDK are on, and afterwards only
// explains refusals. A missing attribution key is remembered for the warning NoteRefusedCall
// gives, while a malformed one is reported here at once and left out of that warning. The social
// SDK needs both of its values; one alone leaves it off.
SdkAvailability::SdkAvailability(const SdkSettings& settings) {
    if (!settings.attributionKey) {
        m_attributionMissing = true;
    } else if (IsWellFormedAttributionKey(*settings.attributionKey)) {
        m_attributionOn = true;
    } else {
        Log::Error("attribution: the configured key is malformed (" +
                   std::string(kAttributionKeyRule) + "); attribution stays off");
    }
    m_socialOn = settings.socialAppId.has_value() && settings.socialClientToken.has_value();
}

void SdkAvailability::NoteRefusedCall() {
    if (m_warned) {
        return;
    }
    // Spent even when there is nothing to list, as with a malformed key and a fully configured
    // social SDK.
    m_warned = true;
    std::string off;
    if (m_attributionMissing) {
        off = "attribution (no attributionKey in " + std::string(kSdkSettingsFileName) +
              ", TUFT_ATTRIBUTION_KEY not set)";
    }
    if (!m_socialOn) {
        if (!off.empty()) {
            off += " and ";
        }
        off += "the social SDK (socialAppId and socialClientToken in " +
               std::string(kSdkSettingsFileName) +
               " or TUFT_SOCIAL_APP_ID and TUFT_SOCIAL_CLIENT_TOKEN needed)";
    }
    if (!off.empty()) {
        Log::Warning("SDK settings missing: " + off + " stay off; their calls do nothing");
    }
}

} // namespace platform
