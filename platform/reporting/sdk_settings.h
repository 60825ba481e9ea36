// The SDKs' secrets: the attribution key and the social SDK's application id and client token.
//
// They are configuration, never literals in the code. Each comes from the environment
// (TUFT_ATTRIBUTION_KEY, TUFT_SOCIAL_APP_ID, TUFT_SOCIAL_CLIENT_TOKEN) or else from
// `sdk-settings.json` in the persistent data folder:
//
//     { "attributionKey": "...", "socialAppId": "...", "socialClientToken": "..." }
//
// The environment wins, so that one run can override what a folder holds. Empty values count as
// unset. A secret's value is never logged or recorded: everything this module and the SDKs write
// shows it as kMaskedSecret, and its problems are described without quoting it (a file that is not
// JSON is reported by byte position only, since the parser's message quotes the text).
// Relies on the engine log, nlohmann-json and the environment lookup of data_folder.h.
#pragma once

#include "platform/storage/data_folder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view kMaskedSecret = "***";
inline constexpr std::string_view kSdkSettingsFileName = "sdk-settings.json";

struct SdkSettings {
    std::optional<std::string> attributionKey;
    std::optional<std::string> socialAppId;
    std::optional<std::string> socialClientToken;
};

// Exactly 32 characters, each an upper-case letter A-Z or a digit 0-9.
bool IsWellFormedAttributionKey(std::string_view key);

// Reads the settings file of `dataFolder` (if there is one) and the environment. Problems with the
// file (unreadable, not JSON, not an object, a value that is not a string) are logged as one error
// line each and that file is ignored; unknown keys are logged as a warning and skipped. A missing
// file is not a problem.
SdkSettings LoadSdkSettings(const std::filesystem::path& dataFolder,
                            const EnvironmentLookup& environment);

} // namespace platform
