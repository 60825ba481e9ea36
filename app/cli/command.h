// What every `tuft` command is given, and the exit codes they share.
//
// A command is a plain function of its context returning the exit code, so that it can be run
// and tested without a process of its own.
#pragma once

#include "app/cli/options.h"
#include "platform/storage/data_folder.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tuft::cli {

inline constexpr int kExitOk = 0;
// What was asked for is not there (e.g. `tuft prefs get` of an absent key).
inline constexpr int kExitNotFound = 1;
// Bad arguments, or a file or folder that cannot be used.
inline constexpr int kExitUsage = 2;

struct CommandContext {
    const CommonOptions& options;
    // The arguments after the command name, common options already taken out.
    const std::vector<std::string>& arguments;
    const platform::EnvironmentLookup& environment;
    std::ostream& out;
    std::ostream& err;
};

using CommandFunction = int (*)(const CommandContext& context);

// Writes the one error line "tuft: <message>" and returns `exitCode`.
inline int ReportError(std::ostream& err, std::string_view message, int exitCode = kExitUsage) {
    err << "tuft: " << message << '\n';
    return exitCode;
}

} // namespace tuft::cli
