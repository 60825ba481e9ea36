// Loading the SDK secrets from the environment and the data folder's settings file.
#include "platform/reporting/sdk_settings.h"

#include "platform/core/json_nesting.h"
#include "platform/log/log.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>

namespace platform {

namespace {

// Each row ties a secret's name in the settings file and in the environment to the field that
// holds it. The file is read first and the environment second, both through this one table, so a
// later environment value replaces the file's.
struct SettingKey {
    std::string_view fileKey;
    std::string_view environmentName;
    std::optional<std::string> SdkSettings::*member;
};

constexpr SettingKey kKeys[] = {
    {"attributionKey", "TUFT_ATTRIBUTION_KEY", &SdkSettings::attributionKey},
    {"socialAppId", "TUFT_SOCIAL_APP_ID", &SdkSettings::socialAppId},
    {"socialClientToken", "TUFT_SOCIAL_CLIENT_TOKEN", &SdkSettings::socialClientToken},
};

// Appends to `text`. After a failed read `text` may hold part of the file, so it is usable only
// when this returns true.
bool ReadWholeFile(const std::filesystem::path& path, std::string& text) {
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, count);
    }
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart,
    // and it needs the file still open.
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

std::optional<std::string> NonEmpty(std::optional<std::string> value) {
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

SdkSettings ReadSettingsFile(const std::filesystem::path& path) {
    SdkSettings settings;
    std::error_code ec;
    // With an error code this overload does not throw: a path that cannot be examined counts as a
    // missing file, without a log line.
    if (!std::filesystem::exists(path, ec)) {
        return settings;
    }
    const std::string where = path.string() + ": ";
    std::string text;
    if (!ReadWholeFile(path, text)) {
        Log::Error(where + "cannot be read; its SDK settings are ignored");
        return settings;
    }
    // Runs before the parser, so text refused for its nesting never reaches it.
    if (const std::string deep = JsonNestingError(text); !deep.empty()) {
        Log::Error(where + "not valid JSON: " + deep + "; its SDK settings are ignored");
        return settings;
    }
    nlohmann::json document;
    // parse_error derives from exception, so its handler has to come first to report the byte
    // position.
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error(where + "not valid JSON at byte " + std::to_string(e.byte) +
                   "; its SDK settings are ignored");
        return settings;
    } catch (const nlohmann::json::exception&) {
        // Well-formed text the library still refuses: a number too large for a double.
        Log::Error(where + "holds a number too large to read; its SDK settings are ignored");
        return settings;
    }
    if (!document.is_object()) {
        Log::Error(where + "expected a JSON object; its SDK settings are ignored");
        return settings;
    }
    for (const auto& item : document.items()) {
        const SettingKey* key = nullptr;
        for (const SettingKey& candidate : kKeys) {
            if (candidate.fileKey == item.key()) {
                key = &candidate;
            }
        }
        if (key == nullptr) {
            Log::Warning(where + "unknown key \"" + item.key() + "\" ignored");
            continue;
        }
        // A null is not a string either. One such value drops the whole file, including fields
        // already filled from earlier keys.
        if (!item.value().is_string()) {
            Log::Error(where + item.key() + ": expected a string; its SDK settings are ignored");
            return SdkSettings{};
        }
        settings.*(key->member) = NonEmpty(item.value().get<std::string>());
    }
    return settings;
}

} // namespace

bool IsWellFormedAttributionKey(std::string_view key) {
    if (key.size() != 32) {
        return false;
    }
    for (const char c : key) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

SdkSettings LoadSdkSettings(const std::filesystem::path& dataFolder,
                            const EnvironmentLookup& environment) {
    // An empty folder skips the file; joined with the name, it would give a path relative to the
    // working directory.
    SdkSettings settings =
        dataFolder.empty() ? SdkSettings{} : ReadSettingsFile(dataFolder / kSdkSettingsFileName);
    for (const SettingKey& key : kKeys) {
        // With "A" in the file, an environment value of "" keeps "A" and "B" replaces it. The
        // attribution key's form is not checked here.
        if (std::optional<std::string> value = NonEmpty(environment(key.environmentName))) {
            settings.*(key.member) = std::move(value);
        }
    }
    return settings;
}

} // namespace platform
