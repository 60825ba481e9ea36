// Choosing and creating the persistent data folder; see data_folder.h for the order.
#include "platform/storage/data_folder.h"

#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

// Resolves where saves go in two steps that pass a DataFolderResult along: a choice made from the
// option and the environment, then a check or creation on disk. The first usable source ends the
// search, and a failed choice skips the disk step. Failures travel as text in `error` beside an
// empty path, so test Ok() before using the path.
constexpr std::string_view kGameFolderName = "tuftlings";

// Empty variables are treated as unset: that is what `VAR= tuft ...` means to most users.
std::optional<std::string> NonEmpty(const EnvironmentLookup& environment, std::string_view name) {
    std::optional<std::string> value = environment(name);
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::string> ProcessEnvironment(std::string_view name) {
    // getenv needs a terminated string, which a string_view does not promise.
    const std::string key(name);
    const char* value = std::getenv(key.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

DataFolderResult ChooseDataFolder(const std::optional<std::string>& option,
                                  const EnvironmentLookup& environment) {
    if (option) {
        if (option->empty()) {
            return {{}, "--data-dir was given an empty folder name"};
        }
        return {std::filesystem::path(*option), {}};
    }
    if (std::optional<std::string> dir = NonEmpty(environment, "TUFT_DATA_DIR")) {
        return {std::filesystem::path(*dir), {}};
    }
    if (std::optional<std::string> xdg = NonEmpty(environment, "XDG_DATA_HOME")) {
        const std::filesystem::path base(*xdg);
        // A relative value falls through to HOME: "/data" gives "/data/tuftlings", while "data" is
        // passed over.
        if (base.is_absolute()) {
            return {base / kGameFolderName, {}};
        }
    }
    if (std::optional<std::string> home = NonEmpty(environment, "HOME")) {
        return {std::filesystem::path(*home) / ".local" / "share" / kGameFolderName, {}};
    }
    return {{}, "no data folder: give --data-dir DIR or set TUFT_DATA_DIR (HOME is not set)"};
}

DataFolderResult CreateDataFolder(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // When status fails it yields a type for which exists() is false, so control goes on to
    // create_directories, which sets `ec` afresh. Links are followed, so a link to a folder passes
    // as a folder.
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_directory(status)) {
            return {{}, "data folder " + path.string() + " exists but is not a folder"};
        }
        return {path, {}};
    }
    // The return value tells only whether something new was made, so success is judged by `ec`.
    std::filesystem::create_directories(path, ec);
    if (ec) {
        return {{}, "could not create data folder " + path.string() + ": " + ec.message()};
    }
    return {path, {}};
}

DataFolderResult ResolveDataFolder(const std::optional<std::string>& option,
                                   const EnvironmentLookup& environment) {
    DataFolderResult chosen = ChooseDataFolder(option, environment);
    if (!chosen.Ok()) {
        return chosen;
    }
    return CreateDataFolder(chosen.path);
}

} // namespace platform
