// The runner's front: parses the common options, then runs the command named first.
//
// `tuft --help` prints the usage on stdout and exits 0; no command prints it on stderr and exits
// 2; an unknown command or a bad common option is one "tuft: ..." line on stderr and exit 2.
#pragma once

#include "platform/storage/data_folder.h"

#include <ostream>
#include <string>
#include <vector>

namespace tuft::cli {

// `args` without the program name. Returns the process exit code.
int RunTuft(const std::vector<std::string>& args, const platform::EnvironmentLookup& environment,
            std::ostream& out, std::ostream& err);

} // namespace tuft::cli
