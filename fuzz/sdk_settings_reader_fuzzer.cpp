// Fuzzes sdk-settings.json in a data folder, with the SDK calls that use its secrets, checking
// that no secret reaches a log line or a recorded call. The input is the file's text in which
// "$K", "$A" and "$T" inside a string value stand for canary secrets (an attribution key, a social
// app id and client token) that appear nowhere else; the first byte's low bits also put canaries in
// the environment. Neither a canary nor its first eight characters may show in the log or in any
// line written to events.jsonl.
#include "platform/log/log.h"
#include "platform/reporting/reporting.h"
#include "platform/reporting/sdk_settings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kCanaries{{
    {"$K", "Q7Z2M9X4T1B8R6W3N5V0C2Y7L4P9D1F6"},
    {"$A", "canaryAppId4417Hq"},
    {"$T", "canaryClientToken9920Wz"},
}};

// Whether `at` lies inside a string in a value's place (after ':' or '['), not in a key: a key
// name is no secret, and a warning may name an unknown key.
bool InValue(const std::string& text, std::size_t at) {
    const std::size_t quote = text.rfind('"', at);
    if (quote == std::string::npos || quote == 0) {
        return false;
    }
    const std::size_t before = text.find_last_not_of(" \t\r\n", quote - 1);
    return before != std::string::npos && (text[before] == ':' || text[before] == '[');
}

std::string WithCanaries(std::string text) {
    for (const auto& [token, secret] : kCanaries) {
        for (std::size_t at = text.find(token); at != std::string::npos;
             at = text.find(token, at + 1)) {
            if (InValue(text, at)) {
                text.replace(at, token.size(), secret);
            }
        }
    }
    return text;
}

void RequireNoCanary(std::string_view text) {
    for (const auto& [token, secret] : kCanaries) {
        if (text.find(secret.substr(0, 8)) != std::string_view::npos) {
            std::abort(); // a secret, or the start of one, was written out
        }
    }
}

// The data folder of every input, removed when the run ends. In memory where the system has a
// memory file system: every input writes and syncs files there, which on a disk holds a run to a
// few hundred inputs a second.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        const std::filesystem::path memory("/dev/shm");
        const std::filesystem::path base =
            std::filesystem::is_directory(memory, ec) && access(memory.c_str(), W_OK) == 0
                ? memory
                : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tuft-fuzz-sdk-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

const std::filesystem::path& Folder() {
    static const ScratchFolder folder;
    return folder.Path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    for (const auto& [token, secret] : kCanaries) {
        if (raw.find(secret.substr(0, 8)) != std::string_view::npos) {
            return 0; // the canary written out as plain text, not a secret: proves nothing
        }
    }
    const unsigned environmentBits = data[0];
    const std::string text =
        WithCanaries(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    const std::filesystem::path& folder = Folder();
    std::filesystem::remove(folder / platform::kSdkEventsFileName);
    std::ofstream(folder / platform::kSdkSettingsFileName, std::ios::binary | std::ios::trunc)
        << text;
    const platform::EnvironmentLookup environment =
        [environmentBits](std::string_view name) -> std::optional<std::string> {
        if (name == "TUFT_ATTRIBUTION_KEY" && (environmentBits & 1) != 0) {
            return std::string(kCanaries[0].second);
        }
        if (name == "TUFT_SOCIAL_APP_ID" && (environmentBits & 2) != 0) {
            return std::string(kCanaries[1].second);
        }
        if (name == "TUFT_SOCIAL_CLIENT_TOKEN" && (environmentBits & 4) != 0) {
            return std::string(kCanaries[2].second);
        }
        return std::nullopt;
    };

    platform::Logger logger;
    platform::LogCapture log;
    logger.AddSink(&log);
    {
        const platform::ScopedCurrentLogger useLogger(logger);
        const std::unique_ptr<platform::Reporting> reporting =
            platform::Reporting::ForDataFolder(folder, environment);
        const platform::SdkSettings& settings = reporting->Settings();
        // What the game does with the secrets: hand them to the SDKs, then report.
        reporting->Attribution().GetInstance(settings.attributionKey.value_or(""));
        reporting->Attribution().Connect();
        reporting->Attribution().TrackEvent("level_start", "1");
        reporting->Social().Init(settings.socialAppId.value_or(""),
                                 settings.socialClientToken.value_or(""),
                                 platform::SocialInitOptions{});
        reporting->Social().ActivateApp();
        for (const std::string& line : reporting->GetRecorder().Lines()) {
            RequireNoCanary(line);
        }
    }
    for (const platform::LogEntry& entry : log.Entries()) {
        RequireNoCanary(entry.text);
    }
    std::ifstream events(folder / platform::kSdkEventsFileName, std::ios::binary);
    RequireNoCanary(std::string(std::istreambuf_iterator<char>(events), {}));
    return 0;
}
