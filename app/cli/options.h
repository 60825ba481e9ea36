// The options every `tuft` command takes, and splitting them from the rest of the command line.
//
// Common options may stand anywhere before a `--`: `tuft --seed 3 prefs list` and
// `tuft prefs list --seed 3` mean the same. Each is written `--name VALUE` or `--name=VALUE` and
// may be given once. Everything else is left, in order, for the dispatcher (the command name) and
// the command (its own arguments and options). A `--` and everything after it are left untouched,
// so a command can take values that look like options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tuft::cli {

struct CommonOptions {
    // --data-dir DIR. Unset: the environment decides (see platform/storage/data_folder.h).
    std::optional<std::string> dataDir;
    // --seed K: the seed of the game's random generator.
    std::uint64_t seed = 1;
    // --content DIR: the authored content. Defaults to this checkout's content folder.
    std::string contentDir;
    // -h, --help
    bool help = false;
};

struct CommandLine {
    CommonOptions options;
    std::vector<std::string> arguments;
    // One line without the "tuft: " prefix; empty when the command line was understood.
    std::string error;

    bool Ok() const { return error.empty(); }
};

// The content folder baked in at build time.
std::string_view DefaultContentDir();

// `args` without the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

} // namespace tuft::cli
