// Which SDKs may run, decided once from the settings: attribution needs a well-formed key, the
// social SDK its application id and client token. An SDK that is off refuses its calls (they do
// nothing and are not recorded); the first refused call logs ONE warning naming every SDK that is
// off for want of settings and where those settings come from. A malformed attribution key is an
// error of its own, logged when the settings are taken (without the key's value).
// Relies on sdk_settings.h and the engine log.
#pragma once

#include "platform/reporting/sdk_settings.h"

#include <string>

namespace platform {

class SdkAvailability {
public:
    explicit SdkAvailability(const SdkSettings& settings);

    bool AttributionOn() const { return m_attributionOn; }
    bool SocialOn() const { return m_socialOn; }

    // Called by an SDK that is off when a call reaches it.
    void NoteRefusedCall();

private:
    bool m_attributionOn = false;
    bool m_socialOn = false;
    bool m_attributionMissing = false;
    bool m_warned = false;
};

// The attribution key's rule, for the one line that refuses a key (never quoting it).
inline constexpr std::string_view kAttributionKeyRule =
    "expected exactly 32 characters, each A-Z or 0-9";

} // namespace platform
