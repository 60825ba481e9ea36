// Setting a damaged saves file aside under a free name.
#include "platform/storage/set_aside.h"

#include <array>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

// Far more than any player will collect; stops the search on a folder that lies about names.
constexpr int kMaxAttempts = 10000;

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

// symlink_status, so that a dangling link still counts as taken; a name that cannot even be
// looked at counts as taken too.
bool Taken(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::symlink_status(path, ec).type();
    return type != std::filesystem::file_type::not_found;
}

bool NameIsFree(const std::filesystem::path& candidate) {
    if (Taken(candidate)) {
        return false;
    }
    for (std::string_view suffix : kSidecarSuffixes) {
        if (Taken(WithSuffix(candidate, suffix))) {
            return false;
        }
    }
    return true;
}

} // namespace

SetAsideResult SetAsideCorruptFile(const std::filesystem::path& file) {
    for (int n = 1; n <= kMaxAttempts; ++n) {
        const std::filesystem::path candidate = WithSuffix(file, ".corrupt-" + std::to_string(n));
        if (!NameIsFree(candidate)) {
            continue;
        }
        std::error_code ec;
        std::filesystem::rename(file, candidate, ec);
        if (ec) {
            return {{}, ec.message()};
        }
        for (std::string_view suffix : kSidecarSuffixes) {
            const std::filesystem::path sidecar = WithSuffix(file, suffix);
            if (!Taken(sidecar)) {
                continue;
            }
            std::filesystem::rename(sidecar, WithSuffix(candidate, suffix), ec);
            if (ec) {
                return {{},
                        "moved the file to " + candidate.string() + " but not " + sidecar.string() +
                            ": " + ec.message()};
            }
        }
        return {candidate, {}};
    }
    return {{}, "no free name next to it"};
}

} // namespace platform
