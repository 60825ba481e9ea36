// Where the game keeps its saves: the persistent data folder.
//
// The folder is chosen, in this order, from the `--data-dir` option, the `TUFT_DATA_DIR`
// environment variable, `$XDG_DATA_HOME/tuftlings`, then `$HOME/.local/share/tuftlings`.
// Choosing is a pure function of the option and an environment lookup, so that the order can be
// tested without touching the process environment; creating the folder is a separate step.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Reads one environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The lookup that reads this process's environment.
std::optional<std::string> ProcessEnvironment(std::string_view name);

struct DataFolderResult {
    std::filesystem::path path; // empty when `error` is set
    std::string error;          // one line, empty on success

    bool Ok() const { return error.empty(); }
};

// Picks the data folder without touching the file system. An empty environment variable counts
// as unset, and a relative XDG_DATA_HOME is ignored (the XDG convention); an empty option is an
// error, because the user asked for a folder and gave none.
DataFolderResult ChooseDataFolder(const std::optional<std::string>& option,
                                  const EnvironmentLookup& environment);

// Makes sure `path` is a folder, creating it and its parents when missing. A path that exists
// but is not a folder, or that cannot be created, is an error.
DataFolderResult CreateDataFolder(const std::filesystem::path& path);

// Both steps: choose, then create.
DataFolderResult ResolveDataFolder(const std::optional<std::string>& option,
                                   const EnvironmentLookup& environment);

} // namespace platform
